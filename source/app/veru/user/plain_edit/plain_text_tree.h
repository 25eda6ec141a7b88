#pragma once


#include "veru/data/tree.h"
#include "veru/user/plain_edit/plain_text_command.h"


namespace file { class edit_file; class edit_item_base; class file; }


namespace user
{


   class plain_edit;

   // The text of a plain-text edit (its edit file over the text file), its selection and its
   // history: the tree is its own root item and every other item holds one command.
   class plain_text_tree :
      public ::data::tree < ::user::plain_text_command >
   {
   public:


      ::pointer < ::user::plain_text_group_command > m_pgroupcommandOpen;
      ::pointer < ::file::file > m_pfile;
      ::pointer < ::file::edit_file > m_peditfile;
      long long m_iRedoBranch = 0;
      long long m_iSelBeg = -1;
      long long m_iSelEnd = -1;
      // The edit control that repairs its line index from undone and redone edit items.
      ::user::plain_edit * m_pplaineditOwner = nullptr;


      plain_text_tree();
      ~plain_text_tree() override;


      virtual bool is_modified();
      // An edit item the edit file has just undone or redone (null when it had none); the
      // edit control repairs its line index from it.
      virtual void _on_undo_edit_item(::file::edit_item_base * pedititem);
      virtual void _on_redo_edit_item(::file::edit_item_base * pedititem);

      // A new baseline: the history, the edit file's steps and any open group are dropped,
      // the text stays as it is.
      virtual void reset_history();

      // Leaf by leaf: a walk that recursed once a level ran out of stack in a long history.
      void erase_tree_item_descendants() override;


      long long finalize() override;


   };


} // namespace user
