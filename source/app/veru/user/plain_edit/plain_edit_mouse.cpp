#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_edit_character.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/item.h"
#include "veru/message/mouse.h"

#include <algorithm>
#include <string>


namespace user
{


   namespace
   {


      constexpr ::veru::time DRAG_DELAY_PERIOD{ 0, 300'000'000 };

      // The item that stands for the text while the left button drags over it.
      constexpr ::enum_element DRAG_TEXT_ITEM = (::enum_element) 0x40000015;

      // More than this far left of the control the drag point is traced.
      constexpr int FAR_LEFT_DRAG = 30;


      void mark_handled_with_one(::message::message * pmessage)
      {

         pmessage->m_lresult = 1;

         pmessage->m_bHandled = true;

      }


   } // namespace


   ::point_i32 plain_edit::view_point(const ::point_i32 & pointHost)
   {

      const auto pointOffset = host_to_client_offset(::user::e_layout_design);

      double dx = 0.0;

      double dy = 0.0;

      get_own_scroll_offset(dx, dy);

      return { pointHost.x + pointOffset.x - (int) dx, pointHost.y + pointOffset.y - (int) dy };

   }


   bool plain_edit::is_edit_enabled()
   {

      return true;

   }


   bool plain_edit::takes_focus_on_click()
   {

      return true;

   }


   bool plain_edit::is_mouse_enabled()
   {

      return true;

   }


