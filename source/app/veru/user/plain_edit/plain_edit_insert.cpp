#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_text_command.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/channel/channel.h"
#include "veru/draw2d/graphics.h"
#include "veru/file/edit_file.h"
#include "veru/file/edit_item.h"
#include "veru/message/key.h"
#include "veru/message/message_kind.h"
#include "veru/unicode/code_point.h"

#include <string>


namespace user
{


   namespace
   {


      // The key code of a character message: its text is the typed character.
      constexpr long long PLAIN_EDIT_KEY_GIVEN_BY_TEXT = 1;


      // Single-line controls keep no line break; a multi-line control turns lone CRs into
      // CR LF.
      std::string plain_edit_line_breaks_for(const std::string & strText, bool bMultiLine)
      {

         std::string str;

         if (!bMultiLine)
         {

            for (char ch : strText)
            {

               if (ch != '\n' && ch != '\r')
               {

                  str.push_back(ch);

               }

            }

            return str;

         }

         if (strText.find('\r') == std::string::npos || strText.find('\n') != std::string::npos)
         {

            return strText;

         }

         for (char ch : strText)
         {

            str.push_back(ch);

            if (ch == '\r')
            {

               str.push_back('\n');

            }

         }

         return str;

      }


   } // namespace


   bool plain_edit::on_message_character(unsigned int uCharacter)
   {

      // Half of a UTF-16 pair is no character: its bytes would be no UTF-8.
      if (uCharacter >= 0xD800 && uCharacter <= 0xDFFF)
      {

         return false;

      }

      char sz[8] = {};

      if (unicode_char_to_utf8(sz, uCharacter) <= 0)
      {

         return false;

      }

      auto pmessage = create_message(::e_message_char, uCharacter, 0, ::e_message_kind_key);

      auto pkey = dynamic_cast < ::message::key * >(pmessage.m_p);

      if (!pkey)
      {

         return false;

      }

      pkey->m_ekey = (::user::enum_key) PLAIN_EDIT_KEY_GIVEN_BY_TEXT;

      pkey->m_strText = sz;

      message_handler(pkey);

      return true;

   }


   void plain_edit::on_message_char(::message::message * pmessage)
   {

      trace_information_format("plain_edit::on_message_char (1)");

      if (m_bReadOnly)
      {

         return;

      }

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (!pkey || (long long) pkey->m_ekey != PLAIN_EDIT_KEY_GIVEN_BY_TEXT)
      {

         return;

      }

      // Backspace is a key of its own.
      if (std::string(pkey->m_strText.c_str()) == "\x08")
      {

         return;

      }

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::user::e_source_user;

      insert_text(pkey->m_strText, false, actioncontext);

      pkey->m_lresult = 1;

      // Taken: the window must not hand the same character on again.
      pkey->m_bHandled = true;

   }


   void plain_edit::insert_text(const ::string & strText, bool bNewStep, const ::action_context & actioncontext)
   {

      // What the user types, pastes or composes never edits a read-only control; the
      // program's own insertions still do.
      if (m_bReadOnly && (actioncontext.m_uFlags & ::user::e_source_user))
      {

         return;

      }

      auto pedit = this;

      ::string str(strText);

      ::action_context actioncontextCopy(actioncontext);

      actioncontextCopy.m_uFlags = actioncontext.m_uFlags;

      queue_edit_call([pedit, str, bNewStep, actioncontextCopy](::pointer < ::draw2d::graphics > & pgraphics)
      {

         pedit->stamp_time_now();

         pedit->_insert_text(pgraphics, str, bNewStep);

         if (pedit->is_text_composition_active() && !pedit->m_pitemComposing)
         {

            pedit->m_pitemComposing = pedit->m_pinsertCurrent;

         }

         pedit->on_after_change_text(pgraphics, actioncontextCopy);

      });

      queue_redraw();

   }


