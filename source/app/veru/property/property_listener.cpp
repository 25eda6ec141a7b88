#include "veru/property/property_listener.h"


namespace data
{


   bool property_listener::can_property_change(::data::property_change & change)
   {

      return true;

   }


   void property_listener::on_property_change(::data::property_change & change)
   {

   }


} // namespace data
