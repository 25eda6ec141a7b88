#include "veru_windows_common/node/node.h"

#include "veru_windows_common/international/idn.h"
#include "veru_windows_common/synchronization/mutex.h"
#include "veru_windows_common/synchronization/security_attributes.h"

#include "veru/factory/factory.h"


namespace veru_windows_common
{


   node::node() = default;


   node::~node() = default;


   bool node::component_check(const ::scoped_string & scopedstrComponent)
   {

      return register_nano_component_factory(scopedstrComponent);

   }


   bool node::register_nano_component_factory(const ::scoped_string & scopedstrComponent, ::factory::factory * pfactory)
   {

      if (::string(scopedstrComponent) != "nano_idn")
      {

         return false;

      }

      if (!pfactory)
      {

         pfactory = factory_map();

      }

      if (!pfactory)
      {

         return false;

      }

      pfactory->enter_lock();

      pfactory->add_factory_item < ::windows_common::nano::idn::idn, ::nano::idn::idn >();

      pfactory->leave_lock();

      return true;

   }


   ::pointer < ::mutex > node::create_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const char * pszName, ::security_attributes * psecurityattributes)
   {

      return ::pointer < ::mutex >::adopt(new ::veru_windows_common::mutex(pparticleOwner, bInitiallyOwned, pszName, psecurityattributes));

   }


   ::pointer < ::mutex > node::create_local_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes)
   {

      return create_named_mutex(pparticleOwner, bInitiallyOwned, (::string("Local\\") + ::string(scopedstrName)).c_str(), psecurityattributes);

   }


   ::pointer < ::mutex > node::create_global_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes)
   {

      return create_named_mutex(pparticleOwner, bInitiallyOwned, (::string("Global\\") + ::string(scopedstrName)).c_str(), psecurityattributes);

   }


   ::pointer < ::security_attributes > node::create_security_attributes(unsigned int uAccess)
   {

      auto psecurityattributes = ::pointer < ::veru_windows_common::security_attributes >::initialize_new(this, new ::veru_windows_common::security_attributes);

      psecurityattributes->create_for_current_user(uAccess);

      return psecurityattributes;

   }


} // namespace veru_windows_common
