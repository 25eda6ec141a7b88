#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/message/window_message.h"
#include "veru/platform/text_input_service.h"
#include "veru/timer/timer.h"
#include "veru/windowing/window.h"


namespace user
{


   namespace
   {


      constexpr ::veru::time CARET_CHECK_PERIOD{ 0, 50'000'000 };

      constexpr ::veru::time DRAG_SCROLL_PERIOD{ 0, 300'000'000 };

      // The press that gives a single-line control the focus must not undo its select-all.
      constexpr long long NEW_FOCUS_SELECT_ALL_NANOSECONDS = 300'000'000;


      long long nanoseconds_of(const ::veru::time & time)
      {

         return time.m_iSecond * 1'000'000'000LL + time.m_iNanosecond;

      }


   } // namespace


   void plain_edit::on_set_keyboard_focus()
   {

      trace_information_format("plain_edit::on_set_keyboard_focus");

      m_eflag |= ::user::e_flag_focus;

      set_timer(::user::e_timer_caret_check, CARET_CHECK_PERIOD, {}, true);

      // The caret starts a visible half-period.
      stamp_time_now();

      m_bHasFocus = true;

      if (!m_bMultiLine)
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = ::user::e_source_user;

         set_selection(0, get_text_length(), actioncontext);

         m_bNewFocusSelectAll = true;

         m_timeNewFocus = ::veru::time::now();

         m_iPendingSelBeg = -1;

         m_iPendingSelEnd = -1;

         m_iPendingColumn = -1;

      }

      if (auto ptextinputservice = get_text_input_service())
      {

         long long iBeg = 0;

         long long iEnd = 0;

         get_selection(iBeg, iEnd);

         ptextinputservice->set_selection(iBeg, iEnd);

         ptextinputservice->set_text(get_text());

         ptextinputservice->begin_text_input();

      }

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void plain_edit::on_kill_keyboard_focus()
   {

      trace_information_format("plain_edit::on_kill_keyboard_focus");

      kill_timer(::user::e_timer_caret_check);

      if (m_bHasFocus)
      {

         m_bHasFocus = false;

         if (auto pwindow = windowing_window())
         {

            pwindow->destroy_caret();

         }

      }

      m_eflag &= ~(unsigned long long) ::user::e_flag_focus;

      if (auto ptextinputservice = get_text_input_service())
      {

         ptextinputservice->end_text_input();

      }

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void plain_edit::on_timer(::timer * ptimer)
   {

      ::user::interaction::on_timer(ptimer);

      if (::is_null(ptimer))
      {

         return;

      }

      if (ptimer->m_uTimer == ::user::e_timer_drag_delay)
      {

         kill_timer(::user::e_timer_drag_delay);

         if (is_pressed(::user::e_key_left_button))
         {

            set_timer(::user::e_timer_drag_scroll, DRAG_SCROLL_PERIOD, {}, true);

         }

         return;

      }

      if (ptimer->m_uTimer == ::user::e_timer_drag_scroll)
      {

         if (is_pressed(::user::e_key_left_button))
         {

            drag_scroll_step();

         }
         else
         {

            kill_timer(::user::e_timer_drag_scroll);

         }

         return;

      }

      if (ptimer->m_uTimer != ::user::e_timer_caret_check)
      {

         return;

      }

      if (!has_keyboard_focus() || !is_visible_in_state(::user::e_layout_design))
      {

         return;

      }

      const bool bOn = is_caret_on();

      if (bOn == m_bLastCaretOn)
      {

         return;

      }

      m_bLastCaretOn = bOn;

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void plain_edit::drag_scroll_step()
   {

      const auto point = view_point(m_pointLastMouseHost);

      const auto rectangle = edit_client_rectangle();

      // The control's scroll bars are off: it steps its own offset by a line.
      const double dStep = m_dLineHeight > 0.0 ? m_dLineHeight : 1.0;

      const double dx = point.x < rectangle.left ? -dStep : (point.x > rectangle.right ? dStep : 0.0);

      const double dy = point.y < rectangle.top ? -dStep : (point.y > rectangle.bottom ? dStep : 0.0);

      if (dx != 0.0 || dy != 0.0)
      {

         set_scroll_offset(scroll_x() + dx, scroll_y() + dy, ::user::e_layout_design);

         m_bNeedLayout = true;

      }

      _extend_selection_end(point);

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   bool plain_edit::keyboard_focus_is_focusable()
   {

      // The control and every parent shown in their current display state.
      return is_visible_in_state(::user::e_layout_design);

   }


   bool plain_edit::is_caret_on()
   {

      const long long iPeriod = nanoseconds_of(m_durationCaretPeriod);

      if (iPeriod <= 0)
      {

         return true;

      }

      const long long iElapsed = nanoseconds_of(::veru::time::now() - m_timeStamp);

      long long iPhase = iElapsed % iPeriod;

      if (iPhase < 0)
      {

         iPhase += iPeriod;

      }

      return iPhase < iPeriod / 2;

   }


   bool plain_edit::is_new_focus_select_all()
   {

      if (m_bNewFocusSelectAll && nanoseconds_of(::veru::time::now() - m_timeNewFocus) > NEW_FOCUS_SELECT_ALL_NANOSECONDS)
      {

         m_bNewFocusSelectAll = false;

      }

      return m_bNewFocusSelectAll;

   }


} // namespace user
