#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/file/edit_file.h"
#include "veru/file/file.h"
#include "veru/user/plain_edit/plain_edit.h"


namespace user
{


   namespace
   {


      // Leaf by leaf, so that no call recurses once a level: the history of a long session
      // is thousands of levels deep (every step recorded after an undo hangs one lower).
      void erase_items_leaf_first(::data::tree_item_base * pitemRoot)
      {

         ::data::tree_item_base * pitem = pitemRoot;

         while (true)
         {

            while (pitem->get_children_count() > 0)
            {

               pitem = pitem->get_child_at(pitem->get_children_count() - 1);

            }

            if (pitem == pitemRoot)
            {

               break;

            }

            auto pitemParent = pitem->get_parent();

            pitem->reset_tree_item_cache();

            pitemParent->erase_child_at(pitemParent->get_children_count() - 1);

            pitem = pitemParent;

         }

         pitemRoot->reset_tree_item_cache();

      }


      // The edit file keeps its steps in a tree of the same shape as the history.
      void release_edit_file(::pointer < ::file::edit_file > & peditfile)
      {

         if (!peditfile)
         {

            return;

         }

         peditfile->finalize();

         erase_items_leaf_first(peditfile);

         peditfile.release();

      }


   } // namespace


   plain_text_tree::plain_text_tree() :
      m_peditfile(::pointer < ::file::edit_file >::adopt(new ::file::edit_file()))
   {

   }


   plain_text_tree::~plain_text_tree()
   {

      // Before the child lists go: their release would free the history a level a call.
      erase_tree_item_descendants();

      release_edit_file(m_peditfile);
      m_pfile.release();
      m_pgroupcommandOpen.release();

   }


   bool plain_text_tree::is_modified()
   {

      return m_peditfile && m_peditfile->is_modified();

   }


   void plain_text_tree::_on_undo_edit_item(::file::edit_item_base * pedititem)
   {

      if (m_pplaineditOwner)
      {

         m_pplaineditOwner->_on_undo_edit_item(pedititem);

      }

   }


   void plain_text_tree::_on_redo_edit_item(::file::edit_item_base * pedititem)
   {

      if (m_pplaineditOwner)
      {

         m_pplaineditOwner->_on_redo_edit_item(pedititem);

      }

   }


   void plain_text_tree::reset_history()
   {

      m_pgroupcommandOpen.release();

      erase_all_tree_items();

      auto peditfile = ::pointer < ::file::edit_file >::adopt(new ::file::edit_file());

      if (m_pfile)
      {

         peditfile->set_file(m_pfile);

      }

      release_edit_file(m_peditfile);

      m_peditfile = peditfile;

   }


   void plain_text_tree::erase_tree_item_descendants()
   {

      erase_items_leaf_first(this);

   }


   long long plain_text_tree::finalize()
   {

      m_pgroupcommandOpen.release();

      m_pfile.release();

      release_edit_file(m_peditfile);

      return ::data::tree < ::user::plain_text_command >::finalize();

   }


} // namespace user
