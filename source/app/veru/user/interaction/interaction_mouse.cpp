#include "veru/user/interaction/interaction.h"

#include "veru/appearance/appearance.h"
#include "veru/message/mouse.h"
#include "veru/user/control/button_state_source.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/item.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/window.h"


namespace user
{


   namespace
   {


      constexpr unsigned int PARENT_FORM_OFFSET = 0x6000;
      constexpr double WHEEL_NOTCH_DELTA = 120.0;
      constexpr int TOP_BAND_HEIGHT = 48;
      constexpr unsigned int FRAME_FLAG_TOP_BAND = 1;


      // The close items: with one the element hides and then goes, without it goes at once.
      constexpr ::enum_element CLOSE_ITEM_KINDS[] = { (::enum_element) 0x4000002d, (::enum_element) 0x4000002e, (::enum_element) 0x40000023 };


      // The id is raised for the parent form and put back however the routing ends.
      class parent_form_scope
      {
      public:


         ::message::message * m_pmessage;


         explicit parent_form_scope(::message::message * pmessage) :
            m_pmessage(pmessage)
         {

            m_pmessage->m_emessage = (::enum_message) ((unsigned int) m_pmessage->m_emessage + PARENT_FORM_OFFSET);

         }


         ~parent_form_scope()
         {

            m_pmessage->m_emessage = (::enum_message) ((unsigned int) m_pmessage->m_emessage - PARENT_FORM_OFFSET);

         }


      };


      // In 64 bits: an offset near the end of the largest content, dragged on, would wrap.
      int clamped_scroll(long long i, int iMaximum)
      {

         return i < 0 ? 0 : (i > iMaximum ? iMaximum : (int) i);

      }


   } // namespace


   void interaction::on_mouse_message(::message::mouse * pmouse)
   {

      if (pmouse->m_emessage == ::e_message_left_button_down)
      {

         trace_information_format("on_mouse_message e_message_left_button_down");

      }

      begin_mouse_message(pmouse);

      const auto emessage = (unsigned int) pmouse->m_emessage;

      ::pointer < ::user::interaction > puserinteractionCurrent;

      if (emessage >= 0x200 && emessage <= 0x20e)
      {

         puserinteractionCurrent = this;

         for (;;)
         {

            if (puserinteractionCurrent->pre_mouse_message(pmouse))
            {

               return;

            }

            auto puserinteractionChild = puserinteractionCurrent->direct_child_at_point(pmouse->m_pointClient);

            if (::is_null(puserinteractionChild) || puserinteractionChild == this)
            {

               break;

            }

            puserinteractionCurrent = puserinteractionChild;

         }

      }
      else
      {

         puserinteractionCurrent = child_at_point(pmouse->m_pointClient);

      }

      if (puserinteractionCurrent)
      {

         puserinteractionCurrent->mouse_message_handler(pmouse);

      }

   }


   void interaction::begin_mouse_message(::message::mouse * pmouse)
   {

      note_mouse_message(pmouse);

      set_mouse_cursor(pmouse, m_pcursor);

   }


   bool interaction::pre_mouse_message(::message::mouse * pmouse)
   {

      {

         parent_form_scope scope(pmouse);

         ::channel::route_message(pmouse);

      }

      return pmouse->m_bHandled;

   }


   void interaction::mouse_message_handler(::message::mouse * pmouse)
   {

      bubble_mouse_message(pmouse);

   }


   void interaction::on_after_mouse_message(::message::mouse *)
   {

   }


   bool interaction::bubble_mouse_message(::message::mouse * pmouse)
   {

      for (::pointer < ::user::interaction > puserinteraction(this); puserinteraction; puserinteraction = puserinteraction->get_parent())
      {

         puserinteraction->::channel::route_message(pmouse);

         if (pmouse->m_bHandled)
         {

            return true;

         }

      }

      return false;

   }


   bool interaction::is_enabled_in_tree()
   {

      if (!(m_eflag & e_flag_enabled))
      {

         return false;

      }

      auto puserinteractionParent = get_parent();

      return ::is_null(puserinteractionParent) || puserinteractionParent->is_enabled_in_tree();

   }


