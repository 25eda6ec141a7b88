#include "veru/user/plain_edit/plain_text_command.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/file/edit_file.h"


namespace user
{


   plain_text_command::plain_text_command() = default;
   plain_text_command::~plain_text_command() = default;


   int plain_text_command::get_command_kind()
   {

      return ::user::e_plain_text_command_base;

   }


   void plain_text_command::undo(::user::plain_text_tree *)
   {

   }


   void plain_text_command::redo(::user::plain_text_tree *)
   {

   }


   plain_text_set_sel_command::plain_text_set_sel_command() = default;
   plain_text_set_sel_command::~plain_text_set_sel_command() = default;


   int plain_text_set_sel_command::get_command_kind()
   {

      return ::user::e_plain_text_command_set_sel;

   }


   void plain_text_set_sel_command::undo(::user::plain_text_tree * ptree)
   {

      ptree->m_iSelBeg = m_iPreviousSelBeg;
      ptree->m_iSelEnd = m_iPreviousSelEnd;

   }


   void plain_text_set_sel_command::redo(::user::plain_text_tree * ptree)
   {

      ptree->m_iSelBeg = m_iSelBeg;
      ptree->m_iSelEnd = m_iSelEnd;

   }


   plain_text_file_command::plain_text_file_command() = default;
   plain_text_file_command::~plain_text_file_command() = default;


   int plain_text_file_command::get_command_kind()
   {

      return ::user::e_plain_text_command_file;

   }


   void plain_text_file_command::undo(::user::plain_text_tree * ptree)
   {

      ::pointer < ::file::edit_item_base > pedititem;

      if (ptree->m_peditfile)
      {

         pedititem = ptree->m_peditfile->undo();

      }

      ptree->_on_undo_edit_item(pedititem.m_p);

   }


   void plain_text_file_command::redo(::user::plain_text_tree * ptree)
   {

      ::pointer < ::file::edit_item_base > pedititem;

      if (ptree->m_peditfile)
      {

         pedititem = ptree->m_peditfile->redo();

      }

      ptree->_on_redo_edit_item(pedititem.m_p);

   }


   plain_text_group_command::plain_text_group_command() = default;


   plain_text_group_command::~plain_text_group_command()
   {

      m_commanda.clear();

      m_pgroupcommandParent.release();

   }


   int plain_text_group_command::get_command_kind()
   {

      return ::user::e_plain_text_command_group;

   }


   void plain_text_group_command::undo(::user::plain_text_tree * ptree)
   {

      for (auto i = m_commanda.get_count() - 1; i >= 0; i--)
      {

         m_commanda[i]->undo(ptree);

      }

   }


   void plain_text_group_command::redo(::user::plain_text_tree * ptree)
   {

      for (::collection::index i = 0; i < m_commanda.get_count(); i++)
      {

         m_commanda[i]->redo(ptree);

      }

   }


} // namespace user
