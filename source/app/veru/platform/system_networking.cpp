#include "veru/platform/system.h"

#include "veru/factory/construct.h"
#include "veru/networking/networking.h"
#include "veru/object/critical_section_lock.h"

#include <utility>


namespace platform
{


   ::networking::networking * system::networking()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      if (!m_pnetworking && !m_bServicesReleased)
      {

         ::factory::__øconstruct(this, m_pfactoryProcess, m_pnetworking);

      }

      return m_pnetworking;

   }


   void system::release_networking()
   {

      ::pointer < ::networking::networking > pnetworking;

      {

         ::critical_section_lock lock(&m_pcriticalsectionServices);

         pnetworking = ::std::move(m_pnetworking);

      }

      // Its background lookups end outside the lock: they may ask for the system's services.
      if (pnetworking)
      {

         pnetworking->finalize();

      }

   }


} // namespace platform
