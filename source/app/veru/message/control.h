#pragma once


#include "veru/property/property_container.h"
#include "veru/property/property_listener.h"


namespace user
{


   // A control keeps no value of its own: its values live in a property container, by
   // default this one, to which it is linked by property paths.
   class control :
      virtual public ::data::property_container,
      virtual public ::data::property_listener
   {
   public:


      ~control() override;


   };


} // namespace user