   void plain_edit::_insert_text(::pointer < ::draw2d::graphics > & pgraphics, const ::string & strText, bool bNewStep)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptree->m_peditfile)
      {

         return;

      }

      auto peditfile = m_ptree->m_peditfile;

      // The text itself never reaches a trace: it may be a password or other secret.
      if (!m_bPassword)
      {

         trace_information_format("insert_text: %lld bytes", (long long) strText.length());

      }

      on_before_change_text();

      // Only a text with a data address needs the control's text to choose its keys.
      const bool bDataAddress = std::string(strText.c_str()).find("data:") != std::string::npos;

      const std::string strText0 = plain_edit_line_breaks_for(pack_data_payloads(strText, bDataAddress ? read_bytes(0, -1) : std::string()).c_str(), m_bMultiLine);

      const auto iLength = (long long) strText0.size();

      // A selection set from outside may lie past either end: the text goes in at that end.
      clamp_selection_into_text();

      long long iBeg = m_ptree->m_iSelBeg;

      long long iEnd = m_ptree->m_iSelEnd;

      if (iBeg >= 0 && iEnd >= 0 && iEnd < iBeg)
      {

         std::swap(iBeg, iEnd);

      }

      long long iLine = get_index_line(iBeg);

      long long iLastLine = -1;

      const bool bBreak = strText0.find_first_of("\r\n") != std::string::npos;

      auto pcommandRun = dynamic_cast < ::user::plain_text_set_sel_command * >(m_pcommandCurrent.m_p);

      const bool bAppend = !bNewStep && !bBreak && iBeg == iEnd && iBeg >= 0 && m_pinsertCurrent && pcommandRun
         && (long long) (m_pinsertCurrent->m_iPosition + m_pinsertCurrent->m_memory.size()) == iBeg
         && peditfile->is_modified();

      if (bAppend)
      {

         peditfile->append_insert_data(m_pinsertCurrent, ::block(strText0.data(), (memsize) iLength));

         if (iLine >= 0 && iLine < (long long) m_iaLineLength.size())
         {

            m_iaLineLength[(size_t) iLine] += iLength;

         }

         m_ptree->m_iSelEnd += iLength;

         m_ptree->m_iSelBeg = m_ptree->m_iSelEnd;

         pcommandRun->m_iSelBeg = m_ptree->m_iSelEnd;

         pcommandRun->m_iSelEnd = m_ptree->m_iSelEnd;

         iLastLine = iLine;

      }
      else
      {

         auto pcommand = ::pointer < ::user::plain_text_set_sel_command >::adopt(new ::user::plain_text_set_sel_command());

         pcommand->m_iPreviousSelBeg = m_ptree->m_iSelBeg;

         pcommand->m_iPreviousSelEnd = m_ptree->m_iSelEnd;

         begin_command_group();

         begin_command_group();

         long long iDeletedBeg = iBeg;

         long long iDeletedEnd = iEnd;

         if (iBeg != iEnd && _delete_selection(pgraphics, iDeletedBeg, iDeletedEnd, false))
         {

            end_command_group();

            iBeg = iDeletedBeg;

         }
         else
         {

            cancel_command_group();

         }

         iEnd = iBeg;

         iLine = get_index_line(iBeg);

         peditfile->begin_group();

         on_lines_inserted(pgraphics, strText0.data(), strText0.data() + iLength, iBeg, iLine, iLastLine);

         peditfile->seek((memsize) iBeg);

         iEnd = iBeg + iLength;

         m_pinsertCurrent = peditfile->insert(strText0.data(), (memsize) iLength);

         peditfile->end_group();

         pcommand->m_iSelBeg = iEnd;

         pcommand->m_iSelEnd = iEnd;

         m_ptree->m_iSelBeg = iEnd;

         m_ptree->m_iSelEnd = iEnd;

         m_pcommandCurrent = pcommand;

         begin_command_group();

         record_command(::pointer < ::user::plain_text_file_command >::adopt(new ::user::plain_text_file_command()));

         record_command(pcommand);

         end_command_group();

         end_command_group();

      }

      update_line_starts(iLine, -1);

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::user::e_source_sync;

      on_selection_changed(actioncontext);

      trace_information_format("insert tree->iSelBeg=%lld,iSelEnd=%lld", m_ptree->m_iSelBeg, m_ptree->m_iSelEnd);

      trace_information_format("insert edit file size=%lld", (long long) peditfile->m_iSize);

      layout_lines(pgraphics, iLine, iLastLine);

      m_iCaretColumn = get_index_column(m_ptree->m_iSelEnd);

      double x = 0.0;

      get_index_x(pgraphics, m_ptree->m_iSelEnd, x);

      m_iColumnX = (int) x;

      ensure_line_visible(pgraphics, m_bMultiLine && iLine >= 0 ? iLine + 1 : 0);

      ensure_caret_visible_and_keep_column(pgraphics);

   }


} // namespace user
