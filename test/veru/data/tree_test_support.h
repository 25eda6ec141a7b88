#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/data/tree_base.h"
#include "veru/user/item.h"


namespace data_test
{


   // The child array and the links that a concrete tree item keeps.
   template < typename BASE >
   class child_array_item :
      public BASE
   {
   public:


      ::data::tree_item_base_ptr_array m_itema;
      ::data::tree_item_base * m_pitemParent = nullptr;
      ::data::tree_base * m_ptree = nullptr;
      ::pointer < ::item > m_pitem;


      ::item * get_item_of_holder() override { return m_pitem.m_p; }
      void set_item_of_holder(::item * pitem) override { m_pitem = pitem; }
      ::collection::count get_children_count() override { return m_itema.get_count(); }
      ::data::tree_item_base * get_parent() override { return m_pitemParent; }
      void set_parent(::data::tree_item_base * pitemParent) override { m_pitemParent = pitemParent; }
      ::data::tree_base * get_tree() override { return m_ptree; }
      void set_tree(::data::tree_base * ptree) override { m_ptree = ptree; }
      ::collection::index find_child_index(::data::tree_item_base * pitem) override { return m_itema.find_first(pitem); }
      ::data::tree_item_base * get_child_at(::collection::index i) override { return m_itema[i].m_p; }
      void erase_child_at(::collection::index i) override { m_itema.erase_at(i); }
      void insert_child_at(::collection::index i, ::data::tree_item_base * pitem) override { m_itema.insert_at(i, pitem); }
      void add_child(::data::tree_item_base * pitem) override { m_itema.add(pitem); }
      void set_child_at(::collection::index i, ::data::tree_item_base * pitem) override { m_itema[i] = pitem; }
      void erase_children() override { m_itema.clear(); }


   };


   class test_tree_item :
      public ::data_test::child_array_item < ::data::tree_item_base >
   {
   };


   class test_tree :
      public ::data_test::child_array_item < ::data::tree_base >
   {
   public:


      ::pointer < ::data::tree_item_base > create_tree_item() override
      {

         return ::pointer < ::data::tree_item_base >::adopt(new ::data_test::test_tree_item());

      }


      ::collection::count get_sub_tree_count() override { return 0; }
      ::particle * get_sub_tree(::collection::index) override { return nullptr; }


      // A new item as the last child of the parent (the root when null).
      ::data::tree_item_base * add(::data::tree_item_base * pitemParent = nullptr, unsigned long long uUserData = 0)
      {

         auto pitem = insert_item(nullptr, ::data::e_relative_last_child, pitemParent, false);

         pitem->m_uUserData = uUserData;

         return pitem;

      }


   };


} // namespace data_test
