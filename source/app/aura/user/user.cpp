#include "aura/user/user.h"

#include "aura/application/application.h"
#include "aura/object/finalize_and_release.h"
#include "aura/session/session.h"
#include "aura/system/system.h"
#include "aura/user/send_message_to_descendants.h"
#include "aura/user/user_layer_hook.h"
#include "veru/collection/pointer_array.h"
#include "veru/factory/factory.h"
#include "veru/factory/typed_creation.h"
#include "veru/message/message.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"
#include "veru/synchronization/mutex.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/user/control/button.h"
#include "veru/user/control/check_box.h"
#include "veru/user/interaction/element.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_array.h"
#include "veru/user/input/mouse.h"
#include "veru/user/shell/notify_icon.h"
#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/control/progress.h"
#include "veru/user/shell/shell.h"
#include "veru/user/control/still.h"
#include "veru/user/control/style.h"
#include "veru/user/thread/thread.h"
#include "veru/user/interaction/user_message.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_service.h"


namespace user
{


   namespace
   {


      // Made for itself, replacing (and letting go) what the entry held.
      template < typename TYPE >
      void register_standard_item(::factory::factory * pfactory)
      {

         pfactory->add_factory_item < TYPE, TYPE >();

      }


      ::user::interaction * interaction_of(::windowing::window * pwindow)
      {

         return pwindow ? pwindow->host_interaction() : nullptr;

      }


      bool is_button_press(::enum_message emessage)
      {

         return emessage == ::e_message_left_button_down
            || emessage == ::e_message_right_button_down
            || emessage == ::e_message_middle_button_down;

      }


   } // namespace


   user::user()
   {

      print_line("user::user::initialize (aura)");

      m_bStyleGuard = false;

   }


   user::~user() = default;


   void user::initialize(::particle * pparticle)
   {

      print_line("::user::user::initialize (aura)");

      ::veru::department::initialize(pparticle);

      m_psessionOwner = dynamic_cast < ::aura::session * >(pparticle);

      auto psystem = ::platform::current_system();

      if (auto pnode = psystem ? psystem->node() : nullptr)
      {

         m_pmutexNode = pnode->create_mutex();

      }

      print_line("user::user::initialize (2) (aura)");

   }


   void user::initialize_department()
   {

      register_standard_item < ::user::plain_edit >(factory_map());

      trace_information_format("::user::application::initialize");

      bool bHasInstall = false;

      bool bHasUninstall = false;

      if (auto psystem = ::platform::current_system())
      {

         bHasInstall = psystem->system_properties().find_property("install") != nullptr;

         bHasUninstall = psystem->system_properties().find_property("uninstall") != nullptr;

      }

      // A digit, so that the line is never cut short.
      trace_information_format("user::initialize bHasInstall %c", bHasInstall ? '1' : '0');

      trace_information_format("user::initialize bHasUninstall %c", bHasUninstall ? '1' : '0');

   }


   void user::start_department()
   {

      auto pfactory = factory_map();

      register_standard_item < ::user::thread >(pfactory);

      register_standard_item < ::user::graphics_thread >(pfactory);

      register_standard_item < ::user::button >(pfactory);

      register_standard_item < ::user::check_box >(pfactory);

      register_standard_item < ::user::still >(pfactory);

      // A back-end's own notification icon, registered before, stays.
      if (!pfactory->get_item(::factory::key_of < ::user::notify_icon >()))
      {

         register_standard_item < ::user::notify_icon >(pfactory);

      }

      register_standard_item < ::user::progress >(pfactory);

   }


   void user::post_start_department()
   {

   }


   void user::term_department()
   {

      set_flag(e_flag_department_terminated);

   }


   long long user::finalize()
   {

      ::aura::finalize_and_release(m_pstyleDefault);

      for (auto & pair : m_mapStyle)
      {

         ::aura::finalize_and_release(pair.m_value);

      }

      m_mapStyle.clear();

      auto iResult = ::veru::department::finalize();

      ::aura::finalize_and_release(m_pshell);

      {

         std::lock_guard lock(m_mutexPending);

         m_listPending.clear();

      }

      m_pmutexNode.release();

      if (auto psystem = dynamic_cast < ::aura::system * >(::platform::current_system()))
      {

         if (psystem->m_puserlayerhook)
         {

            psystem->m_puserlayerhook->on_user_layer_finalize(psystem);

         }

      }

      {

         std::lock_guard lock(m_mutexUser);

         m_interactionaPopup.clear();

      }

      ::aura::finalize_and_release(m_pparticleExtra);

      m_mapStyle.clear();

      {

         std::lock_guard lock(m_mutexUser);

         m_pelementKeyboardFocus.release();

      }

      m_pelementMouseFocus.release();

      return iResult;

   }


   void user::defer_create_default_style(::user::element * pelement)
   {

      if (m_bStyleGuard)
      {

         return;

      }

      m_bStyleGuard = true;

      try
      {

         create_default_style(pelement);

      }
      catch (...)
      {

         m_bStyleGuard = false;

         throw;

      }

      m_bStyleGuard = false;

   }


   void user::create_default_style(::user::element * pelement)
   {

      if (pelement && (pelement->m_uStyleData & ::user::element::e_style_data_own_style))
      {

         return;

      }

      if (m_pstyleDefault)
      {

         return;

      }

      m_pstyleDefault = ::pointer < ::user::style >::initialize_new(this, new ::user::style());

      m_pstyleDefault->m_iStyleRevision = 0;

   }


   ::user::style * user::default_style()
   {

      return m_pstyleDefault;

   }


   ::user::shell * user::shell()
   {

      if (!m_pshell)
      {

         create_shell();

      }

      return m_pshell;

   }


