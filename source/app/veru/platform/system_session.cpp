#include "veru/platform/system.h"

#include "veru/factory/construct.h"
#include "veru/handler/request.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/task/task.h"

#include <cstdint>
#include <utility>


namespace platform
{


   namespace
   {


      // Under the services lock, while the caller still holds the session that goes: what named
      // it names its successor, or nothing. An erased main session stays the system's until the
      // system ends: its last reference would otherwise go on its own thread as the process
      // exits, and it would never be destroyed.
      void hand_over_session(::platform::system * psystem, ::platform::session * psessionGone, ::platform::session * psession)
      {

         if (psession && psystem->m_psessionMain.m_p == psessionGone)
         {

            psystem->m_psessionMain.release();

         }

         // The application's session is a plain pointer.
         auto papplication = psystem->m_papplication.m_p;

         if (papplication && papplication->m_pparticleContextOwner == psessionGone)
         {

            papplication->m_pparticleContextOwner = psession;

         }

      }


   } // namespace


   ::platform::session * system::session(long long iSessionIndex)
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      auto pnode = m_mapsession.find_node(iSessionIndex);

      return pnode ? pnode->m_value.m_p : nullptr;

   }


   ::pointer < ::platform::session > system::held_session(long long iSessionIndex)
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      auto pnode = m_mapsession.find_node(iSessionIndex);

      return pnode ? pnode->m_value : nullptr;

   }


   void system::create_session(long long iSessionIndex)
   {

      if (session(iSessionIndex))
      {

         return;

      }

      set_session(iSessionIndex, new_session(iSessionIndex));

   }


   ::pointer < ::platform::session > system::new_session(long long iSessionIndex)
   {

      ::pointer < ::platform::session > psession;

      ::factory::system_construct(m_pfactoryProcess, psession);

      psession->initialize(this);

      psession->m_pcontext = m_pcontext;

      // The application's session is a plain pointer: a later session takes it only from an
      // application with none, and an erased session gives it up.
      if (m_papplication && !dynamic_cast < ::platform::session * >(m_papplication->m_pparticleContextOwner))
      {

         m_papplication->m_pparticleContextOwner = psession;

      }

      psession->m_iSessionIndex = iSessionIndex;

      return psession;

   }


   void system::set_session(long long iSessionIndex, ::platform::session * psession)
   {

      if (!psession)
      {

         return;

      }

      // A session it replaces ends outside the lock.
      ::pointer < ::platform::session > psessionReplaced;

      bool bFirst = false;

      {

         ::critical_section_lock lock(&m_pcriticalsectionServices);

         bFirst = m_mapsession.is_empty();

         auto & psessionEntry = m_mapsession[iSessionIndex];

         psessionReplaced = ::std::move(psessionEntry);

         psessionEntry = psession;

         if (psessionReplaced)
         {

            hand_over_session(this, psessionReplaced, psession);

         }

      }

      on_add_session(psession);

      if (bFirst)
      {

         ::critical_section_lock lock(&m_pcriticalsectionServices);

         m_bFinishWithLastSession = m_bFinishWithLastSessionDefault;

      }

   }


   void system::on_add_session(::platform::session * psession)
   {

      // Other threads read the main session under the services lock; one it replaces ends
      // outside it.
      ::pointer < ::platform::session > psessionFormer;

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      if (psession->m_iSessionIndex == 0 && m_psessionMain.m_p != psession)
      {

         psessionFormer = ::std::move(m_psessionMain);

         m_psessionMain = psession;

      }

   }


   void system::erase_session(long long iSessionIndex)
   {

      // The erased session ends outside the lock: its end may ask the system for a session.
      ::pointer < ::platform::session > psessionErased;

      bool bFinish = false;

      {

         ::critical_section_lock lock(&m_pcriticalsectionServices);

         if (auto pnode = m_mapsession.find_node(iSessionIndex))
         {

            psessionErased = ::std::move(pnode->m_value);

            m_mapsession.erase_key(iSessionIndex);

            if (psessionErased)
            {

               hand_over_session(this, psessionErased, nullptr);

            }

         }

         bFinish = m_mapsession.is_empty() && m_bFinishWithLastSession;

         if (bFinish)
         {

            m_bFinishRequested = true;

         }

      }

      if (bFinish && m_ptaskSystem)
      {

         m_ptaskSystem->request_finish();

      }

   }


   bool system::route_request_to_session(::request * prequest)
   {

      // Held: session 0 may leave the map on the system's thread meanwhile.
      auto psession = held_session(0);

      if (!psession)
      {

         return false;

      }

      ::string strTrace;

      strTrace.format("::apex::system::on_request session = %s(%llu)", psession->type_name(), (unsigned long long) (::uintptr_t) psession.m_p);

      trace_information_format("%s", strTrace.c_str());

      psession->on_request(prequest);

      return true;

   }


} // namespace platform
