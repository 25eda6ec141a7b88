#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/user/interaction/item.h"


namespace user
{


   class plain_text_tree;


   enum enum_plain_text_command : int
   {
      e_plain_text_command_base = 0,
      e_plain_text_command_set_sel = 1,
      e_plain_text_command_file = 2,
      e_plain_text_command_group = 3,
   };


   // One recorded step of the plain-text history; undone and redone against the tree that
   // holds the text and the selection.
   class plain_text_command :
      public ::item
   {
   public:


      // Set when a new step was recorded where redo would have led here: the text no longer
      // follows this step, so redo never reaches it.
      bool m_bDiscarded = false;


      plain_text_command();
      ~plain_text_command() override;


      virtual int get_command_kind();
      virtual void undo(::user::plain_text_tree * ptree);
      virtual void redo(::user::plain_text_tree * ptree);


   };


   // The selection before and after a change; -1 (not set) is copied like any other value.
   class plain_text_set_sel_command :
      public ::user::plain_text_command
   {
   public:


      long long m_iSelBeg = -1;
      long long m_iSelEnd = -1;
      long long m_iPreviousSelBeg = -1;
      long long m_iPreviousSelEnd = -1;


      plain_text_set_sel_command();
      ~plain_text_set_sel_command() override;


      int get_command_kind() override;
      void undo(::user::plain_text_tree * ptree) override;
      void redo(::user::plain_text_tree * ptree) override;


   };


   // One step of the tree's edit file: file commands must be undone and redone in the order
   // of the edit file's own steps.
   class plain_text_file_command :
      public ::user::plain_text_command
   {
   public:


      plain_text_file_command();
      ~plain_text_file_command() override;


      int get_command_kind() override;
      void undo(::user::plain_text_tree * ptree) override;
      void redo(::user::plain_text_tree * ptree) override;


   };


   // The commands of one user action, undone last first and redone first first.
   class plain_text_group_command :
      public ::user::plain_text_command
   {
   public:


      ::pointer < ::user::plain_text_group_command > m_pgroupcommandParent;
      ::pointer_array < ::user::plain_text_command > m_commanda;


      plain_text_group_command();
      ~plain_text_group_command() override;


      int get_command_kind() override;
      void undo(::user::plain_text_tree * ptree) override;
      void redo(::user::plain_text_tree * ptree) override;


   };


} // namespace user
