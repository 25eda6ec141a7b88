#pragma once


#include "veru/object/particle.h"
#include "veru/property/property_change.h"


namespace data
{


   // Told about the changes of another object's properties; may refuse them.
   class property_listener :
      virtual public ::particle
   {
   public:


      virtual bool can_property_change(::data::property_change & change);
      virtual void on_property_change(::data::property_change & change);


   };


} // namespace data
