#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/file/edit_file.h"
#include "veru/file/file.h"
#include "veru/user/plain_edit/plain_edit.h"


namespace user
{


   plain_text_tree::plain_text_tree() :
      m_peditfile(::pointer < ::file::edit_file >::adopt(new ::file::edit_file()))
   {

   }


   plain_text_tree::~plain_text_tree()
   {

      // Before the child list goes: its release would free the history a level a call.
      erase_tree_item_descendants();

      m_peditfile.release();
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

      if (m_peditfile)
      {

         m_peditfile->finalize();

      }

      m_peditfile = peditfile;

   }


   void plain_text_tree::erase_tree_item_descendants()
   {

      ::data::tree_item_base * pitem = this;

      while (true)
      {

         while (pitem->get_children_count() > 0)
         {

            pitem = pitem->get_child_at(pitem->get_children_count() - 1);

         }

         if (pitem == this)
         {

            break;

         }

         auto pitemParent = pitem->get_parent();

         pitem->reset_tree_item_cache();

         pitemParent->erase_child_at(pitemParent->get_children_count() - 1);

         pitem = pitemParent;

      }

      reset_tree_item_cache();

   }


   long long plain_text_tree::finalize()
   {

      m_pgroupcommandOpen.release();

      m_pfile.release();

      if (m_peditfile)
      {

         m_peditfile->finalize();

         m_peditfile.release();

      }

      return ::data::tree < ::user::plain_text_command >::finalize();

   }


} // namespace user
