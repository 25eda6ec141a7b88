#include "veru/user/interaction/interaction.h"

#include "veru/collection/pointer_array.h"
#include "veru/draw2d/graphics_call.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/graphics/output_purpose.h"
#include "veru/message/geometry_message.h"
#include "veru/object/critical_section_lock.h"
#include "veru/object/quantum.h"
#include "veru/platform/application.h"
#include "veru/property/property_set.h"
#include "veru/task/task.h"
#include "veru/task/thread_attributes/thread_name.h"
#include "veru/timer/timer_array.h"
#include "veru/user/interaction/enum_element.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/user/interaction/interaction_scaler.h"
#include "veru/user/thread/thread.h"
#include "veru/windowing/icon.h"
#include "veru/windowing/window.h"
#include "veru/windowing/window_and_draw_lock.h"
#include "veru/windowing/windowing_service.h"

#include <atomic>
#include <cstring>
#include <exception>
#include <memory>


namespace user
{


   namespace
   {


      // Object flag word bits: creation complete, and the two the final release sets.
      constexpr unsigned long long OBJECT_FLAG_CREATED = 0x8000;
      constexpr unsigned long long OBJECT_FLAG_RELEASED_A = 0x10000;
      constexpr unsigned long long OBJECT_FLAG_RELEASED_B = 0x80000;
      constexpr unsigned int CHILD_MARK = ::veru::user::interaction::e_flag_hosted;
      constexpr int ZORDER_BACK = 2;
      constexpr int ZORDER_FRONT = 1;
      constexpr int ICON_LOAD_FLAGS = 8199;


      bool type_contains(::user::interaction * puserinteraction, const char * pszText)
      {

         return ::strstr(puserinteraction->type_name(), pszText) != nullptr;

      }


      bool is_set_id(const ::atom & atom)
      {

         return atom.is_integer() || (atom.is_text() && atom.has_text());

      }


      // The windowing's yes to the windowing query; no windowing cannot say yes.
      bool windowing_says_yes()
      {

         auto pwindowing = ::windowing::system_windowing();

         return ::is_set(pwindowing) && pwindowing->windowing_query();

      }


      // The thread may be running already (an owner's) and let go of its window as it finishes:
      // both under the thread's lock; the window it held before goes after the lock (declared first).
      void hand_window_to_user_thread(::task * ptask, ::windowing::window * pwindow)
      {

         auto puserthread = dynamic_cast < ::user::thread * >(ptask);

         if (::is_null(puserthread))
         {

            return;

         }

         ::pointer < ::windowing::window > pwindowFormer;

         ::critical_section_lock lock(&puserthread->m_pcriticalsectionThread);

         pwindowFormer = puserthread->m_pwindow;

         puserthread->m_pwindow = pwindow;

      }


      // Two threads may destroy one element at once: only the one that sets the mark goes on.
      bool mark_destruction_begun(::memory_quantum * pquantum)
      {

         const auto eflagBefore = pquantum->m_eflag.fetch_or(::e_flag_finalize_if_flagged);

         return !(eflagBefore & ::e_flag_finalize_if_flagged);

      }


   } // namespace


   void interaction::trace_creation_block(const char * pszText)
   {

      trace_set_parent_block(pszText);

   }


   void interaction::create_window()
   {

      ::pointer < ::task > ptaskUser;

      auto puserinteractionOwner = get_owner();

      if ((m_eflag & e_flag_owner_thread) && ::is_set(puserinteractionOwner) && ::is_set(puserinteractionOwner->get_user_thread()))
      {

         ptaskUser = puserinteractionOwner->get_user_thread();

      }
      else
      {

         ::pointer < ::user::thread > puserthread;

         create_user_thread(puserthread);

         ptaskUser = puserthread;

      }

      if (!m_pwindow)
      {

         create_native_window_object();

      }

      ::pointer < ::windowing::window > pwindow(m_pwindow);

      pwindow->set_host_interaction(this);

      pwindow->m_puserthread = ptaskUser;

      hand_window_to_user_thread(ptaskUser, pwindow);

      if (!is_system_element() && (m_eflag & e_flag_pending_os_window))
      {

         ::pointer < ::user::graphics_thread > pgraphicsthread;

         create_graphics_thread(pgraphicsthread);

         pwindow->set_user_graphics_thread(pgraphicsthread);

      }

      // The send may give up waiting before the window's thread runs the creation: the run then
      // outlives this frame, and holds what it touches.
      ::pointer < ::user::interaction > pinteraction(this);

      auto pexception = std::make_shared < std::exception_ptr >();

      pwindow->call_by_kind(::windowing::e_window_route_send, ::procedure_of([pinteraction, pexception]()
      {

         try
         {

            pinteraction->create_child(nullptr);

         }
         catch (const ::exception &)
         {

            *pexception = std::current_exception();

         }
         catch (...)
         {

            *pexception = std::make_exception_ptr(::exception(::e_status(-2), "Failed to create window"));

         }

      }));

      if (*pexception)
      {

         std::rethrow_exception(*pexception);

      }

   }


