#include "apex/networking/service_address.h"

#include "veru/platform/application.h"
#include "veru/property/property_set.h"


::string service_address(::platform::application * papplication, const ::scoped_string & scopedstrService, const ::scoped_string & scopedstrPath)
{

   auto pproperty = papplication ? papplication->properties().find_property(::string(scopedstrService)) : nullptr;

   ::string strBase = pproperty ? pproperty->as_string() : ::string();

   if (strBase.is_empty())
   {

      return {};

   }

   return strBase + ::string(scopedstrPath);

}
