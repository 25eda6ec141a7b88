#include "veru/platform/system.h"

#include "veru/factory/construct.h"
#include "veru/networking/networking.h"
#include "veru/object/critical_section_lock.h"

#include <utility>


namespace platform
{


   ::networking::networking * system::networking()
   {

      {

         ::critical_section_lock lock(&m_pcriticalsectionServices);

         if (m_pnetworking || m_bServicesReleased)
         {

            return m_pnetworking;

         }

      }

      // Made outside the lock, which the node's and the file services' readers take: its
      // making may ask for them.
      ::pointer < ::networking::networking > pnetworking;

      ::factory::__øconstruct(this, m_pfactoryProcess, pnetworking);

      ::pointer < ::networking::networking > pnetworkingLate;

      {

         ::critical_section_lock lock(&m_pcriticalsectionServices);

         if (m_pnetworking || m_bServicesReleased)
         {

            pnetworkingLate = ::std::move(pnetworking);

         }
         else
         {

            m_pnetworking = ::std::move(pnetworking);

         }

      }

      // Another thread's came first, or the services were released meanwhile.
      if (pnetworkingLate)
      {

         pnetworkingLate->finalize();

      }

      ::critical_section_lock lock(&m_pcriticalsectionServices);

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
