#include "veru/file/edit_item.h"


namespace file
{


   edit_item_base::edit_item_base() :
      ::item((::enum_element) ELEMENT_EDIT_ITEM, -1)
   {

   }


   edit_item_base::~edit_item_base() = default;


   memsize edit_item_base::get_position() { return m_iPosition; }
   unsigned char * edit_item_base::get_data(bool bRedo) { return bRedo ? get_redo_data() : get_undo_data(); }
   unsigned char * edit_item_base::get_redo_data() { return nullptr; }
   int edit_item_base::get_kind(bool bRedo) { return bRedo ? get_redo_kind() : get_undo_kind(); }
   int edit_item_base::get_redo_kind() { return ::file::e_edit_kind_none; }
   memsize edit_item_base::get_inserted_size(bool bRedo) { return bRedo ? get_redo_inserted_size() : get_undo_inserted_size(); }
   memsize edit_item_base::get_redo_inserted_size() { return 0; }
   memsize edit_item_base::get_removed_size(bool bRedo) { return bRedo ? get_redo_removed_size() : get_undo_removed_size(); }
   memsize edit_item_base::get_redo_removed_size() { return 0; }
   unsigned char * edit_item_base::get_undo_data() { return nullptr; }
   int edit_item_base::get_undo_kind() { return ::file::e_edit_kind_none; }
   memsize edit_item_base::get_undo_inserted_size() { return 0; }
   memsize edit_item_base::get_undo_removed_size() { return 0; }
   memsize edit_item_base::get_delta() { return 0; }


   insert_item::insert_item(memsize iPosition, const void * p, memsize iSize)
   {

      m_iPosition = iPosition;

      m_bInsert = true;

      set_data(p, iSize);

   }


   insert_item::~insert_item() = default;


   void insert_item::refresh_data()
   {

      m_pdata = m_memory.data();

      m_iDataLength = m_memory.size();

   }


   void insert_item::set_data(const void * p, memsize iSize)
   {

      m_memory.set_size(0);

      append(p, iSize);

   }


   void insert_item::append(const void * p, memsize iSize)
   {

      if (iSize > 0)
      {

         m_memory.append(p, iSize);

      }

      refresh_data();

   }


   unsigned char * insert_item::get_redo_data() { return m_pdata; }
   int insert_item::get_redo_kind() { return ::file::e_edit_kind_insert; }
   memsize insert_item::get_redo_inserted_size() { return m_iDataLength; }
   unsigned char * insert_item::get_undo_data() { return nullptr; }
   int insert_item::get_undo_kind() { return ::file::e_edit_kind_delete; }
   memsize insert_item::get_undo_removed_size() { return m_iDataLength; }
   memsize insert_item::get_delta() { return m_iDataLength; }


   delete_item::delete_item() = default;


   delete_item::~delete_item() = default;


   void delete_item::refresh_data()
   {

      m_pdata = m_memory.data();

      m_iDataLength = m_memory.size();

   }


   int delete_item::get_redo_kind() { return ::file::e_edit_kind_delete; }
   memsize delete_item::get_redo_removed_size() { return m_iDataLength; }
   unsigned char * delete_item::get_undo_data() { return m_pdata; }
   int delete_item::get_undo_kind() { return ::file::e_edit_kind_insert; }
   memsize delete_item::get_undo_inserted_size() { return m_iDataLength; }
   memsize delete_item::get_delta() { return -m_iDataLength; }


   edit_group_item::edit_group_item()
   {

      m_pgroupmembers = &m_itema;

   }


   edit_group_item::~edit_group_item() = default;


   int edit_group_item::get_redo_kind() { return ::file::e_edit_kind_group; }
   int edit_group_item::get_undo_kind() { return ::file::e_edit_kind_group; }


   memsize edit_group_item::get_delta()
   {

      memsize iDelta = 0;

      for (auto & pitem : m_itema)
      {

         iDelta += pitem->get_delta();

      }

      return iDelta;

   }


} // namespace file