   void interaction::create_child(::user::element *)
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         throw ::exception(::e_status(-2), "create_child: the element has no window");

      }

      if (is_system_element())
      {

         pwindow->create_child_window(this, m_strChildCreationText);

         return;

      }

      pwindow->create_window(this);

   }


   bool interaction::create_window_ex(::user::interaction * puserinteractionParent)
   {

      if ((m_eflag & e_flag_created) && ::is_set(puserinteractionParent) && (puserinteractionParent->m_eflag & e_flag_created))
      {

         trace_creation_block("interaction_child::create_window_ex (DestroyWindow)");

         destroy_window();

         // A new life: this creation may be destroyed again.
         clear_flag(::e_flag_finalize_if_flagged);

      }

      on_set_parent(puserinteractionParent);

      on_after_set_parent();

      if (auto puserinteractionOwner = get_owner())
      {

         on_set_owner(puserinteractionOwner);

      }

      install_message_routing(this);

      const bool bNoDisplay = (m_eflag & e_flag_before_top_level_hook) != 0;

      if (!bNoDisplay || ((m_eflag & e_flag_parent_link_only) && windowing_says_yes()))
      {

         ::enum_display edisplay = m_layout.sketch().m_edisplay;

         display(edisplay, ::user::activation());

      }
      else
      {

         trace_creation_block("interaction_child::create_window_ex (rectangle)");

         on_child_placement();

      }

      m_eflag |= e_flag_created;

      if (m_eflag & e_flag_parent_link_only)
      {

         trace_information_format("top_level");

      }

      if (!(m_eflag & e_flag_creation_finished))
      {

         send_message(::e_message_create, 0, 0);

      }

      if (!m_bCreateCallbackRan && m_callbackOnCreateMessage.is_set())
      {

         m_bCreateCallbackRan = true;

         m_callbackOnCreateMessage();

      }

      m_eflag |= e_flag_creation_finished;

      set_flag(OBJECT_FLAG_CREATED);

      return true;

   }


   void interaction::on_set_owner(::user::interaction *)
   {

   }


   void interaction::on_child_placement()
   {

   }


   void interaction::create_as_child(::user::interaction * puserinteractionParent)
   {

      if (m_eflag & e_flag_created)
      {

         destroy_window();

         clear_flag(::e_flag_finalize_if_flagged);

      }

      if (::is_null(m_pcontext) && ::is_set(puserinteractionParent))
      {

         m_pcontext = puserinteractionParent->m_pcontext;

      }

      m_uFlags |= CHILD_MARK;

      m_uchAlive = 1;

      if (!create_window_ex(puserinteractionParent))
      {

         m_uchAlive = 0;

      }

   }


   void interaction::create_child_with_id(::user::interaction * puserinteractionParent, const ::atom & atom)
   {

      m_id = atom;

      create_as_child(puserinteractionParent);

   }


   void interaction::create_with_id(::user::interaction * puserinteractionParent, const ::atom & atom)
   {

      if (is_set_id(atom))
      {

         m_id = atom;

      }

      if (::is_set(puserinteractionParent))
      {

         create_as_child(puserinteractionParent);

         return;

      }

      create_window();

   }


   void interaction::create_if_not_created(::user::interaction * puserinteractionParent, const ::atom & atom)
   {

      if (!(m_eflag & e_flag_created))
      {

         create_with_id(puserinteractionParent, atom);

      }

   }


   void interaction::on_finished_window_creation()
   {

      m_eflag |= e_flag_creation_finished;

      if (::is_set(get_parent()))
      {

         return;

      }

      trace_information_format("on_finished_window_creation of Top Level Window");

      post_message(::e_message_create_callback, 0, 0);

      if (flush_pending_redraw())
      {

         return;

      }

      if (is_shown_display(m_layout.sketch().m_edisplay))
      {

         set_need_redraw({}, nullptr, {}, false);

         post_redraw(true);

      }

   }


   void interaction::on_message_create(::message::message * pmessage)
   {

      set_layout_pending();

      pmessage->previous();

      if (pmessage->m_bHandled)
      {

         return;

      }

      if (m_bMouseInteraction || m_bClickMessages)
      {

         auto pitemClient = find_or_create_item(::e_element_client);

         if (m_bMouseInteraction)
         {

            add_drag(pitemClient, ZORDER_BACK);

         }

      }

      if (m_bEnableDragResize)
      {

         trace_information_format("user::interaction::on_message_create enable drag resize");

         auto pitemResize = find_or_create_item(::e_element_resize);

         if (pitemResize->m_eelement == ::e_element_resize)
         {

            trace_information_format("user::interaction::on_message_create enable drag resize yes, it is e_element_resize : %s", ::element_text(pitemResize->m_eelement).c_str());

         }

         trace_information_format("user::interaction::on_message_create enable drag resize m_item.m_iItem : %lld", pitemResize->m_iItem);

         add_drag(pitemResize, ZORDER_FRONT);

      }

      if (m_strCursor.is_empty())
      {

         m_strCursor = "arrow";

      }

      m_uchAlive = 1;

      m_eflag |= e_flag_created;

      m_optionalNeedLayout.set(true);

      if (::is_null(get_parent()) && !is_system_element() && ::is_set(m_pcontext))
      {

         m_pcontext->add_user_interaction(this);

      }

   }


   void interaction::on_message_size(::message::message * pmessage)
   {

      auto psize = dynamic_cast < ::message::size * >(pmessage);

      if (!psize)
      {

         pmessage->previous();

         return;

      }

      m_layout.state(::user::e_layout_previous_design).m_size = psize->m_size;

      pmessage->previous();

      if (psize->m_nType == 1)
      {

         trace_information_format("::user::interaction::on_message_size SIZE_MINIMIZED - ignoring happening");

      }

      if (m_eflag & e_flag_size_to_design)
      {

         for (auto p = first_child_interaction(); ::is_set(p); p = p->next_sibling_interaction())
         {

            p->set_size(psize->m_size, ::user::e_layout_sketch, nullptr);

         }

      }

   }


   void interaction::on_message_destroy(::message::message * pmessage)
   {

      m_eflag |= e_flag_destroying;

      if (type_contains(this, "main_frame"))
      {

         trace_information_format("main_frame on_message_destroy");

      }

      user_interaction_on_destroy();

      // The window keeps no mouse record of an element that goes.
      if (auto pwindow = windowing_window())
      {

         std::lock_guard lock(pwindow->m_mutexWindow);

         pwindow->m_interactionaMouseLeave.erase(this);

         if (pwindow->m_puserinteractionLButtonDown.m_p == this)
         {

            pwindow->m_puserinteractionLButtonDown.release();

            pwindow->m_pitemLButtonDown.release();

         }

         if (pwindow->m_puserinteractionMouseCapture.m_p == this)
         {

            pwindow->release_mouse_capture(this);

         }

      }

      pmessage->previous();

   }


   void interaction::destroy_window()
   {

      if (!(m_eflag & e_flag_created) || !mark_destruction_begun(this))
      {

         return;

      }

      ::pointer < ::user::interaction > pinteractionHold(this);

      ::pointer < ::windowing::window > pwindow(windowing_window());

      {

         ::windowing::window_and_draw_lock lock(pwindow);

         if (m_puserinteractionParent && m_puserinteractionParent->m_pinteractionaChild)
         {

            m_puserinteractionParent->m_pinteractionaChild->erase(this);

         }

         m_uFlags &= ~CHILD_MARK;

      }

      // A run that comes after the send gave up waiting still finds the element.
      auto procedure = ::procedure_of([pinteractionHold, pwindow]()
      {

         // Every frame of the window's drawing threads takes the window's mutex: they are ended
         // before it is held, or a frame under way and this wait for each other for ever.
         if (::pointer < ::windowing::window > pwindowOwn = pinteractionHold->m_pwindow)
         {

            pwindowOwn->stop_graphics_thread();

         }

         // The focus hooks take element locks: the focus leaves before the window's lock is held.
         if (pwindow)
         {

            pwindow->clear_keyboard_focus_within(pinteractionHold);

         }

         std::unique_lock < std::recursive_mutex > lock;

         if (pwindow)
         {

            lock = std::unique_lock < std::recursive_mutex >(pwindow->m_mutexWindow);

         }

         if (::pointer < ::windowing::window > pwindowOwn = pinteractionHold->m_pwindow)
         {

            pwindowOwn->destroy_window_of(pinteractionHold);

            try
            {

               // After the destroy messages, which the element still hears: from here on the
               // window's messages are its own.
               pwindowOwn->destroy_impl_only();

               pwindowOwn->finish_window();

            }
            catch (...)
            {

            }

         }
         else
         {

            pinteractionHold->simulate_destroy_messages();

         }

         try
         {

            pinteractionHold->finalize();

         }
         catch (...)
         {

         }

      });

      if (pwindow)
      {

         pwindow->call_by_kind(::windowing::e_window_route_send, procedure);

         return;

      }

      procedure();

   }


   void interaction::on_set_finish()
   {

      if (m_bFinishRequested)
      {

         return;

      }

      m_bFinishRequested = true;

      ::pointer < ::user::interaction > pinteraction(this);

      auto procedure = ::procedure_of([pinteraction]() { pinteraction->destroy_window(); });

      if (auto pwindow = windowing_window())
      {

         pwindow->call_by_kind(::windowing::e_window_route_post, procedure);

         return;

      }

      procedure();

   }


   void interaction::finalize_if_flagged()
   {

      if (has_flag(::e_flag_finalize_if_flagged))
      {

         finalize();

      }

   }


   void interaction::simulate_destroy_messages()
   {

      if (!(m_eflag & e_flag_created))
      {

         return;

      }

      route_through_channel(::e_message_destroy, 0, 0);

      route_through_channel(::e_message_non_client_destroy, 0, 0);

   }


   void interaction::user_interaction_on_destroy()
   {

      try
      {

         display(::e_display_hide);

      }
      catch (...)
      {

      }

      user_interaction_on_hide();

      if (m_ptimera)
      {

         m_ptimera->delete_all_timers();

      }

      // Keys must not go on reaching an element that is gone, or one inside it.
      if (auto pwindow = windowing_window())
      {

         pwindow->clear_keyboard_focus_within(this);

      }

      destroy_children();

      if (auto puserinteractionParent = get_parent())
      {

         try
         {

            puserinteractionParent->on_child_destroyed(this);

         }
         catch (...)
         {

         }

      }

      if (!is_system_element() && ::is_set(m_pcontext))
      {

         trace_information_format("About to erase a %s instance from an aura::application from thread %s!!", type_name(), ::get_current_thread_name().c_str());

         try
         {

            m_pcontext->erase_user_interaction(this);

         }
         catch (...)
         {

         }

      }

      m_uchAlive = 0;

      m_eflag &= ~e_flag_created;

      if (type_contains(this, "simple_scroll_bar"))
      {

         trace_information_format("simple_scroll_bar::user_interaction_on_destroy");

      }

   }


   void interaction::user_interaction_on_hide()
   {

      // Only an element of an application's interface has owned elements to hide.
      if (::is_null(m_pcontext))
      {

         return;

      }

      ::pointer_array < ::user::interaction > interactionaOwned;

      {

         ::user::interaction_lock lock(this);

         if (m_puserinteractionaOwned)
         {

            interactionaOwned = *m_puserinteractionaOwned;

         }

      }

      for (auto & puserinteractionOwned : interactionaOwned)
      {

         try
         {

            // Reading the switch adds it, empty, where it is missing.
            auto & property = puserinteractionOwned->properties().get_or_add_property(::atom("dont_hide_on_owner_hiding"));

            if (!property.is_true())
            {

               puserinteractionOwned->display(::e_display_none);

            }

         }
         catch (...)
         {

         }

      }

      auto puserinteractionParent = get_parent();

      if (::is_set(puserinteractionParent))
      {

         ::pointer < ::user::interaction > pinteraction(this);

         post_to_user_thread(::procedure_of([pinteraction]()
         {

            auto puserinteractionParentNow = pinteraction->get_parent();

            if (::is_set(puserinteractionParentNow) && pinteraction->is_created_in_tree(::user::e_layout_sketch))
            {

               puserinteractionParentNow->on_top_down_layout_child();

            }

         }));

      }
      else
      {

         trace_information_format("destroying os window");

      }

      if (::is_set(puserinteractionParent))
      {

         try
         {

            puserinteractionParent->on_child_hidden(this);

         }
         catch (...)
         {

         }

      }

   }


   void interaction::on_child_destroyed(::user::interaction *)
   {

   }


   void interaction::on_child_hidden(::user::interaction *)
   {

   }


   void interaction::set_default_icon()
   {

      auto pwindow = windowing_window();

      if (::is_set(get_parent()) || ::is_null(pwindow))
      {

         return;

      }

      try
      {

         set_icon(pwindow->load_icon("matter://main/icon.png", ICON_LOAD_FLAGS));

      }
      catch (const ::exception &)
      {

         trace_information_format("set_default_icon: no icon");

      }

   }


   void interaction::set_icon(::windowing::icon * picon)
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         throw ::exception(::e_status(-2), "set_icon: the element has no window");

      }

      pwindow->set_icon(picon);

   }


   ::windowing::icon * interaction::get_icon()
   {

      auto pwindow = windowing_window();

      return ::is_set(pwindow) ? pwindow->get_icon() : nullptr;

   }


} // namespace user
