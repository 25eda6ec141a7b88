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
