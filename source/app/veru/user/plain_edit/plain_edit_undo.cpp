#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_edit_character.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/draw2d/graphics.h"
#include "veru/file/edit_file.h"

#include <algorithm>


namespace user
{


   namespace
   {


      ::data::tree_item_base * undo_tree_successor(::data::tree_item_base * pitem)
      {

         auto pitemNext = pitem->get_first_child();

         return pitemNext ? pitemNext : pitem->get_next_sibling();

      }


   } // namespace


   void plain_edit::begin_command_group()
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return;

      }

      auto pgroup = ::pointer < ::user::plain_text_group_command >::adopt(new ::user::plain_text_group_command());

      pgroup->m_pgroupcommandParent = m_ptree->m_pgroupcommandOpen;

      m_ptree->m_pgroupcommandOpen = pgroup;

   }


   void plain_edit::end_command_group()
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptree->m_pgroupcommandOpen)
      {

         return;

      }

      auto pgroup = m_ptree->m_pgroupcommandOpen;

      if (pgroup->m_pgroupcommandParent)
      {

         pgroup->m_pgroupcommandParent->m_commanda.add(pgroup.m_p);

      }
      else
      {

         record_command(pgroup);

      }

      m_ptree->m_pgroupcommandOpen = pgroup->m_pgroupcommandParent;

      // A recorded group must not keep its enclosing group alive.
      pgroup->m_pgroupcommandParent.release();

   }


   void plain_edit::cancel_command_group()
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptree->m_pgroupcommandOpen)
      {

         return;

      }

      m_ptree->m_pgroupcommandOpen = m_ptree->m_pgroupcommandOpen->m_pgroupcommandParent;

   }


   void plain_edit::record_command(::user::plain_text_command * pcommand)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree)
      {

         return;

      }

      auto pgroupOpen = m_ptree->m_pgroupcommandOpen.m_p;

      if (pgroupOpen && pcommand != pgroupOpen)
      {

         pgroupOpen->m_commanda.add(pcommand);

         return;

      }

      ::data::tree_item_base * pitemPosition = m_ptreeitemCurrent ? m_ptreeitemCurrent : m_ptree.m_p;

      // The steps redo would have taken are no longer the text's future (the edit file drops
      // them too): redo must not reach them from the new step's side.
      if (auto pitemRedo = undo_tree_successor(pitemPosition))
      {

         if (auto pcommandRedo = ::user::plain_text_tree::object_of(pitemRedo))
         {

            pcommandRedo->m_bDiscarded = true;

         }

      }

      // After an undo the new step opens a branch in front of the older ones; the root takes
      // its first step as its first child.
      auto erelative = (pitemPosition == m_ptree.m_p || pitemPosition->get_next_sibling()) ? ::data::e_relative_first_child : ::data::e_relative_last_sibling;

      // The insertion gives the new step its level: walking the whole history again for the
      // levels made each step cost more the longer the history grew.
      auto pitemNew = m_ptree->insert_item(pcommand, erelative, pitemPosition, true);

      if (!pitemNew)
      {

         return;

      }

      m_ptreeitemCurrent = pitemNew;

   }


   bool plain_edit::_undo_step()
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptreeitemCurrent || m_ptreeitemCurrent == m_ptree.m_p)
      {

         return false;

      }

      auto pitem = m_ptreeitemCurrent;

      if (auto pcommand = ::user::plain_text_tree::object_of(pitem))
      {

         pcommand->undo(m_ptree);

      }

      auto pitemPrevious = pitem->get_previous_sibling();

      m_ptreeitemCurrent = pitemPrevious ? pitemPrevious : pitem->get_parent();

      end_typing_run();

      return true;

   }


   ::data::tree_item_base * plain_edit::redo_target()
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptreeitemCurrent)
      {

         return nullptr;

      }

      long long iSuccessors = (m_ptreeitemCurrent->get_first_child() ? 1 : 0) + (m_ptreeitemCurrent->get_next_sibling() ? 1 : 0);

      if (m_ptree->m_iRedoBranch < 0 || m_ptree->m_iRedoBranch >= iSuccessors)
      {

         return nullptr;

      }

      auto pitemNext = undo_tree_successor(m_ptreeitemCurrent);

      auto pcommand = pitemNext ? ::user::plain_text_tree::object_of(pitemNext) : nullptr;

      return pcommand && pcommand->m_bDiscarded ? nullptr : pitemNext;

   }


   bool plain_edit::can_redo()
   {

      return redo_target() != nullptr;

   }


   bool plain_edit::_redo_step()
   {

      ::user::interaction_lock lock(this);

      auto pitemNext = redo_target();

      if (!pitemNext)
      {

         return false;

      }

      m_ptreeitemCurrent = pitemNext;

      if (auto pcommand = ::user::plain_text_tree::object_of(pitemNext))
      {

         pcommand->redo(m_ptree);

      }

      end_typing_run();

      return true;

   }


   // The insert item of the run may now be undone, or lie elsewhere in the text: text typed
   // next into it would be lost. The next typed text starts a step of its own.
   void plain_edit::end_typing_run()
   {

      m_pinsertCurrent.release();

   }


   bool plain_edit::has_queued_edit_calls()
   {

      ::user::interaction_lock lock(this);

      return m_pgraphicscalla && !m_pgraphicscalla->is_empty();

   }


   bool plain_edit::run_queued_step(::pointer < ::draw2d::graphics > & pgraphics, bool (plain_edit::* pstep)())
   {

      ::user::interaction_lock lock(this);

      struct queued_step_scope
      {

         plain_edit * m_pedit;

         ~queued_step_scope() { m_pedit->m_ppgraphicsQueuedStep = nullptr; }

      };

      m_ppgraphicsQueuedStep = &pgraphics;

      queued_step_scope scope{ this };

      return (this->*pstep)();

   }


   // Typed text and deletions wait for the frame before they are recorded: an undo or redo
   // made now would take the step before them, and their line-index changes would then meet
   // a text that had moved. Behind them it waits its turn; it is then always answered as done.
   bool plain_edit::edit_undo()
   {

      if (has_queued_edit_calls())
      {

         auto pedit = this;

         queue_edit_call([pedit](::pointer < ::draw2d::graphics > & pgraphics)
         {

            pedit->run_queued_step(pgraphics, &plain_edit::_undo_step);

         });

         queue_redraw();

         return true;

      }

      if (!_undo_step())
      {

         return false;

      }

      queue_redraw();

      return true;

   }


   bool plain_edit::edit_redo()
   {

      auto pedit = this;

      auto update_text = [pedit](::pointer < ::draw2d::graphics > & pgraphics)
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = ::user::e_source_user;

         pedit->on_update_text(pgraphics, actioncontext);

      };

      if (has_queued_edit_calls())
      {

         queue_edit_call([pedit, update_text](::pointer < ::draw2d::graphics > & pgraphics)
         {

            if (pedit->run_queued_step(pgraphics, &plain_edit::_redo_step))
            {

               update_text(pgraphics);

            }

         });

         queue_redraw();

         return true;

      }

      if (!_redo_step())
      {

         return false;

      }

      queue_edit_call(update_text);

      // Without a redraw the screen and the line index would wait for an unrelated frame.
      queue_redraw();

      return true;

   }


   ::pointer < ::user::plain_text_command > plain_edit::create_command()
   {

      return ::pointer < ::user::plain_text_command >::adopt(new ::user::plain_text_command());

   }


   void plain_edit::_on_undo_edit_item(::file::edit_item_base * pedititem)
   {

      if (auto pinsertitem = dynamic_cast < ::file::insert_item * >(pedititem))
      {

         _on_undo_insert(pinsertitem);

      }
      else if (auto pdeleteitem = dynamic_cast < ::file::delete_item * >(pedititem))
      {

         _on_undo_delete(pdeleteitem);

      }
      else if (auto pgroupitem = dynamic_cast < ::file::edit_group_item * >(pedititem))
      {

         for (auto i = pgroupitem->m_itema.get_count() - 1; i >= 0; i--)
         {

            _on_undo_edit_item(pgroupitem->m_itema[i]);

         }

      }

   }


   void plain_edit::_on_redo_edit_item(::file::edit_item_base * pedititem)
   {

      if (auto pdeleteitem = dynamic_cast < ::file::delete_item * >(pedititem))
      {

         _on_redo_delete(pdeleteitem);

      }
      else if (auto pinsertitem = dynamic_cast < ::file::insert_item * >(pedititem))
      {

         _on_redo_insert(pinsertitem);

      }
      else if (auto pgroupitem = dynamic_cast < ::file::edit_group_item * >(pedititem))
      {

         for (::collection::index i = 0; i < pgroupitem->m_itema.get_count(); i++)
         {

            _on_redo_edit_item(pgroupitem->m_itema[i]);

         }

      }

   }


   void plain_edit::_on_undo_insert(::file::insert_item * pinsertitem)
   {

      queue_line_index_repair(pinsertitem, false);

   }


   void plain_edit::_on_undo_delete(::file::delete_item * pdeleteitem)
   {

      queue_line_index_repair(pdeleteitem, true);

   }


   void plain_edit::_on_redo_insert(::file::insert_item * pinsertitem)
   {

      queue_line_index_repair(pinsertitem, true);

   }


   void plain_edit::_on_redo_delete(::file::delete_item * pdeleteitem)
   {

      queue_line_index_repair(pdeleteitem, false);

   }


   void plain_edit::queue_line_index_repair(::file::edit_item_base * pedititem, bool bInserted)
   {

      auto pedit = this;

      ::pointer < ::file::edit_item_base > pitem(pedititem);

      auto repair = [pedit, pitem, bInserted](::pointer < ::draw2d::graphics > & pgraphics)
      {

         ::memory * pmemory = nullptr;

         if (auto pinsertitem = dynamic_cast < ::file::insert_item * >(pitem.m_p))
         {

            pmemory = &pinsertitem->m_memory;

         }
         else if (auto pdeleteitem = dynamic_cast < ::file::delete_item * >(pitem.m_p))
         {

            pmemory = &pdeleteitem->m_memory;

         }

         if (!pmemory)
         {

            return;

         }

         auto pszBegin = (const char *) pmemory->data();

         auto pszEnd = pszBegin + pmemory->size();

         long long iFirst = -1;

         long long iLast = -1;

         ::user::interaction_lock lock(pedit);

         if (bInserted)
         {

            pedit->on_lines_inserted(pgraphics, pszBegin, pszEnd, (long long) pitem->m_iPosition, iFirst, iLast);

         }
         else
         {

            pedit->on_lines_removed(pgraphics, pszBegin, pszEnd, (long long) pitem->m_iPosition, iFirst, iLast);

         }

         pedit->update_line_starts(iFirst, -1);

         pedit->layout_lines(pgraphics, -1, -1);

      };

      // Read under the control's lock, which the queued step holds while it runs.
      if (m_ppgraphicsQueuedStep)
      {

         repair(*m_ppgraphicsQueuedStep);

         return;

      }

      queue_edit_call(repair);

   }


   void plain_edit::_001DeleteSel(bool bBackspace, const ::action_context & actioncontext)
   {

      auto pedit = this;

      ::action_context actioncontextCopy(actioncontext);

      actioncontextCopy.m_uFlags = actioncontext.m_uFlags;

      queue_edit_call([pedit, bBackspace, actioncontextCopy](::pointer < ::draw2d::graphics > & pgraphics)
      {

         // The caret's blink starts again from its visible half, as after typing.
         pedit->stamp_time_now();

         pedit->plain_edit_on_delete(pgraphics, bBackspace);

         pedit->on_after_change_text(pgraphics, actioncontextCopy);

      });

      queue_redraw();

   }


   void plain_edit::plain_edit_on_delete(::pointer < ::draw2d::graphics > & pgraphics, bool bBackspace)
   {

      ::user::interaction_lock lock(this);

      if (m_bReadOnly)
      {

         return;

      }

      begin_command_group();

      long long iBeg = 0;

      long long iEnd = 0;

      if (!_delete_selection(pgraphics, iBeg, iEnd, bBackspace))
      {

         cancel_command_group();

         return;

      }

      trace_information_format(bBackspace ? "plain_edit_on_delete: back (%d, %d)" : "plain_edit_on_delete: forward (%d, %d)", (int) iBeg, (int) iEnd);

      end_command_group();

      update_line_starts(get_index_line(iBeg), -1);

      layout_lines(pgraphics, -1, -1);

      ensure_caret_visible_and_keep_column(pgraphics);

   }


   bool plain_edit::_delete_selection(::pointer < ::draw2d::graphics > & pgraphics, long long & iBeg, long long & iEnd, bool bBackspace)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptree->m_peditfile)
      {

         return false;

      }

      iBeg = m_ptree->m_iSelBeg;

      iEnd = m_ptree->m_iSelEnd;

      if (iBeg >= 0 && iEnd >= 0 && iEnd < iBeg)
      {

         std::swap(iBeg, iEnd);

      }

      auto iPreviousBeg = iBeg;

      auto iPreviousEnd = iEnd;

      auto iTextLength = get_text_length();

      // A caret outside the text has no character beside it to delete.
      if (iBeg == iEnd && (iEnd < 0 || iEnd > iTextLength))
      {

         return false;

      }

      if (iBeg == iEnd)
      {

         std::string str;

         if (!bBackspace)
         {

            if (iEnd >= iTextLength)
            {

               return false;

            }

            str = read_bytes(iBeg, std::min(iTextLength, iEnd + 16));

            if (str.empty())
            {

               return false;

            }

            iEnd += ::user::plain_edit_next_character_length(str.data(), (long long) str.size());

         }
         else
         {

            if (iEnd <= 0)
            {

               return false;

            }

            str = read_bytes(std::max < long long >(0, iEnd - 16), iEnd);

            auto iLength = ::user::plain_edit_previous_character_length(str.data(), str.data() + str.size());

            if (iLength <= 0)
            {

               return false;

            }

            iBeg -= iLength;

         }

      }

      if (iEnd < iBeg)
      {

         std::swap(iBeg, iEnd);

      }

      // Only bytes of the text are deleted: a range reaching past either end is cut to it, and
      // one that holds nothing then records nothing.
      iBeg = std::clamp < long long >(iBeg, 0, iTextLength);

      iEnd = std::clamp < long long >(iEnd, 0, iTextLength);

      if (iBeg >= iEnd)
      {

         return false;

      }

      on_before_change_text();

      auto strRemoved = read_bytes(iBeg, iEnd);

      long long iFirst = -1;

      long long iLast = -1;

      on_lines_removed(pgraphics, strRemoved.data(), strRemoved.data() + strRemoved.size(), iBeg, iFirst, iLast);

      m_ptree->m_peditfile->seek((memsize) iBeg);

      m_ptree->m_peditfile->remove((memsize) (iEnd - iBeg));

      m_pinsertCurrent.release();

      m_ptree->m_iSelEnd = iBeg;

      record_command(::pointer < ::user::plain_text_file_command >::adopt(new ::user::plain_text_file_command()));

      if (iPreviousBeg != iBeg || iPreviousEnd != iBeg)
      {

         auto pcommand = ::pointer < ::user::plain_text_set_sel_command >::adopt(new ::user::plain_text_set_sel_command());

         pcommand->m_iPreviousSelBeg = iPreviousBeg;

         pcommand->m_iPreviousSelEnd = iPreviousEnd;

         pcommand->m_iSelBeg = iBeg;

         pcommand->m_iSelEnd = iBeg;

         m_ptree->m_iSelBeg = iBeg;

         m_ptree->m_iSelEnd = iBeg;

         ::action_context actioncontext;

         actioncontext.m_uFlags = ::user::e_source_sync;

         on_selection_changed(actioncontext);

         record_command(pcommand);

      }

      return true;

   }


   void plain_edit::on_before_change_text()
   {

   }


} // namespace user
