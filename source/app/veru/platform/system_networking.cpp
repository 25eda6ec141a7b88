#include "veru/platform/system.h"

#include "veru/factory/construct.h"
#include "veru/networking/networking.h"

#include <mutex>


namespace platform
{


   ::networking::networking * system::networking()
   {

      static ::std::mutex s_mutexCreation;

      ::std::lock_guard lock(s_mutexCreation);

      if (!m_pnetworking)
      {

         ::factory::__øconstruct(this, m_pfactoryProcess, m_pnetworking);

      }

      return m_pnetworking;

   }


   void system::release_networking()
   {

      if (m_pnetworking)
      {

         m_pnetworking->finalize();

         m_pnetworking.release();

      }

   }


} // namespace platform
