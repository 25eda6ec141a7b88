#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/data/tree.h"
#include "veru/user/interaction/item.h"


namespace data_test
{


   // The child array and the links that a concrete tree item keeps.
   template < typename BASE >
   using child_array_item = ::data::tree_node < BASE, ::item >;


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
