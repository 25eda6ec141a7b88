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

      return register_component(factory_map(), scopedstrComponent);

   }


   bool node::register_component(::factory::factory * pfactory, const ::scoped_string & scopedstrComponent)
   {

      if (::string(scopedstrComponent) != "nano_idn" || !pfactory)
      {

         return false;

      }

      pfactory->enter_lock();

      pfactory->add_factory_item < ::windows_common::nano::idn::idn, ::nano::idn::idn >();

      pfactory->leave_lock();

      return true;

   }


   ::pointer < ::mutex > node::create_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes)
   {

      auto pmutex = ::pointer < ::veru_windows_common::mutex >::initialize_new(pparticleOwner, new ::veru_windows_common::mutex);

      pmutex->create(bInitiallyOwned, scopedstrName, psecurityattributes);

      return pmutex;

   }


   ::pointer < ::security_attributes > node::create_security_attributes(unsigned int uAccess)
   {

      auto psecurityattributes = ::pointer < ::veru_windows_common::security_attributes >::initialize_new(this, new ::veru_windows_common::security_attributes);

      psecurityattributes->create_for_current_user(uAccess);

      return psecurityattributes;

   }


} // namespace veru_windows_common
