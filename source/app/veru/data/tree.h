#pragma once


#include "veru/data/tree_base.h"
#include "veru/object/pointer.h"


namespace data
{


   // The child array and the links of a concrete tree node; TYPE is what an item holds.
   template < typename BASE, typename TYPE >
   class tree_node :
      public BASE
   {
   public:


      ::data::tree_item_base_ptr_array m_itema;
      ::data::tree_item_base * m_pitemParent = nullptr;
      ::data::tree_base * m_ptree = nullptr;
      ::pointer < TYPE > m_pitem;


      ~tree_node() override
      {

         this->release_children_leaf_first();

      }


      ::item * get_item_of_holder() override { return m_pitem.m_p; }
      void set_item_of_holder(::item * pitem) override { m_pitem = dynamic_cast < TYPE * >(pitem); }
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


      TYPE * get_object() const { return m_pitem.m_p; }


   };


   template < typename TYPE >
   class tree_item :
      public ::data::tree_node < ::data::tree_item_base, TYPE >
   {
   };


   // A tree whose items each hold one TYPE; the tree object is its own root item.
   template < typename TYPE >
   class tree :
      public ::data::tree_node < ::data::tree_base, TYPE >
   {
   public:


      ::pointer < ::data::tree_item_base > create_tree_item() override
      {

         return ::pointer < ::data::tree_item_base >::adopt(new ::data::tree_item < TYPE >());

      }


      ::collection::count get_sub_tree_count() override { return 0; }
      ::particle * get_sub_tree(::collection::index) override { return nullptr; }


      // The object an item of this tree holds; null for the root and foreign items.
      static TYPE * object_of(::data::tree_item_base * pitem)
      {

         auto pitemTyped = dynamic_cast < ::data::tree_item < TYPE > * >(pitem);

         return pitemTyped ? pitemTyped->get_object() : nullptr;

      }


   };


} // namespace data
