#include "aura/application/application.h"
#include "aura/application/frame_notification.h"

#include "aura/session/session.h"
#include "aura/user/send_message_to_descendants.h"
#include "veru/platform/system.h"
#include "veru/thread/thread.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_array.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/windowing/window.h"

#include <cstdint>


namespace aura
{


   namespace
   {


      ::aura::session * session_zero()
      {

         auto psystem = ::platform::current_system();

         return dynamic_cast < ::aura::session * >(psystem ? psystem->session(0) : nullptr);

      }


      // Session 0's host element; windows inside it are its own, not the application's.
      ::user::interaction * session_host_element()
      {

         auto psession = session_zero();

         return psession ? psession->m_puserinteractionHost.m_p : nullptr;

      }


      // The host element holds the listed window among its children, updates and redraws it.
      void add_to_host_element(::user::interaction * puserinteractionHost, ::user::interaction * puserinteraction)
      {

         {

            ::user::interaction_lock lock(puserinteractionHost);

            auto & pchildren = puserinteractionHost->m_pinteractionaChild;

            if (!pchildren)
            {

               pchildren = ::pointer < ::pointer_array < ::veru::user::interaction > >::adopt(new ::pointer_array < ::veru::user::interaction >());

            }

            if (pchildren->find_first(puserinteraction) < 0)
            {

               pchildren->add(puserinteraction);

            }

         }

         puserinteractionHost->set_need_layout(false);

         puserinteraction->set_need_redraw({}, nullptr, {}, false);

         puserinteraction->post_redraw(true);

      }


      // The element whose native window the interaction stands in; none before it has one.
      ::user::interaction * host_object_of(::user::interaction * puserinteraction)
      {

         return puserinteraction->m_pwindow ? puserinteraction->m_pwindow->host_interaction() : nullptr;

      }


      // Every created frame in turn, over a copy: a frame that leaves the list as it hears the
      // message hides it from no other. A failing frame does not stop the walk.
      template < typename FUNCTION >
      void for_each_created_frame(::aura::application * papplication, FUNCTION function)
      {

         for (auto & puserinteraction : papplication->frames_copy())
         {

            if (!puserinteraction || !(puserinteraction->m_eflag & ::user::e_flag_created))
            {

               continue;

            }

            try
            {

               function(puserinteraction.m_p);

            }
            catch (...)
            {

            }

         }

      }


      bool contains(const ::pointer < ::user::interaction_array > & pinteractiona, ::user::interaction * puserinteraction)
      {

         return pinteractiona->m_interactiona.find_first(puserinteraction) >= 0;

      }


   } // namespace


   void application::initialize(::particle * pparticleOwner)
   {

      ::apex::application::initialize(pparticleOwner);

      std::scoped_lock lock(m_mutexUserInteraction);

      m_puserinteractiona = ::pointer < ::user::interaction_array >::adopt(new ::user::interaction_array());

      m_puserinteractionaFrame = ::pointer < ::user::interaction_array >::adopt(new ::user::interaction_array());

   }


   void application::add_user_interaction(::user::interaction * puserinteraction)
   {

      // Only a host that is there is compared: without one, an interaction without a host
      // object would count as the host and no window would ever be listed.
      if (auto puserinteractionHost = session_host_element())
      {

         if (puserinteraction == puserinteractionHost || host_object_of(puserinteraction) == puserinteractionHost)
         {

            return;

         }

      }

      // The windowing's own hidden window is not the application's: the windowing ends it.
      if (puserinteraction->is_system_element() || puserinteraction->is_system_interaction())
      {

         return;

      }

      std::scoped_lock lock(m_mutexUserInteraction);

      // The lists go when the application ends; a window made after that is nobody's.
      if (!m_puserinteractiona || contains(m_puserinteractiona, puserinteraction))
      {

         return;

      }

      m_puserinteractiona->m_interactiona.add(puserinteraction);

      if (puserinteraction->is_frame_window() && m_puserinteractionaFrame && !contains(m_puserinteractionaFrame, puserinteraction))
      {

         m_puserinteractionaFrame->m_interactiona.add(puserinteraction);

      }

      trace_information_format("::base::application::add_user_interaction ::user::interaction = 0x%llx (%s) app=%s", (unsigned long long) (std::uintptr_t) puserinteraction, puserinteraction->type_name(), type_name());

      auto psession = session_zero();

      if (psession && !(puserinteraction->m_eflag & ::user::e_flag_owner_thread))
      {

         psession->on_user_interaction_listed(puserinteraction);

      }

      if (!m_puserinteractionMain)
      {

         m_puserinteractionMain = puserinteraction;

      }

      if (auto puserinteractionHost = session_host_element())
      {

         add_to_host_element(puserinteractionHost, puserinteraction);

      }

   }


