#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/memory/memory.h"
#include "veru/user/interaction/item.h"


namespace data { class tree_item_base; }


namespace file
{


   class edit_item_base;


   enum enum_edit_kind : int
   {
      e_edit_kind_none = 0,
      e_edit_kind_delete = 1,
      e_edit_kind_insert = 3,
      e_edit_kind_group = 4,
   };


   class edit_item_array :
      public ::pointer_array < ::file::edit_item_base >
   {
   };


   // One recorded step of an edit file. The operations with bRedo answer for the step done
   // forward (applying it) or backward (undoing it).
   class edit_item_base :
      public ::item
   {
   public:


      static constexpr long long ELEMENT_EDIT_ITEM = 0x4000001C;


      ::file::edit_item_array * m_pgroupmembers = nullptr;
      memsize m_iPosition = 0;
      bool m_bInsert = false;
      unsigned char * m_pdata = nullptr;
      memsize m_iDataLength = 0;
      // The state the step was recorded against (the edit file's current tree item then), so
      // that redo never replays it on another state.
      ::data::tree_item_base * m_pitemRecordedAfter = nullptr;


      edit_item_base();
      ~edit_item_base() override;


      virtual memsize get_position();
      virtual unsigned char * get_data(bool bRedo);
      virtual unsigned char * get_redo_data();
      virtual int get_kind(bool bRedo);
      virtual int get_redo_kind();
      virtual memsize get_inserted_size(bool bRedo);
      virtual memsize get_redo_inserted_size();
      virtual memsize get_removed_size(bool bRedo);
      virtual memsize get_redo_removed_size();
      virtual unsigned char * get_undo_data();
      virtual int get_undo_kind();
      virtual memsize get_undo_inserted_size();
      virtual memsize get_undo_removed_size();
      virtual memsize get_delta();


   };


   // Bytes inserted at the position.
   class insert_item :
      public ::file::edit_item_base
   {
   public:


      ::memory m_memory;


      insert_item(memsize iPosition, const void * p, memsize iSize);
      ~insert_item() override;


      void set_data(const void * p, memsize iSize);
      void append(const void * p, memsize iSize);


      unsigned char * get_redo_data() override;
      int get_redo_kind() override;
      memsize get_redo_inserted_size() override;
      unsigned char * get_undo_data() override;
      int get_undo_kind() override;
      memsize get_undo_removed_size() override;
      memsize get_delta() override;


   protected:


      void refresh_data();


   };


   // Bytes removed at the position; the block holds them.
   class delete_item :
      public ::file::edit_item_base
   {
   public:


      ::memory m_memory;


      delete_item();
      ~delete_item() override;


      void refresh_data();


      int get_redo_kind() override;
      memsize get_redo_removed_size() override;
      unsigned char * get_undo_data() override;
      int get_undo_kind() override;
      memsize get_undo_inserted_size() override;
      memsize get_delta() override;


   };


   // Edits done and undone as one step, in the order they were added.
   class edit_group_item :
      public ::file::edit_item_base
   {
   public:


      ::pointer < ::file::edit_group_item > m_pgroupParent;
      ::file::edit_item_array m_itema;


      edit_group_item();
      ~edit_group_item() override;


      int get_redo_kind() override;
      int get_undo_kind() override;
      memsize get_delta() override;


   };


} // namespace file
