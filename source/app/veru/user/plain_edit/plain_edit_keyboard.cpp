#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_edit_character.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/user/input/key_state.h"
#include "veru/draw2d/graphics.h"
#include "veru/handler/topic.h"
#include "veru/message/key.h"

#include <algorithm>
#include <string>


namespace user
{


   namespace
   {


      constexpr long long PLAIN_EDIT_ID_KEY_DOWN = 0x4000000E;
      constexpr long long PLAIN_EDIT_ID_ENTER_KEY = 0x4000000B;
      constexpr long long PLAIN_EDIT_ID_ESCAPE = 0x4000000C;
      constexpr long long PLAIN_EDIT_ID_TAB_KEY = 0x4000000D;
      // The key code of a key given by its text.
      constexpr long long PLAIN_EDIT_KEY_TEXT = 1;

      // The topic word: its low byte marks the topic handled; this bit allows the default action.
      constexpr long long PLAIN_EDIT_TOPIC_DEFAULT_ALLOWED = 256;


      ::action_context plain_edit_key_context(unsigned long long uSource)
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = uSource;

         return actioncontext;

      }


   } // namespace


   void plain_edit::on_message_key_down(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      m_pmessagekeyLast = pkey;

      if (m_pmessagekeyLast)
      {

         _001OnMessageKey(m_pmessagekeyLast);

      }

      // The key never goes past the control.
      pmessage->m_bHandled = true;

   }


   void plain_edit::on_message_key_up(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (!pkey)
      {

         return;

      }

      if (pkey->m_ekey == ::user::e_key_alt || (pkey->m_ekey == ::user::e_key_return && is_pressed(::user::e_key_control) && is_pressed(::user::e_key_alt)))
      {

         pkey->m_lresult = 0;

      }

   }


   bool plain_edit::is_pressed(::user::enum_key ekey)
   {

      auto pkeystate = get_key_state();

      return pkeystate && pkeystate->is_key_pressed(ekey);

   }


   bool plain_edit::deliver_key_topic(long long iId, ::message::key * pkey, unsigned long long uSource, bool & bDefaultAllowed)
   {

      bDefaultAllowed = true;

      if (m_particleaListener.is_empty())
      {

         return false;

      }

      auto ptopic = create_topic(::atom(1, iId));

      ptopic->m_pparticleElement = this;

      ptopic->m_pmessage = pkey;

      ptopic->m_actioncontext = plain_edit_key_context(uSource);

      deliver_topic(ptopic, nullptr);

      bDefaultAllowed = (ptopic->m_iTopicWord & PLAIN_EDIT_TOPIC_DEFAULT_ALLOWED) != 0;

      return (ptopic->m_iTopicWord & 0xff) != 0;

   }


   void plain_edit::_001OnMessageKey(::message::message * pmessage)
   {

      trace_information_format("plain_edit::_001OnMessageKey (1)");

      trace_information_format("on_message_key_down (1)");

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (!pkey)
      {

         return;

      }

      bool bDefaultAllowed = true;

      if (deliver_key_topic(PLAIN_EDIT_ID_KEY_DOWN, pkey, ::user::e_source_user, bDefaultAllowed))
      {

         return;

      }

      trace_information_format("on_message_key_down (2)");

      if (key_first_stage(pkey))
      {

         return;

      }

      key_second_stage(pkey);

   }


   bool plain_edit::key_first_stage(::message::key * pkey)
   {

      const auto ekey = pkey->m_ekey;

      const bool bControl = is_pressed(::user::e_key_control);

      const bool bEnabled = (m_eflag & ::user::e_flag_enabled) != 0;

      bool bDefaultAllowed = true;

      if (ekey == ::user::e_key_return || ekey == ::user::e_key_tab)
      {

         if (bControl && is_pressed(::user::e_key_alt))
         {

            pkey->m_lresult = 0;

            return true;

         }

      }

      if (ekey == ::user::e_key_return)
      {

         if ((!m_bMultiLine || m_bSubmitOnEnter) && get_parent())
         {

            if (!deliver_key_topic(PLAIN_EDIT_ID_ENTER_KEY, pkey, ::user::e_source_user, bDefaultAllowed) && bDefaultAllowed)
            {

               on_action("submit");

            }

            pkey->m_bHandled = true;

            return true;

         }

         return false;

      }

      if (ekey == ::user::e_key_tab)
      {

         if (m_bMultiLine)
         {

            return false;

         }

         pkey->previous();

         if (!deliver_key_topic(PLAIN_EDIT_ID_TAB_KEY, pkey, ::user::e_source_user, bDefaultAllowed) && bDefaultAllowed)
         {

            set_next_keyboard_focus(false, false, false);

         }

         pkey->m_lresult = 1;

         return true;

      }

      if (ekey == ::user::e_key_alt)
      {

         pkey->m_lresult = 0;

         return true;

      }

      if (ekey == ::user::e_key_escape)
      {

         if (!deliver_key_topic(PLAIN_EDIT_ID_ESCAPE, pkey, ::user::e_source_user, bDefaultAllowed) && bDefaultAllowed)
         {

            on_action("escape");

         }

         pkey->m_bHandled = true;

         return true;

      }

      if (!bControl)
      {

         return false;

      }

      const bool bTextV = (long long) ekey == PLAIN_EDIT_KEY_TEXT && (std::string(pkey->m_strText.c_str()) == "v" || std::string(pkey->m_strText.c_str()) == "V");

      if (ekey == ::user::e_key_v || bTextV)
      {

         pkey->m_lresult = 1;

         // The clipboard is read at once on this thread: its questions are short and cached.
         if (bEnabled)
         {

            clipboard_paste();

         }

         return true;

      }

      switch (ekey)
      {
      case ::user::e_key_c:
         pkey->m_lresult = 1;
         clipboard_copy();
         return true;
      case ::user::e_key_x:
         pkey->m_lresult = 1;
         clipboard_cut(plain_edit_key_context(::user::e_source_user));
         return true;
      case ::user::e_key_s:
         return true;
      case ::user::e_key_a:
         set_selection(0, get_text_length(), plain_edit_key_context(::user::e_source_sync));
         return true;
      case ::user::e_key_z:
         if (!bEnabled)
         {
            return false;
         }
         if (is_pressed(::user::e_key_shift))
         {
            edit_redo();
         }
         else
         {
            edit_undo();
         }
         return true;
      case ::user::e_key_y:
         if (bEnabled)
         {
            edit_redo();
         }
         return true;
      case ::user::e_key_home:
      case ::user::e_key_end:
         return false;
      default:
         // Control with any other key is no shortcut.
         return true;
      }

   }


   void plain_edit::key_second_stage(::message::key * pkey)
   {

      ::user::interaction_lock lock(this);

      const auto ekey = pkey->m_ekey;

      const bool bControl = is_pressed(::user::e_key_control);

      const bool bShift = is_pressed(::user::e_key_shift);

      const bool bEnabled = (m_eflag & ::user::e_flag_enabled) != 0;

      const bool bComposing = is_text_composition_active();

      switch (ekey)
      {
      case ::user::e_key_back:
         trace_information_format("plain_edit::on_message_character (key_back)");
         // The text composed so far stays; Backspace then deletes as usual.
         if (bComposing)
         {
            clear_text_composition();
         }
         if (bEnabled && !m_bReadOnly)
         {
            _001DeleteSel(true, plain_edit_key_context(::user::e_source_user));
         }
         break;
      case ::user::e_key_delete:
         if (!bComposing && bEnabled)
         {
            _001DeleteSel(false, plain_edit_key_context(::user::e_source_user));
         }
         return;
      case ::user::e_key_right:
      case ::user::e_key_left:
         if (bComposing)
         {
            return;
         }
         stamp_time_now();
         move_caret_by_character(ekey == ::user::e_key_right, bShift);
         break;
      case ::user::e_key_home:
      case ::user::e_key_end:
      {
         if (bComposing)
         {
            return;
         }
         const bool bHome = ekey == ::user::e_key_home;
         auto pedit = this;
         queue_edit_call([pedit, bHome, bControl, bShift](::pointer < ::draw2d::graphics > & pgraphics)
         {
            pedit->home_end_step(pgraphics, bHome, bControl, bShift);
         });
         break;
      }
      case ::user::e_key_up:
      case ::user::e_key_down:
      case ::user::e_key_prior:
      case ::user::e_key_next:
      {
         if (bComposing)
         {
            return;
         }
         const bool bPage = ekey == ::user::e_key_prior || ekey == ::user::e_key_next;
         const bool bDown = ekey == ::user::e_key_down || ekey == ::user::e_key_next;
         auto pedit = this;
         queue_edit_call([pedit, bPage, bDown, bShift](::pointer < ::draw2d::graphics > & pgraphics)
         {
            pedit->vertical_step(pgraphics, bPage, bDown, bShift);
         });
         // A run of vertical moves keeps the x where it began: no column is remembered.
         queue_redraw();
         return;
      }
      case ::user::e_key_return:
         // A disabled control takes no line break, as it takes no typed character.
         if (m_bMultiLine && (m_eflag & ::user::e_flag_enabled) != 0)
         {
            insert_text("\n", true, plain_edit_key_context(::user::e_source_user));
         }
         break;
      default:
         break;
      }

      auto pedit = this;

      queue_edit_call([pedit](::pointer < ::draw2d::graphics > & pgraphics)
      {

         pedit->remember_column_step(pgraphics);

      });

      queue_redraw();

   }


   void plain_edit::move_caret_by_character(bool bRight, bool bShift)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return;

      }

      // A selection set past either end moves from that end, not from where no text is.
      clamp_selection_into_text();

      auto & iSelBeg = m_ptree->m_iSelBeg;

      auto & iSelEnd = m_ptree->m_iSelEnd;

      // Without Shift a selection only collapses, to the end the key points to.
      if (!bShift && iSelBeg != iSelEnd)
      {

         iSelBeg = iSelEnd = bRight ? std::max(iSelBeg, iSelEnd) : std::min(iSelBeg, iSelEnd);

         return;

      }

      if (bRight && iSelEnd < get_text_length())
      {

         auto str = read_bytes(iSelEnd, iSelEnd + 32);

         iSelEnd += str.rfind("\r\n", 0) == 0 ? 2 : ::user::plain_edit_next_character_length(str.data(), (long long) str.size());

      }
      else if (!bRight && iSelEnd > 0)
      {

         auto iFrom = std::max < long long >(0, iSelEnd - 32);

         auto str = read_bytes(iFrom, iSelEnd);

         const bool bCrLf = str.size() >= 2 && str.compare(str.size() - 2, 2, "\r\n") == 0;

         iSelEnd -= bCrLf ? 2 : ::user::plain_edit_previous_character_length(str.data(), str.data() + str.size());

      }
      else
      {

         if (!bShift)
         {

            iSelBeg = iSelEnd;

         }

         return;

      }

      if (!bShift)
      {

         iSelBeg = iSelEnd;

      }

      // The new caret is the user's: the text-input service hears of it.
      on_selection_changed(plain_edit_key_context(::user::e_source_user));

   }


   void plain_edit::home_end_step(::pointer < ::draw2d::graphics > & pgraphics, bool bHome, bool bControl, bool bShift)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return;

      }

      stamp_time_now();

      const long long iLastLine = std::max < long long >(get_line_count() - 1, 0);

      if (bControl)
      {

         m_ptree->m_iSelEnd = bHome ? 0 : get_line_column_index(pgraphics, iLastLine, -1);

         ensure_line_visible(pgraphics, bHome ? 0 : iLastLine);

      }
      else
      {

         m_ptree->m_iSelEnd = get_line_column_index(pgraphics, get_index_line(m_ptree->m_iSelEnd), bHome ? 0 : -1);

      }

      m_ptree->m_iSelEnd = std::max < long long >(m_ptree->m_iSelEnd, 0);

      if (!bShift)
      {

         m_ptree->m_iSelBeg = m_ptree->m_iSelEnd;

      }

      ensure_caret_visible_and_keep_column(pgraphics);

   }


   long long plain_edit::get_line_x_index(::pointer < ::draw2d::graphics > & pgraphics, long long iLine, double x)
   {

      ::user::interaction_lock lock(this);

      if (iLine < 0 || iLine >= get_line_count())
      {

         return -1;

      }

      const std::string strLine(get_line_text(iLine).c_str());

      const long long iStart = m_iaLineStart[(size_t) iLine];

      const double xLeft = edit_client_rectangle().left;

      long long iColumn = 0;

      while (iColumn < (long long) strLine.size())
      {

         const long long iLength = std::max < long long >(1, ::user::plain_edit_next_character_length(strLine.data() + iColumn, (long long) strLine.size() - iColumn));

         const double x0 = xLeft + get_line_prefix_x(pgraphics, iLine, iColumn);

         const double x1 = xLeft + get_line_prefix_x(pgraphics, iLine, iColumn + iLength);

         // The first three quarters of a character put the caret before it.
         if (x < x0 + (x1 - x0) * 0.75)
         {

            return iStart + iColumn;

         }

         iColumn += iLength;

      }

      return iStart + (long long) strLine.size();

   }


   void plain_edit::vertical_step(::pointer < ::draw2d::graphics > & pgraphics, bool bPage, bool bDown, bool bShift)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return;

      }

      stamp_time_now();

      double xCaret = 0.0;

      get_index_x(pgraphics, m_ptree->m_iSelEnd, xCaret);

      const long long iLastLine = std::max < long long >(get_line_count() - 1, 0);

      long long iStep = 1;

      if (bPage)
      {

         const auto rectangle = edit_client_rectangle();

         iStep = m_dLineHeight > 0.0 ? (long long) ((double) (rectangle.bottom - rectangle.top) / m_dLineHeight) : 1;

      }

      const long long iLine = std::clamp < long long >(get_index_line(m_ptree->m_iSelEnd) + (bDown ? iStep : -iStep), 0, iLastLine);

      const int iColumnX = m_iColumnX >= 0 ? m_iColumnX : (int) xCaret;

      const long long iCaret = get_line_x_index(pgraphics, iLine, iColumnX);

      if (iCaret >= 0)
      {

         m_ptree->m_iSelEnd = iCaret;

      }

      if (!bShift)
      {

         m_ptree->m_iSelBeg = m_ptree->m_iSelEnd;

      }

      ensure_line_visible(pgraphics, iLine);

      ensure_caret_visible_and_keep_column(pgraphics);

      // Scrolling to the caret records its x; the run goes on from the x it began with.
      m_iColumnX = iColumnX;

   }


   void plain_edit::remember_column_step(::pointer < ::draw2d::graphics > & pgraphics)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return;

      }

      double x = 0.0;

      const long long iColumn = get_index_x(pgraphics, m_ptree->m_iSelEnd, x);

      if (iColumn == m_iCaretColumn)
      {

         return;

      }

      m_iCaretColumn = iColumn;

      m_iColumnX = (int) x;

   }


} // namespace user