   // Callers hold the answer in a counted reference for the call: an input handler may take
   // the appearance off its element.
   ::appearance::appearance * interaction::input_appearance()
   {

      auto pwindow = windowing_window();

      if (::is_set(pwindow) && pwindow->hands_input_to_appearance())
      {

         return nullptr;

      }

      return m_pappearance;

   }


   ::point_i32 interaction::mouse_client_point(::message::mouse * pmouse)
   {

      auto point = pmouse->m_pointClient;

      const auto pointOffset = host_to_client_offset(::user::e_layout_design);

      return { point.x + pointOffset.x, point.y + pointOffset.y };

   }


   void interaction::on_message_left_button_down_handler(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse))
      {

         return;

      }

      trace_information_format("interaction::on_message_left_button_down : %s", type_name());

      if (!is_enabled_in_tree())
      {

         return;

      }

      on_left_button_down_focus(pmouse);

      if ((m_bEnableHorizontalBarDragScroll && m_sizeScrollMaximum.cx > 0) || (m_bEnableVerticalBarDragScroll && m_sizeScrollMaximum.cy > 0))
      {

         m_pointBarDragScrollLeftButtonDown = pmouse->m_pointClient;

         m_bBarDragScrollLeftButtonDown = true;

         m_pointBarDragScrollStart = m_pointScroll;

         set_mouse_capture();

      }

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && pappearance->on_button_down(::appearance::e_button_kind_left, mouse_client_point(pmouse), pmouse->m_iKeyState, false))
      {

         pmessage->m_bHandled = true;

         return;

      }

      on_left_button_down_items(pmouse);

   }


   void interaction::on_message_mouse_move_handler(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse) || !is_enabled_in_tree())
      {

         return;

      }

      if (on_mouse_move_tracked(pmouse))
      {

         return;

      }

      if (m_iKeyboardMoveMode == 1 || m_iKeyboardMoveMode == 2)
      {

         set_mouse_cursor(pmouse, get_cursor_of_kind(::e_cursor_transfer));

         pmessage->m_bHandled = true;

         return;

      }

      if (m_bBarDragScrollLeftButtonDown)
      {

         bar_drag_scroll(pmouse->m_pointClient);

         pmessage->m_bHandled = true;

         return;

      }

      set_mouse_cursor(pmouse, get_element_cursor());

      on_mouse_move_hover(pmouse);

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && pappearance->on_mouse_move(mouse_client_point(pmouse), (pmouse->m_iKeyState & 1) != 0, pmouse->m_iKeyState))
      {

         pmessage->m_bHandled = true;

      }

   }


   void interaction::bar_drag_scroll(const ::point_i32 & pointHost)
   {

      // One direction per move, horizontal first.
      int * piScroll = nullptr;

      int iScroll = 0;

      if (m_bEnableHorizontalBarDragScroll)
      {

         m_bHorizontalBarDragScrolling = true;

         iScroll = clamped_scroll((long long) m_pointBarDragScrollLeftButtonDown.x + m_pointBarDragScrollStart.x - pointHost.x, m_sizeScrollMaximum.cx);

         piScroll = &m_pointScroll.x;

      }
      else if (m_bEnableVerticalBarDragScroll)
      {

         m_bVerticalBarDragScrolling = true;

         iScroll = clamped_scroll((long long) m_pointBarDragScrollLeftButtonDown.y + m_pointBarDragScrollStart.y - pointHost.y, m_sizeScrollMaximum.cy);

         piScroll = &m_pointScroll.y;

      }

      if (!piScroll || *piScroll == iScroll)
      {

         return;

      }

      *piScroll = iScroll;

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(false);

   }


   void interaction::on_message_left_button_up_handler(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse))
      {

         return;

      }

      trace_information_format("interaction::on_message_left_button_up : %s", type_name());

      if (!is_enabled_in_tree())
      {

         return;

      }

      note_left_button_up_time();

      if (m_bEnableHorizontalBarDragScroll || m_bEnableVerticalBarDragScroll)
      {

         m_bBarDragScrollLeftButtonDown = false;

         defer_release_mouse_capture();

      }

      if (on_left_button_up_items(pmouse))
      {

         return;

      }

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && pappearance->on_button_up(::appearance::e_button_kind_left, mouse_client_point(pmouse), pmouse->m_iKeyState))
      {

         pmessage->m_bHandled = true;

      }

   }


   void interaction::on_message_mouse_wheel_handler(::message::message * pmessage)
   {

      auto pwheel = dynamic_cast < ::message::mouse_wheel * >(pmessage);

      if (::is_null(pwheel) || !is_enabled_in_tree())
      {

         return;

      }

      const double dNotches = pwheel->m_iWheelDelta / WHEEL_NOTCH_DELTA;

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && pappearance->on_mouse_wheel(mouse_client_point(pwheel), 0.0, dNotches))
      {

         pmessage->m_bHandled = true;

      }

   }


   void interaction::on_message_mouse_leave_handler(::message::message *)
   {

      ::user::interaction_lock lock(this);

      if (::pointer < ::appearance::appearance > pappearance = input_appearance())
      {

         pappearance->on_mouse_leave();

      }

      ::pointer < ::item > pitemOld = m_pitemHover;

      m_pitemHover.release();

      if (pitemOld)
      {

         set_need_redraw({}, nullptr, {}, false);

         post_redraw(false);

      }

   }


   void interaction::on_message_right_button_down_handler(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse) || !is_enabled_in_tree())
      {

         return;

      }

      pmessage->previous();

      if (pmessage->m_bHandled)
      {

         return;

      }

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && pappearance->on_button_down(::appearance::e_button_kind_right, mouse_client_point(pmouse), pmouse->m_iKeyState, true))
      {

         pmessage->m_bHandled = true;

         return;

      }

      long long lparam = ((long long) (unsigned short) pmouse->m_pointClient.y << 16) | (unsigned short) pmouse->m_pointClient.x;

      message_handler(message_from_os_message(::e_message_context_menu, 0, lparam, 0));

   }


   void interaction::on_message_right_button_up_handler(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse) || !is_enabled_in_tree())
      {

         return;

      }

      if (::pointer < ::appearance::appearance > pappearance = input_appearance(); pappearance && pappearance->on_button_up(::appearance::e_button_kind_right, mouse_client_point(pmouse), pmouse->m_iKeyState))
      {

         pmessage->m_bHandled = true;

         return;

      }

      auto pwindow = windowing_window();

      if (::is_set(pwindow) && (m_uFrameFlags & FRAME_FLAG_TOP_BAND) && pmouse->m_pointClient.y <= TOP_BAND_HEIGHT)
      {

         pwindow->on_top_band_right_click(pmouse);

      }

   }


   bool interaction::has_close_item()
   {

      for (auto eelement : CLOSE_ITEM_KINDS)
      {

         if (find_item(eelement))
         {

            return true;

         }

      }

      return false;

   }


   void interaction::on_message_close_handler(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

      // An element that answers the close itself (a main window asking to confirm) keeps it.
      if (on_message_close())
      {

         return;

      }

      if (has_close_item())
      {

         hide_and_then_destroy();

         return;

      }

      display(::e_display_none);

      destroy_window();

   }


   unsigned int interaction::transparent_button()
   {

      if (m_callbackTransparentButton)
      {

         return held_button_state();

      }

      unsigned int uState = 0;

      if (!is_enabled_in_tree())
      {

         uState |= e_button_state_disabled;

      }

      if (has_hover_or_press())
      {

         uState |= e_button_state_hover;

      }

      if (has_keyboard_focus())
      {

         uState |= e_button_state_focused;

      }

      return uState;

   }


   unsigned int interaction::held_button_state()
   {

      unsigned int uState = 0;

      if (!is_enabled_in_tree())
      {

         uState |= e_button_state_disabled;

      }

      auto pwindow = windowing_window();

      if (::is_set(pwindow) && pwindow->get_keyboard_focus() == this)
      {

         uState |= e_button_state_focused;

      }

      if (m_callbackTransparentButton->is_button_hover())
      {

         uState |= e_button_state_hover;

      }

      if (m_callbackTransparentButton->is_button_pressed())
      {

         uState |= e_button_state_pressed;

      }

      return uState;

   }


   bool interaction::has_hover_or_press()
   {

      if (::item::is_set(m_pitemHover))
      {

         return true;

      }

      auto pwindow = windowing_window();

      return ::is_set(pwindow) && pwindow->m_puserinteractionLButtonDown.m_p == this;

   }


} // namespace user
