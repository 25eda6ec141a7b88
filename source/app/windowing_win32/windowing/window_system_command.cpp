#include "windowing_win32/windowing/window.h"

#include "veru/message/dispatcher.h"
#include "veru/message/message.h"
#include "veru/user/interaction/interaction.h"


namespace windowing_win32
{


   namespace
   {


      // The "About..." item the system menu carries.
      constexpr unsigned long long ABOUT_BOX_COMMAND = 123;

      constexpr int KEYBOARD_MOVE = 1;
      constexpr int KEYBOARD_SIZE = 2;


      void mark_handled(::message::message * pmessage)
      {

         pmessage->m_bHandled = true;

         pmessage->m_lresult = 0;

      }


   } // namespace


   void window::install_message_routing_creation(::channel * pchannel)
   {

      ::windowing::window::install_message_routing_creation(pchannel);

      pchannel->add_message_handler((::enum_message) WM_SYSCOMMAND, ::message::dispatcher(this, &window::on_message_system_command));

      pchannel->add_message_handler(::e_message_command, ::message::dispatcher(this, &window::on_message_system_command));

      pchannel->add_message_handler(::e_message_activate, ::message::dispatcher(this, &window::on_message_activate_composition));

      pchannel->add_message_handler((::enum_message) WM_DWMNCRENDERINGCHANGED, ::message::dispatcher(this, &window::on_message_composition_rendering_changed));

   }


   void window::on_message_system_command(::message::message * pmessage)
   {

      ::pointer < ::user::interaction > pinteraction(m_pinteractionHost);

      const auto uCommand = pmessage->m_wparam;

      if (uCommand == ABOUT_BOX_COMMAND)
      {

         handle_system_command("about_box", pmessage->m_pactivationtoken);

         return;

      }

      if (uCommand == SC_CLOSE)
      {

         // Handled here: the system's own processing would send a second close.
         ::PostMessageW(m_hwnd, WM_CLOSE, 0, 0);

         mark_handled(pmessage);

         return;

      }

      if (!pinteraction)
      {

         return;

      }

      // A window the system places shows its own maximised, restored or minimised state, and
      // the element follows it from the configure notices.
      const bool bSystemShows = !is_layered_window() && (uCommand == SC_MAXIMIZE || uCommand == SC_RESTORE || uCommand == SC_MINIMIZE);

      if (bSystemShows)
      {

         return;

      }

      switch (uCommand)
      {
      case SC_SCREENSAVE:
         if (!pinteraction->allows_screen_saver())
         {
            mark_handled(pmessage);
         }
         return;
      case SC_MAXIMIZE:
         pinteraction->display(::e_display_zoomed);
         redraw_for_system_command(pinteraction);
         break;
      case SC_RESTORE:
         pinteraction->display_previous(pmessage->m_pactivationtoken, true);
         redraw_for_system_command(pinteraction);
         break;
      case SC_MINIMIZE:
         pinteraction->display(::e_display_iconic);
         redraw_for_system_command(pinteraction);
         break;
      case SC_TASKLIST:
         pinteraction->show_task_list();
         break;
      case SC_MOVE:
      case SC_SIZE:
         start_keyboard_placement(pinteraction, uCommand == SC_MOVE ? KEYBOARD_MOVE : KEYBOARD_SIZE);
         return;
      default:
         return;
      }

      mark_handled(pmessage);

   }


   void window::start_keyboard_placement(::user::interaction * pinteraction, int iMode)
   {

      // The system's own loop moves a window it places; the element's mode would outlive that
      // loop and take every mouse move until Escape.
      if (!is_layered_window())
      {

         return;

      }

      pinteraction->m_iKeyboardMoveMode = iMode;

      pinteraction->set_keyboard_focus();

   }


   void window::redraw_for_system_command(::user::interaction * pinteraction)
   {

      pinteraction->set_need_redraw({}, nullptr, {}, true);

      pinteraction->post_redraw(true);

   }


} // namespace windowing_win32
