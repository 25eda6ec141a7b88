#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/draw2d/graphics.h"
#include "veru/file/edit_file.h"
#include "veru/file/memory_file.h"
#include "veru/handler/topic.h"
#include "veru/payload/payload.h"
#include "veru/platform/system.h"
#include "veru/platform/text_input_service.h"

#include <algorithm>
#include <cstring>


namespace user
{


   namespace
   {


      constexpr long long PLAIN_EDIT_TOPIC_DATA_UPDATED = 0x100025;
      constexpr long long PLAIN_EDIT_TOPIC_TEXT_CHANGED = 0x100015;


      bool plain_edit_is_base64(char ch)
      {

         return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '+' || ch == '/' || ch == '=';

      }


   } // namespace


   ::string plain_edit::substitute_text(const ::string & strText)
   {

      m_mapTextSubstitution.clear();

      return pack_data_payloads(strText, {});

   }


   ::string plain_edit::pack_data_payloads(const ::string & strText, const std::string & strAround)
   {

      std::string str(strText.c_str());

      const std::string strOriginal(str);

      long long iKey = (long long) m_mapTextSubstitution.size();

      // A key must stand for its payload alone: never one the map holds, nor a text the
      // user wrote, here or elsewhere in the control.
      auto next_key = [&]()
      {

         ::string strKey;

         do
         {

            strKey.format("%%pack%lld%%", ++iKey);

         } while (m_mapTextSubstitution.count(strKey) > 0 || strOriginal.find(strKey.c_str()) != std::string::npos || strAround.find(strKey.c_str()) != std::string::npos);

         return strKey;

      };

      for (size_t i = str.find("data:"); i != std::string::npos; i = str.find("data:", i + 1))
      {

         auto iMarker = str.find(";base64,", i);

         if (iMarker == std::string::npos)
         {

            break;

         }

         // Only a media type may stand between "data:" and the marker.
         if (str.find_first_of(" \t\r\n\"'<>", i) < iMarker)
         {

            continue;

         }

         auto iPayload = iMarker + 8;

         auto iPayloadEnd = iPayload;

         while (iPayloadEnd < str.size() && plain_edit_is_base64(str[iPayloadEnd]))
         {

            iPayloadEnd++;

         }

         if (iPayloadEnd == iPayload)
         {

            continue;

         }

         auto strKey = next_key();

         m_mapTextSubstitution[strKey] = ::string(str.data() + iPayload, (long long) (iPayloadEnd - iPayload));

         str.replace(iPayload, iPayloadEnd - iPayload, strKey.c_str());

         i = iPayload;

      }

      return str.c_str();

   }


