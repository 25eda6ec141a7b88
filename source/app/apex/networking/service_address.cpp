#include "apex/networking/service_address.h"

#include "veru/platform/application.h"
#include "veru/property/property_set.h"

#include <mutex>


::string service_address(::platform::application * papplication, const ::scoped_string & scopedstrService, const ::scoped_string & scopedstrPath)
{

   if (!papplication)
   {

      return {};

   }

   ::string strBase;

   {

      std::lock_guard lock(papplication->m_mutexSettings);

      auto pproperty = papplication->properties().find_property(::string(scopedstrService));

      strBase = pproperty ? pproperty->as_string() : ::string();

   }

   if (strBase.is_empty())
   {

      return {};

   }

   return strBase + ::string(scopedstrPath);

}
