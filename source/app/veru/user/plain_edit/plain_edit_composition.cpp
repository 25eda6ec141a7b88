#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_edit_character.h"
#include "veru/user/plain_edit/plain_text_command.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/draw2d/graphics.h"
#include "veru/file/edit_file.h"
#include "veru/file/edit_item.h"

#include <string>


namespace user
{


   namespace
   {


      bool plain_edit_has_line_break(const std::string & str)
      {

         return str.find_first_of("\r\n") != std::string::npos;

      }


      ::action_context plain_edit_composition_context(unsigned long long uSource)
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = uSource;

         return actioncontext;

      }


   } // namespace


   bool plain_edit::accepts_text_input()
   {

      return is_enabled_in_tree();

   }


   int plain_edit::text_input_kind()
   {

      return 4;

   }


   long long plain_edit::replace_composing_text(const ::string & strText)
   {

      if (!m_pitemComposing || !m_ptree || !m_ptree->m_peditfile)
      {

         return -1;

      }

      m_ptree->m_peditfile->set_insert_data(m_pitemComposing, ::block(strText.c_str(), (memsize) strText.length()));

      return (long long) (m_pitemComposing->m_iPosition + m_pitemComposing->m_memory.size());

   }


   void plain_edit::on_text_composition(const ::string & strText)
   {

      // A read-only control takes no composed text, not even into an open composition.
      if (m_bReadOnly)
      {

         return;

      }

      long long iPosition = -1;

      {

         ::user::interaction_lock lock(this);

         if (m_pitemComposing && !plain_edit_has_line_break(strText.c_str()))
         {

            iPosition = replace_composing_text(strText);

         }

      }

      if (iPosition < 0)
      {

         insert_text(strText, true, plain_edit_composition_context(::user::e_source_user));

         return;

      }

      auto pedit = this;

      queue_edit_call([pedit, iPosition](::pointer < ::draw2d::graphics > & pgraphics)
      {

         pedit->composition_caret_step(pgraphics, iPosition);

      });

      queue_redraw();

      // The composed text itself never reaches a trace.
      trace_information_format("plain_edit::on_text_composition: %lld bytes composed", (long long) strText.length());

   }


   void plain_edit::on_text_commit(const ::string & strText)
   {

      ::user::interaction_lock lock(this);

      if (m_bReadOnly || !m_pitemComposing || plain_edit_has_line_break(strText.c_str()))
      {

         return;

      }

      const auto iPosition = replace_composing_text(strText);

      auto pedit = this;

      queue_edit_call([pedit, iPosition](::pointer < ::draw2d::graphics > & pgraphics)
      {

         pedit->composition_caret_step(pgraphics, iPosition);

      });

      queue_redraw();

      trace_information_format("plain_edit::on_text_commit: %lld bytes committed", (long long) strText.length());

      m_pitemComposing.release();

   }


   void plain_edit::composition_caret_step(::pointer < ::draw2d::graphics > & pgraphics, long long iPosition)
   {

      long long iLine = -1;

      {

         ::user::interaction_lock lock(this);

         if (!m_ptree)
         {

            return;

         }

         iLine = get_index_line(iPosition);

         m_ptree->m_iSelEnd = iPosition;

         m_ptree->m_iSelBeg = iPosition;

         if (auto pcommand = dynamic_cast < ::user::plain_text_set_sel_command * >(m_pcommandCurrent.m_p))
         {

            pcommand->m_iSelBeg = iPosition;

            pcommand->m_iSelEnd = iPosition;

         }

      }

      update_from_line(pgraphics, false, iLine);

      if (iLine < 0)
      {

         iLine = get_index_line(m_ptree->m_iSelEnd);

         if (iLine < 0)
         {

            return;

         }

      }

      ensure_line_visible(pgraphics, iLine + 1);

   }


   void plain_edit::clear_text_composition()
   {

      {

         ::user::interaction_lock lock(this);

         m_pitemComposing.release();

      }

      queue_redraw();

   }


   void plain_edit::on_text_composition_done()
   {

      clear_text_composition();

   }


   void plain_edit::cancel_text_composition()
   {

      {

         ::user::interaction_lock lock(this);

         m_pitemComposing.release();

      }

      // Taken once under its lock: the control's own thread may replace or drop it meanwhile.
      auto pclient = get_text_composition_client();

      if (pclient)
      {

         pclient->cancel_text_composition();

      }

   }


   ::string plain_edit::get_composing_text()
   {

      ::user::interaction_lock lock(this);

      if (!m_pitemComposing)
      {

         return {};

      }

      return ::string((const char *) m_pitemComposing->m_memory.data(), (long long) m_pitemComposing->m_memory.size());

   }


   bool plain_edit::InputConnectionBeginBatchEdit()
   {

      ::user::interaction_lock lock(this);

      m_iBatchEditNesting++;

      return true;

   }


   bool plain_edit::InputConnectionEndBatchEdit()
   {

      ::user::interaction_lock lock(this);

      if (m_iBatchEditNesting == 0)
      {

         return true;

      }

      m_iBatchEditNesting--;

      if (m_iBatchEditNesting == 0)
      {

         queue_selection_synchronization();

      }

      return true;

   }


   bool plain_edit::InputConnectionCommitText(const ::string & strText, long long iNewCursorPosition, bool b)
   {

      InputConnectionSetComposingText(strText, iNewCursorPosition, b);

      InputConnectionFinishComposingText(b);

      return true;

   }


   bool plain_edit::InputConnectionSetComposingText(const ::string & strText, long long iNewCursorPosition, bool)
   {

      if (m_bReadOnly)
      {

         return true;

      }

      auto pedit = this;

      ::string str(strText);

      queue_edit_call([pedit, str, iNewCursorPosition](::pointer < ::draw2d::graphics > & pgraphics)
      {

         pedit->set_composing_step(pgraphics, str, iNewCursorPosition);

      });

      return true;

   }


   void plain_edit::set_composing_step(::pointer < ::draw2d::graphics > & pgraphics, const ::string & strText, long long iNewCursorPosition)
   {

      if (m_bReadOnly || !m_ptree)
      {

         return;

      }

      set_text_composition_active(true);

      const std::string strComposition(strText.c_str());

      const bool bBreak = plain_edit_has_line_break(strComposition);

      bool bInPlace = false;

      if (!m_pitemComposing || bBreak)
      {

         // A new composition never takes over the typing run before it: replacing the
         // composition would replace the typed text too.
         _insert_text(pgraphics, strText, !m_pitemComposing);

         if (!m_pitemComposing)
         {

            m_pitemComposing = m_pinsertCurrent;

         }

      }
      else
      {

         ::user::interaction_lock lock(this);

         const auto iEnd = replace_composing_text(strText);

         m_ptree->m_iSelBeg = iEnd;

         m_ptree->m_iSelEnd = iEnd;

         bInPlace = true;

      }

      long long iCaret = m_ptree->m_iSelEnd;

      if (iNewCursorPosition > 1)
      {

         const auto strAfter = read_bytes(iCaret, -1);

         iCaret += plain_edit_utf16_units_to_bytes(strAfter, iNewCursorPosition - 1);

      }

      if (bInPlace)
      {

         long long iLine = get_index_line(iCaret);

         update_from_line(pgraphics, false, iLine);

         if (iLine < 0)
         {

            iLine = get_index_line(m_ptree->m_iSelEnd);

         }

         if (iLine >= 0)
         {

            ensure_line_visible(pgraphics, iLine + 1);

         }

      }

      if (iCaret >= 0)
      {

         set_selection(iCaret, iCaret, plain_edit_composition_context(::user::e_source_sync));

      }

      ensure_caret_visible_and_keep_column(pgraphics);

   }


   bool plain_edit::InputConnectionSetComposingRegion(long long iStart, long long iEnd, bool)
   {

      if (m_bReadOnly)
      {

         return true;

      }

      auto pedit = this;

      queue_edit_call([pedit, iStart, iEnd](::pointer < ::draw2d::graphics > &)
      {

         pedit->set_composing_region_step(iStart, iEnd);

      });

      return true;

   }


   void plain_edit::set_composing_region_step(long long iStart, long long iEnd)
   {

      ::user::interaction_lock lock(this);

      if (m_bReadOnly || !m_ptree || !m_ptree->m_peditfile)
      {

         return;

      }

      auto peditfile = m_ptree->m_peditfile;

      peditfile->begin_group();

      m_pitemComposing.release();

      const auto strText = read_bytes(0, -1);

      if (iEnd < iStart)
      {

         std::swap(iStart, iEnd);

      }

      const auto iByteStart = plain_edit_utf16_units_to_bytes(strText, iStart);

      const auto iByteEnd = plain_edit_utf16_units_to_bytes(strText, iEnd);

      const auto strRegion = strText.substr((size_t) iByteStart, (size_t) (iByteEnd - iByteStart));

      peditfile->seek((memsize) iByteStart);

      peditfile->remove((memsize) strRegion.size());

      peditfile->seek((memsize) iByteStart);

      m_pinsertCurrent = peditfile->insert(strRegion.data(), (memsize) strRegion.size());

      m_pitemComposing = m_pinsertCurrent;

      peditfile->end_group();

      begin_command_group();

      record_command(::pointer < ::user::plain_text_file_command >::adopt(new ::user::plain_text_file_command()));

      end_command_group();

   }


   bool plain_edit::InputConnectionSetSelection(long long iStart, long long iEnd)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return true;

      }

      const auto strText = read_bytes(0, -1);

      auto pcommand = ::pointer < ::user::plain_text_set_sel_command >::adopt(new ::user::plain_text_set_sel_command());

      pcommand->m_iPreviousSelBeg = m_ptree->m_iSelBeg;

      pcommand->m_iPreviousSelEnd = m_ptree->m_iSelEnd;

      m_ptree->m_iSelBeg = plain_edit_utf16_units_to_bytes(strText, iStart);

      m_ptree->m_iSelEnd = plain_edit_utf16_units_to_bytes(strText, iEnd);

      pcommand->m_iSelBeg = m_ptree->m_iSelBeg;

      pcommand->m_iSelEnd = m_ptree->m_iSelEnd;

      m_pcommandCurrent = pcommand;

      begin_command_group();

      record_command(pcommand);

      end_command_group();

      return true;

   }


   bool plain_edit::InputConnectionFinishComposingText(bool)
   {

      auto pedit = this;

      queue_edit_call([pedit](::pointer < ::draw2d::graphics > &)
      {

         pedit->finish_composing_step();

      });

      return true;

   }


   void plain_edit::finish_composing_step()
   {

      ::user::interaction_lock lock(this);

      m_pitemComposing.release();

      set_text_composition_active(false);

      // The next typed character starts an undo step of its own.
      m_pinsertCurrent.release();

   }


   bool plain_edit::InputConnectionDeleteSurroundingText(long long iBefore, long long iAfter, bool)
   {

      auto pedit = this;

      queue_edit_call([pedit, iBefore, iAfter](::pointer < ::draw2d::graphics > & pgraphics)
      {

         pedit->delete_surrounding_text(pgraphics, iBefore, iAfter);

      });

      queue_redraw();

      return true;

   }


   void plain_edit::delete_surrounding_text(::pointer < ::draw2d::graphics > & pgraphics, long long iBefore, long long iAfter)
   {

      bool bBreak = false;

      long long iLine = -1;

      {

         ::user::interaction_lock lock(this);

         if (!m_bReadOnly && m_ptree && m_ptree->m_peditfile)
         {

            auto peditfile = m_ptree->m_peditfile;

            const auto strText = read_bytes(0, -1);

            const auto iLength = (long long) strText.size();

            auto record_deletion = [this]()
            {

               m_pinsertCurrent.release();

               // The composing item is resized in place: past a later deletion that would
               // resize the wrong bytes. The composition ends here, its text kept.
               m_pitemComposing.release();

               begin_command_group();

               record_command(::pointer < ::user::plain_text_file_command >::adopt(new ::user::plain_text_file_command()));

               end_command_group();

            };

            const long long iSelEnd = m_ptree->m_iSelEnd;

            if (iAfter > 0 && iSelEnd >= 0 && iSelEnd < iLength)
            {

               on_before_change_text();

               long long iWalk = iSelEnd;

               for (long long i = 0; i < iAfter && iWalk < iLength && strText[(size_t) iWalk] != '\0'; i++)
               {

                  iWalk += plain_edit_character_length(strText.data() + iWalk, iLength - iWalk);

               }

               const auto strDeleted = strText.substr((size_t) iSelEnd, (size_t) (iWalk - iSelEnd));

               bBreak = plain_edit_has_line_break(strDeleted);

               iLine = bBreak ? -1 : get_index_line(iSelEnd);

               peditfile->seek((memsize) iSelEnd);

               peditfile->remove((memsize) strDeleted.size());

               record_deletion();

            }

            const long long iSelBeg = m_ptree->m_iSelBeg;

            if (iBefore > 0 && iSelBeg > 0 && iSelBeg <= iLength)
            {

               on_before_change_text();

               long long iWalk = iSelBeg;

               for (long long i = 0; i < iBefore && iWalk > 0; i++)
               {

                  iWalk -= plain_edit_previous_code_point_length(strText.data(), strText.data() + iWalk);

               }

               const auto strDeleted = strText.substr((size_t) iWalk, (size_t) (iSelBeg - iWalk));

               bBreak = plain_edit_has_line_break(strDeleted);

               if (!bBreak)
               {

                  iLine = get_index_line(iWalk);

               }

               peditfile->seek((memsize) iWalk);

               peditfile->remove((memsize) strDeleted.size());

               m_ptree->m_iSelEnd -= (long long) strDeleted.size();

               m_ptree->m_iSelBeg = iWalk;

               record_deletion();

            }

         }

      }

      update_from_line(pgraphics, bBreak, iLine);

      ensure_caret_visible_and_keep_column(pgraphics);

   }


   void plain_edit::get_selection_and_composition(long long & iSelBeg, long long & iSelEnd, long long & iComposeBeg, long long & iComposeEnd)
   {

      ::user::interaction_lock lock(this);

      iSelBeg = m_ptree ? m_ptree->m_iSelBeg : 0;

      iSelEnd = m_ptree ? m_ptree->m_iSelEnd : 0;

      if (!m_pitemComposing)
      {

         iComposeBeg = iSelBeg;

         iComposeEnd = iSelEnd;

         return;

      }

      iComposeBeg = (long long) m_pitemComposing->m_iPosition;

      iComposeEnd = iComposeBeg + (long long) m_pitemComposing->m_memory.size();

   }


   void plain_edit::get_caret_screen_rectangle(::rectangle_i32 & rectangle)
   {

      const auto dTop = (double) m_iSelEndLine * m_dLineHeight - scroll_y();

      rectangle.left = m_iSelEndColumn;

      rectangle.top = (int) dTop;

      rectangle.bottom = (int) (dTop + m_dLineHeight);

      rectangle.right = edit_client_rectangle().right;

      // The screen offset already takes off the control's own scroll, which the top has.
      double dx = 0.0;

      double dy = 0.0;

      get_own_scroll_offset(dx, dy);

      const auto point = client_to_screen_offset(::user::e_layout_design);

      rectangle = rectangle.moved_by({ point.x + (int) dx, point.y + (int) dy });

   }


} // namespace user