   void user::create_shell()
   {

      if (m_pshell)
      {

         return;

      }

      ::factory::__construct_new(this, m_pshell);

   }


   ::particle * user::extra_object()
   {

      return m_pparticleExtra;

   }


   ::atom user::first_identifier()
   {

      return m_atomFirst;

   }


   ::atom user::second_identifier()
   {

      return m_atomSecond;

   }


   ::user::element * user::keyboard_focus_element()
   {

      std::lock_guard lock(m_mutexUser);

      return m_pelementKeyboardFocus;

   }


   void user::set_keyboard_focus_element(::user::element * pelement)
   {

      std::lock_guard lock(m_mutexUser);

      m_pelementKeyboardFocus = pelement;

   }


   void user::clear_keyboard_focus_element(::user::element * pelement)
   {

      std::lock_guard lock(m_mutexUser);

      if (pelement && m_pelementKeyboardFocus.m_p == pelement)
      {

         m_pelementKeyboardFocus.release();

      }

   }


   ::user::element * user::mouse_focus_element()
   {

      return m_pelementMouseFocus;

   }


   void user::set_mouse_focus_element(::user::element * pelement)
   {

      m_pelementMouseFocus = pelement;

   }


   bool user::pre_translate_message(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::user::mouse * >(pmessage);

      if (pmouse && m_psessionOwner && pmouse->m_pointClient == pmouse->m_pointScreen)
      {

         m_psessionOwner->m_pointLastPointer = pmouse->m_pointClient;

      }

      if (!pmessage || !is_button_press(pmessage->m_emessage))
      {

         return true;

      }

      ::pointer_array < ::user::interaction > interactionaPopup;

      {

         std::lock_guard lock(m_mutexUser);

         interactionaPopup = m_interactionaPopup;

      }

      auto pusermessage = dynamic_cast < ::user::message * >(pmessage);

      auto pinteractionTarget = pusermessage ? pusermessage->m_pinteraction : nullptr;

      for (auto & pinteraction : interactionaPopup)
      {

         if (pinteraction && pinteraction.m_p != pinteractionTarget && (pinteraction->m_eflag & ::user::e_flag_focus))
         {

            pinteraction->post_message(::e_message_kill_focus, 0, 0);

         }

      }

      return true;

   }


   void user::send_message_to_windows(::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      if (!m_psessionOwner)
      {

         return;

      }

      // A copy: an application may leave the session while its windows are being sent to.
      ::pointer_array < ::platform::application > applicationa;

      m_psessionOwner->copy_applications(applicationa);

      for (auto & papplicationListed : applicationa)
      {

         auto papplication = dynamic_cast < ::aura::application * >(papplicationListed.m_p);

         if (!papplication)
         {

            continue;

         }

         ::pointer_array < ::user::interaction > interactiona;

         {

            std::scoped_lock lock(papplication->m_mutexUserInteraction);

            if (!papplication->m_puserinteractiona)
            {

               continue;

            }

            interactiona = papplication->m_puserinteractiona->m_interactiona;

         }

         // Sent with the list unlocked: a window's handler on another thread may need the list,
         // and a window may leave it while it is sent to.
         for (auto & puserinteraction : interactiona)
         {

            if (!puserinteraction || !(puserinteraction->m_eflag & ::user::e_flag_created))
            {

               continue;

            }

            puserinteraction->send_message(emessage, wparam, lparam);

            ::user::send_message_to_descendants(puserinteraction, emessage, wparam, lparam);

         }

      }

   }


   ::user::interaction * user::interaction_from_os_window(void * oswindow)
   {

      auto pwindowing = ::windowing::system_windowing();

      return pwindowing ? interaction_of(pwindowing->window(oswindow)) : nullptr;

   }


   ::user::interaction * user::mouse_capture_interaction(::task * ptask)
   {

      auto pwindowing = ::windowing::system_windowing();

      return pwindowing ? interaction_of(pwindowing->get_mouse_capture(ptask)) : nullptr;

   }


   ::user::interaction * user::keyboard_focus_interaction(::task * ptask)
   {

      auto pwindowing = ::windowing::system_windowing();

      auto pwindow = pwindowing ? pwindowing->get_keyboard_focus(ptask) : nullptr;

      return pwindow ? pwindow->get_keyboard_focus() : nullptr;

   }


   ::user::interaction * user::active_interaction(::task * ptask)
   {

      auto pwindowing = ::windowing::system_windowing();

      return pwindowing ? interaction_of(pwindowing->get_active_window(ptask)) : nullptr;

   }


   ::user::interaction * user::system_window_interaction()
   {

      auto pwindowing = ::windowing::system_windowing();

      return pwindowing ? interaction_of(pwindowing->get_system_window()) : nullptr;

   }


   void user::set_active_window(::user::element * pelement)
   {

      if (auto puserinteraction = dynamic_cast < ::user::interaction * >(pelement))
      {

         puserinteraction->set_active_window();

      }

   }


   ::pointer < ::user::plain_edit > user::create_plain_edit()
   {

      return ::pointer < ::user::plain_edit >::adopt(new ::user::plain_edit());

   }


   void user::add_pending(::subparticle * pprocedure)
   {

      std::lock_guard lock(m_mutexPending);

      m_listPending.push_back(::pointer < ::subparticle >(pprocedure));

   }


   bool user::run_pending()
   {

      bool bRan = false;

      auto ptask = ::current_task();

      while (!ptask || ptask->task_get_run())
      {

         ::pointer < ::subparticle > pprocedure;

         {

            std::lock_guard lock(m_mutexPending);

            if (m_listPending.empty())
            {

               break;

            }

            pprocedure = m_listPending.front();

            m_listPending.pop_front();

         }

         pprocedure->protected_run();

         bRan = true;

      }

      return bRan;

   }


} // namespace user
