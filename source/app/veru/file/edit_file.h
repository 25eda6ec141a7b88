#pragma once


#include "veru/data/tree.h"
#include "veru/file/edit_item.h"


namespace file
{


   class file;


   // The bytes of an attached file as an editable sequence: insertions and deletions are
   // recorded in an undo tree, never written to the file; reads give the edited content.
   //
   // History: the edits in effect in the state of a tree item are found by walking back
   // (previous sibling, else parent) to the root. A redo steps only to an item recorded
   // against the current state, so undone branches stay in the tree but are never replayed
   // on a state they were not recorded against.
   class edit_file :
      public ::data::tree < ::file::edit_item_base >
   {
   public:


      memsize m_iSize = 0;
      ::pointer < ::file::file > m_pfile;
      memsize m_iPosition = 0;
      // Items of this tree (the tree is its own root item), which owns them: not counted,
      // or the tree would hold itself.
      ::data::tree_item_base * m_pitemCurrent = nullptr;
      ::data::tree_item_base * m_pitemSaved = nullptr;
      ::pointer < ::file::edit_group_item > m_pgroup;


      edit_file();
      ~edit_file() override;


      virtual bool is_modified();
      virtual bool is_valid();
      // Without a destination the bytes are skipped.
      virtual memsize read(void * p, memsize iSize);
      virtual void write(const void * p, memsize iSize);
      virtual ::pointer < ::file::insert_item > insert(const void * p, memsize iSize);
      virtual void set_insert_data(::file::insert_item * pinsertitem, const ::block & block);
      virtual void append_insert_data(::file::insert_item * pinsertitem, const ::block & block);
      // The deletion of up to iSize bytes at the position; empty (nothing recorded) when
      // there is nothing to remove.
      virtual ::pointer < ::file::delete_item > remove(memsize iSize);


      // A file that is neither a memory file nor a buffered file is wrapped in a buffered
      // file, which the caller's pointer receives as well. An empty pointer raises.
      void set_file(::pointer < ::file::file > & pfile);
      void seek(memsize iPosition);
      void add_edit_item(::file::edit_item_base * pedititem);
      void begin_group();
      void end_group();
      ::pointer < ::file::edit_item_base > undo();
      ::pointer < ::file::edit_item_base > redo();


      long long finalize() override;


   protected:


      static ::data::tree_item_base * walk_back(::data::tree_item_base * pitem);
      bool can_redo_to(::data::tree_item_base * pitem);
      // Unedited and no group open: the file under the edits holds the bytes as they are.
      bool reads_file_directly();
      memsize read_edited(unsigned char * pb, memsize iSize);


   };


} // namespace file