   void plain_edit::start_new_baseline(::pointer < ::file::file > pfile)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return;

      }

      if (pfile)
      {

         m_ptree->m_pfile = pfile;

      }

      m_ptree->reset_history();

      m_ptreeitemCurrent = m_ptree.m_p;

      m_pinsertCurrent.release();

      // A composition open in the old text would go on resizing an item of the history just dropped.
      m_pitemComposing.release();

      m_pcommandCurrent.release();

   }


   void plain_edit::start_new_baseline(const ::string & strText)
   {

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      // A text whose first byte is NUL empties the control.
      auto iSize = (memsize) strlen(strText.c_str());

      if (iSize > 0)
      {

         pfile->write(strText.c_str(), iSize);

      }

      pfile->seek_to_begin();

      start_new_baseline(::pointer < ::file::file >(pfile));

   }


   void plain_edit::set_text(const ::string & strText, const ::action_context & actioncontext)
   {

      replace_whole_text(strText, nullptr, actioncontext);

   }


   void plain_edit::set_text_and_selection(const ::string & strText, long long iSelBeg, long long iSelEnd, const ::action_context & actioncontext)
   {

      const long long iaSelection[] = { iSelBeg, iSelEnd };

      replace_whole_text(strText, iaSelection, actioncontext);

   }


   void plain_edit::replace_whole_text(const ::string & strText, const long long * piSelection, const ::action_context & actioncontext)
   {

      ::string strCopy(strText);

      {

         ::user::interaction_lock lock(this);

         if (m_bSubstituteText)
         {

            strCopy = substitute_text(strCopy);

         }

         if (!m_ptree)
         {

            return;

         }

         // A whole new text is a new baseline: a later undo must not step into it.
         start_new_baseline(strCopy);

         if (piSelection)
         {

            m_ptree->m_iSelBeg = piSelection[0];

            m_ptree->m_iSelEnd = piSelection[1];

            m_bEnsureVisibleCaret = true;

         }

      }

      auto pedit = this;

      ::action_context actioncontextCopy(actioncontext);

      actioncontextCopy.m_uFlags = actioncontext.m_uFlags;

      queue_edit_call([pedit, actioncontextCopy](::pointer < ::draw2d::graphics > & pgraphics)
      {

         pedit->on_update_text(pgraphics, actioncontextCopy);

      });

      queue_redraw();

   }


   void plain_edit::set_edit_file(::file::file * pfile)
   {

      if (!m_ptree || !pfile)
      {

         return;

      }

      start_new_baseline(::pointer < ::file::file >(pfile));

      auto pedit = this;

      queue_edit_call([pedit](::pointer < ::draw2d::graphics > & pgraphics)
      {

         pedit->split_lines();

         ::action_context actioncontext;

         actioncontext.m_uFlags = ::user::e_source_initialize;

         pedit->on_update_text(pgraphics, actioncontext);

      });

      set_need_layout(true);

      queue_redraw();

   }


   bool plain_edit::replace_selection(const ::string & strText, bool & bRemovedLineBreak, long long & iLine)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptree->m_peditfile)
      {

         return false;

      }

      auto iPreviousBeg = m_ptree->m_iSelBeg;

      auto iPreviousEnd = m_ptree->m_iSelEnd;

      auto b = iPreviousBeg;

      auto e = iPreviousEnd;

      auto n = get_text_length();

      if (b < 0)
      {

         b = n;

      }
      else
      {

         if (e >= 0 && e < b)
         {

            std::swap(b, e);

         }

         b = std::min(b, n);

      }

      if (e < 0 || e > n)
      {

         e = n;

      }

      if (e < b)
      {

         return false;

      }

      on_before_change_text();

      auto pcommand = ::pointer < ::user::plain_text_set_sel_command >::adopt(new ::user::plain_text_set_sel_command());

      pcommand->m_iPreviousSelBeg = iPreviousBeg;

      pcommand->m_iPreviousSelEnd = iPreviousEnd;

      auto strRemoved = read_bytes(b, e);

      bRemovedLineBreak = strRemoved.find_first_of("\r\n") != std::string::npos;

      if (!bRemovedLineBreak)
      {

         iLine = get_index_line(b);

      }

      auto peditfile = m_ptree->m_peditfile;

      // One edit-file step for the deletion and the insertion, so that one file command
      // undoes both and the deleted text comes back.
      peditfile->begin_group();

      peditfile->seek((memsize) b);

      if (e > b)
      {

         peditfile->remove((memsize) (e - b));

      }

      auto iInsert = (memsize) strlen(strText.c_str());

      if (iInsert > 0)
      {

         peditfile->seek((memsize) b);

         peditfile->insert(strText.c_str(), iInsert);

      }

      peditfile->end_group();

      m_pinsertCurrent.release();

      m_ptree->m_iSelEnd = b;

      m_ptree->m_iSelBeg = b;

      pcommand->m_iSelBeg = b;

      pcommand->m_iSelEnd = b;

      begin_command_group();

      record_command(pcommand);

      record_command(::pointer < ::user::plain_text_file_command >::adopt(new ::user::plain_text_file_command()));

      end_command_group();

      return true;

   }


   void plain_edit::paste_text(const ::string & strText)
   {

      // Behind edits still queued the paste waits its turn, laid out by the frame: replaced
      // now, the text would move under them (see edit_undo).
      if (has_queued_edit_calls())
      {

         auto pedit = this;

         ::string str(strText);

         queue_edit_call([pedit, str](::pointer < ::draw2d::graphics > & pgraphics)
         {

            bool bRemovedLineBreak = true;

            long long iLine = -1;

            if (pedit->replace_selection(str, bRemovedLineBreak, iLine))
            {

               pedit->update_from_line(pgraphics, bRemovedLineBreak, iLine);

            }

         });

         queue_redraw();

         return;

      }

      bool bRemovedLineBreak = true;

      long long iLine = -1;

      if (!replace_selection(strText, bRemovedLineBreak, iLine))
      {

         return;

      }

      ::pointer < ::draw2d::graphics > pgraphics;

      create_draw2d_graphics(pgraphics);

      // A context of its own measures only once it has a surface.
      pgraphics->create_memory_graphics();

      update_from_line(pgraphics, bRemovedLineBreak, iLine);

   }


   void plain_edit::update_from_line(::pointer < ::draw2d::graphics > & pgraphics, bool bFull, long long iLine)
   {

      if (bFull || (!m_bMultiLine && iLine >= 0))
      {

         on_update_text(pgraphics, {});

         return;

      }

      if (iLine < 0)
      {

         return;

      }

      {

         ::user::interaction_lock lock(this);

         clamp_selection_into_text();

         measure_line(iLine);

         m_dLayoutScrollY = -1.0;

         m_bNeedLayout = false;

         on_layout(pgraphics, iLine);

      }

      ::action_context actioncontext;

      on_layout_lines(pgraphics);

      on_after_change_text(pgraphics, actioncontext);

   }


   ::payload plain_edit::get_text_payload()
   {

      return ::payload(get_text());

   }


   void plain_edit::clamp_selection_into_text()
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return;

      }

      auto n = get_text_length();

      m_ptree->m_iSelBeg = std::clamp < long long >(m_ptree->m_iSelBeg, 0, n);

      m_ptree->m_iSelEnd = std::clamp < long long >(m_ptree->m_iSelEnd, 0, n);

   }


   void plain_edit::on_update_text(::pointer < ::draw2d::graphics > & pgraphics, const ::action_context & actioncontext)
   {

      {

         ::user::interaction_lock lock(this);

         clamp_selection_into_text();

         m_dLayoutScrollY = -1.0;

      }

      try
      {

         on_layout_lines(pgraphics);

         defer_ensure_caret_visible(pgraphics);

      }
      catch (...)
      {

      }

      try
      {

         on_after_change_text(pgraphics, actioncontext);

      }
      catch (...)
      {

      }

      try
      {

         auto ptextinputservice = get_text_input_service();

         if (!ptextinputservice)
         {

            return;

         }

         ptextinputservice->set_text(get_text());

         long long iBeg = 0;

         long long iEnd = 0;

         get_selection(iBeg, iEnd);

         ptextinputservice->set_selection(iBeg, iEnd);

      }
      catch (...)
      {

      }

   }


   void plain_edit::on_after_change_text(::pointer < ::draw2d::graphics > &, const ::action_context & actioncontext)
   {

      if (m_functionOnAfterChangeText.is_set())
      {

         m_functionOnAfterChangeText(this, actioncontext);

      }

      if (auto ptextinputservice = get_text_input_service())
      {

         ptextinputservice->set_text(get_text());

      }

      if (m_particleaListener.is_empty())
      {

         return;

      }

      auto ptopic = create_topic(::atom(1, PLAIN_EDIT_TOPIC_TEXT_CHANGED));

      ptopic->m_pparticleElement = this;

      ptopic->m_actioncontext = actioncontext;

      deliver_topic(ptopic, nullptr);

   }


   ::platform::text_input_service * plain_edit::get_text_input_service()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->get_text_input_service() : nullptr;

   }


   void plain_edit::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      if (ptopic && ptopic->m_atom.is_integer() && handle_update_topic(ptopic->m_atom.m_iId))
      {

         return;

      }

      ::user::interaction::handle_topic(ptopic, phandlercontext);

   }


   bool plain_edit::handle_update_topic(long long iTopic)
   {

      if (iTopic != PLAIN_EDIT_TOPIC_DATA_UPDATED)
      {

         return false;

      }

      auto pedit = this;

      queue_edit_call([pedit](::pointer < ::draw2d::graphics > & pgraphics)
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = ::user::e_source_sync;

         pedit->on_update_text(pgraphics, actioncontext);

         pedit->m_bNeedLayout = false;

         pedit->on_layout(pgraphics, -1);

      });

      // As after a redo: the update must not wait for an unrelated frame.
      queue_redraw();

      return true;

   }


   void plain_edit::queue_selection_synchronization()
   {

      auto pedit = this;

      queue_edit_call([pedit](::pointer < ::draw2d::graphics > &)
      {

         auto ptextinputservice = pedit->get_text_input_service();

         if (!ptextinputservice)
         {

            return;

         }

         long long iBeg = 0;

         long long iEnd = 0;

         long long iComposeBeg = 0;

         long long iComposeEnd = 0;

         pedit->get_selection_and_composition(iBeg, iEnd, iComposeBeg, iComposeEnd);

         ptextinputservice->set_selection_and_composition(iBeg, iEnd, iComposeBeg, iComposeEnd);

      });

      queue_redraw();

   }


} // namespace user