   void plain_edit::on_message_left_button_down(::message::message * pmessage)
   {

      pmessage->previous();

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse) || !is_mouse_enabled())
      {

         return;

      }

      const auto point = view_point(pmouse->m_pointClient);

      {

         ::user::interaction_lock lock(this);

         set_timer(::user::e_timer_drag_delay, DRAG_DELAY_PERIOD, {}, true);

         set_mouse_capture();

         // The press that brought the focus leaves the focus's select-all alone.
         const bool bKeep = is_new_focus_select_all();

         const bool bExtend = is_pressed(::user::e_key_shift);

         auto pedit = this;

         queue_edit_call([pedit, point, bExtend, bKeep](::pointer < ::draw2d::graphics > & pgraphics)
         {

            long long iBeg = 0;

            long long iEnd = 0;

            pedit->get_selection(iBeg, iEnd);

            const long long b = pedit->char_index_from_point(pgraphics, point);

            const long long a = bExtend ? iBeg : b;

            pedit->trace_information_format("LeftButtonDown(%d,%d)-queue_graphics_call", (int) a, (int) b);

            double x = 0.0;

            const long long iColumn = pedit->get_index_x(pgraphics, iEnd, x);

            pedit->m_iColumnX = (int) x;

            if (bKeep)
            {

               ::user::interaction_lock lockPending(pedit);

               pedit->m_iPendingSelBeg = a;

               pedit->m_iPendingSelEnd = b;

               pedit->m_iPendingColumn = iColumn;

               return;

            }

            ::action_context actioncontext;

            actioncontext.m_uFlags = ::user::e_source_sync;

            pedit->set_selection(a, b, actioncontext);

            pedit->m_iCaretColumn = iColumn;

         });

      }

      if (takes_focus_on_click() && !has_keyboard_focus())
      {

         set_keyboard_focus();

      }

      set_need_redraw({}, nullptr, {}, false);

      mark_handled_with_one(pmessage);

      stamp_time_now();

   }


   void plain_edit::on_message_left_button_up(::message::message * pmessage)
   {

      defer_release_mouse_capture();

      m_bNewFocusSelectAll = false;

      kill_timer(::user::e_timer_drag_scroll);

      set_need_redraw({}, nullptr, {}, false);

      mark_handled_with_one(pmessage);

      stamp_time_now();

   }


   void plain_edit::on_message_left_button_double_click(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

   }


   void plain_edit::on_message_mouse_move(::message::message * pmessage)
   {

      pmessage->previous();

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (::is_null(pmouse))
      {

         return;

      }

      m_pointLastMouseHost = pmouse->m_pointClient;

      if (is_mouse_enabled() && is_edit_enabled())
      {

         static_cast < ::user::element * >(this)->set_cursor(::e_cursor_text_select);

      }

      if (is_pressed(::user::e_key_left_button) && !is_new_focus_select_all())
      {

         on_drag_point(pmouse->m_pointClient);

         if (!m_pitemHover || m_pitemHover->m_eelement != DRAG_TEXT_ITEM)
         {

            m_pitemHover = ::pointer < ::item >::adopt(new ::item(DRAG_TEXT_ITEM));

         }

      }

      pmessage->m_bHandled = true;

   }


   void plain_edit::on_message_mouse_leave(::message::message *)
   {

      {

         ::user::interaction_lock lock(this);

         if (!m_pitemHover || m_pitemHover->m_eelement != ::e_element_none)
         {

            m_pitemHover = ::pointer < ::item >::adopt(new ::item());

         }

      }

      set_need_redraw({}, nullptr, {}, false);

   }


   void plain_edit::on_message_right_button_down(::message::message * pmessage)
   {

      m_bRButtonDown = true;

      set_need_redraw({}, nullptr, {}, false);

      set_keyboard_focus();

      mark_handled_with_one(pmessage);

   }


   void plain_edit::on_message_right_button_up(::message::message * pmessage)
   {

      m_bRButtonDown = false;

      set_need_redraw({}, nullptr, {}, false);

      mark_handled_with_one(pmessage);

   }


   void plain_edit::on_drag_point(const ::point_i32 & pointHost)
   {

      const auto point = view_point(pointHost);

      if (point == m_pointLastExtend)
      {

         return;

      }

      _extend_selection_end(point);

   }


   void plain_edit::_extend_selection_end(const ::point_i32 & point)
   {

      m_pointLastExtend = point;

      {

         ::user::interaction_lock lock(this);

         if (point.x < edit_client_rectangle().left - FAR_LEFT_DRAG)
         {

            trace_information_format("test06");

         }

         auto pedit = this;

         queue_edit_call([pedit, point](::pointer < ::draw2d::graphics > & pgraphics)
         {

            long long iPendingBeg = -1;

            long long iPendingEnd = -1;

            long long iPendingColumn = -1;

            {

               ::user::interaction_lock lockPending(pedit);

               std::swap(iPendingBeg, pedit->m_iPendingSelBeg);

               std::swap(iPendingEnd, pedit->m_iPendingSelEnd);

               std::swap(iPendingColumn, pedit->m_iPendingColumn);

            }

            // The press parked while the focus's select-all was young takes effect now.
            if (iPendingBeg >= 0 || iPendingEnd >= 0 || iPendingColumn >= 0)
            {

               ::action_context actioncontextPress;

               actioncontextPress.m_uFlags = ::user::e_source_sync;

               pedit->set_selection(iPendingBeg, iPendingEnd, actioncontextPress);

               pedit->m_iCaretColumn = iPendingColumn;

            }

            const long long i = pedit->char_index_from_point(pgraphics, point);

            long long iBeg = 0;

            long long iEnd = 0;

            pedit->get_selection(iBeg, iEnd);

            ::action_context actioncontext;

            actioncontext.m_uFlags = ::user::e_source_user;

            pedit->set_selection(iBeg, i, actioncontext);

            pedit->ensure_caret_visible_and_keep_column(pgraphics);

         });

      }

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   long long plain_edit::char_index_from_point(::pointer < ::draw2d::graphics > & pgraphics, const ::point_i32 & point)
   {

      long long iLine = 0;

      {

         ::user::interaction_lock lock(this);

         const auto rectangleClient = edit_client_rectangle();

         const int d = point.y - rectangleClient.top;

         const long long iLastLine = std::max < long long >(get_line_count() - 1, 0);

         if (d < 0)
         {

            iLine = std::max < long long >(m_iLineStart - 1, 0);

         }
         else if (d > rectangleClient.height())
         {

            iLine = std::min(m_iLineEnd, iLastLine);

         }
         else
         {

            iLine = std::max < long long >(m_iLineEnd - 1, 0);

            double dBottom = 0.0;

            for (long long i = m_iLineStart; i < m_iLineEnd; i++)
            {

               dBottom += m_dLineHeight;

               if (dBottom > d)
               {

                  iLine = i;

                  break;

               }

            }

         }

      }

      return char_index_from_x(pgraphics, point.x, iLine);

   }


   long long plain_edit::char_index_from_line_and_x(::pointer < ::draw2d::graphics > & pgraphics, long long iLine, int x)
   {

      return char_index_from_x(pgraphics, x, iLine);

   }


   long long plain_edit::char_index_from_x(::pointer < ::draw2d::graphics > & pgraphics, int x, long long iLine)
   {

      ::user::interaction_lock lock(this);

      if (iLine < 0 || iLine >= (long long) std::min(m_iaLineStart.size(), m_iaLineLength.size()))
      {

         return 0;

      }

      const int X = std::max(0, x - (edit_client_rectangle().left - (int) scroll_x()));

      const std::string strLine(get_line_text(iLine).c_str());

      const long long iStart = m_iaLineStart[(size_t) iLine];

      long long iResult = iStart + (long long) strLine.size();

      int g = 0;

      for (long long iColumn = 0; iColumn < (long long) strLine.size();)
      {

         const long long iLength = std::max < long long >(1, ::user::plain_edit_next_character_length(strLine.data() + iColumn, (long long) strLine.size() - iColumn));

         const int u = (int) get_line_prefix_x(pgraphics, iLine, iColumn + iLength);

         // The first three quarters of a character put the caret before it.
         const int w = g + (u - g) * 3 / 4;

         if (g <= X && X <= w)
         {

            iResult = iStart + iColumn;

            break;

         }

         if (w < X && X <= u)
         {

            iResult = iStart + iColumn + iLength;

            break;

         }

         g = u;

         iColumn += iLength;

      }

      return std::min(iResult, get_text_length());

   }


} // namespace user