   void application::erase_user_interaction(::user::interaction * puserinteraction)
   {

      bool bLastFrameGone = false;

      {

         std::scoped_lock lock(m_mutexUserInteraction);

         if (m_puserinteractionMain.m_p == puserinteraction)
         {

            m_puserinteractionMain.release();

         }

         if (m_puserinteractiona && m_puserinteractiona->m_interactiona.erase(puserinteraction) > 0)
         {

            trace_information_format("::base::application::erase_user_interaction ::user::interaction = 0x%llx (%s) app=%s", (unsigned long long) (std::uintptr_t) puserinteraction, puserinteraction->type_name(), type_name());

         }

         if (m_puserinteractionaFrame)
         {

            const bool bHadFrames = m_puserinteractionaFrame->m_interactiona.has_element();

            if (m_puserinteractionaFrame->m_interactiona.erase(puserinteraction) > 0)
            {

               trace_information_format("::base::application::erase_frame ::user::interaction = 0x%llx (%s) app=%s", (unsigned long long) (std::uintptr_t) puserinteraction, puserinteraction->type_name(), type_name());

            }

            bLastFrameGone = bHadFrames && m_puserinteractionaFrame->m_interactiona.is_empty();

         }

      }

      // Posted with the lists unlocked: the application's thread may be waiting for them.
      if (bLastFrameGone)
      {

         post_message(::e_message_close_id, 0, 0);

      }

   }


   void application::collect_user_interactions(::pointer_array < ::user::interaction > & interactiona)
   {

      std::scoped_lock lock(m_mutexUserInteraction);

      for (auto & pinteractiona : { m_puserinteractiona, m_puserinteractionaFrame })
      {

         if (!pinteractiona)
         {

            continue;

         }

         for (auto & puserinteraction : pinteractiona->m_interactiona)
         {

            if (puserinteraction && interactiona.find_first(puserinteraction.m_p) < 0)
            {

               interactiona.add(puserinteraction.m_p);

            }

         }

      }

   }


   ::pointer < ::user::interaction > application::main_interaction()
   {

      std::scoped_lock lock(m_mutexUserInteraction);

      return m_puserinteractionMain;

   }


   bool application::show_main_interaction()
   {

      auto puserinteraction = main_interaction();

      if (puserinteraction)
      {

         puserinteraction->display(::e_display_normal);

      }

      return true;

   }


   ::pointer_array < ::user::interaction > application::frames_copy()
   {

      std::scoped_lock lock(m_mutexUserInteraction);

      if (!m_puserinteractionaFrame)
      {

         return {};

      }

      return m_puserinteractionaFrame->m_interactiona;

   }


   bool application::next_frame(::pointer < ::user::interaction > & puserinteraction)
   {

      std::scoped_lock lock(m_mutexUserInteraction);

      return m_puserinteractionaFrame && m_puserinteractionaFrame->get_next(puserinteraction);

   }


   void application::send_message_to_frames(::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      for_each_created_frame(this, [&](::user::interaction * puserinteraction)
      {

         puserinteraction->send_message(emessage, wparam, lparam);

         ::user::send_message_to_descendants(puserinteraction, emessage, wparam, lparam);

      });

   }


   void application::notify_frames(::message::message * pmessage)
   {

      for_each_created_frame(this, [&](::user::interaction * puserinteraction)
      {

         if (auto pframenotification = dynamic_cast < ::user::frame_notification * >(puserinteraction))
         {

            pframenotification->on_frame_notify(pmessage);

         }

         puserinteraction->for_each_child_notify(pmessage);

      });

   }


   void application::close_frames()
   {

      auto interactionaFrame = frames_copy();

      if (interactionaFrame.is_empty())
      {

         post_message(::e_message_close_id, 0, 0);

         return;

      }

      // Outside the lock: a frame erases itself from the lists as it goes.
      for (auto & puserinteraction : interactionaFrame)
      {

         puserinteraction->finalize();

      }

   }


   int application::visible_frame_count()
   {

      auto interactionaFrame = frames_copy();

      int iCount = 0;

      // Outside the lock: the visibility query may take the window's own locks.
      for (auto & puserinteraction : interactionaFrame)
      {

         if (!puserinteraction || !(puserinteraction->m_eflag & ::user::e_flag_created))
         {

            continue;

         }

         // A window that let its element go is no window any more.
         if (puserinteraction->m_pwindow && !puserinteraction->m_pwindow->m_pinteractionHost)
         {

            continue;

         }

         if (puserinteraction->is_visible_in_state(::user::e_layout_sketch))
         {

            iCount++;

         }

      }

      return iCount;

   }


} // namespace aura
