#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/function/function.h"
#include "veru/user/interaction/item_base.h"


namespace data
{


   class tree_base;
   class tree_item_base;


   using tree_item_base_ptr_array = ::pointer_array < ::data::tree_item_base >;
   using tree_item_predicate = ::function < bool(::data::tree_item_base *) >;


   // Where an item stands relative to another, as a lookup and as an insertion.
   enum enum_relative : int
   {
      e_relative_parent = 0,
      e_relative_first_child = 1,
      e_relative_last_child = 2,
      e_relative_first_sibling = 3,
      e_relative_previous_sibling = 4,
      e_relative_next_sibling = 5,
      e_relative_last_sibling = 6,
      e_relative_replace = 7,
      e_relative_auto = 8,
   };


   enum enum_traversal : int
   {
      e_traversal_all = 0,
      // Descends only into expanded items.
      e_traversal_visible = 1,
   };


   enum enum_flag_tree_item : unsigned int
   {
      e_flag_expandable = 1,
      e_flag_expanded = 2,
   };


   // A node of an item tree. The child array, the parent link and the tree link are the
   // concrete item's; navigation, walks, searches, insertion and removal are built on them.
   // A level counter, where one is taken, gains 1 for each step down into a first child and
   // loses 1 for each level climbed.
   class tree_item_base :
      public ::user::item_base
   {
   public:


      bool m_bPreviousLooked = false;
      bool m_bNextLooked = false;
      // -2 not computed, -1 no parent.
      long long m_iIndexCache = -2;
      long long m_iTreeItemReserved = -1;
      long long m_iLevel = -1;
      unsigned long long m_uUserData = 0;
      unsigned int m_eflagTreeItem = 0;
      unsigned long long m_uUserData2 = 0;


      tree_item_base();
      ~tree_item_base() override;


      virtual void reset_tree_item_cache();
      virtual bool erase_item_from_parent();
      virtual ::data::tree_item_base * _get_child_by_user_data(unsigned long long uUserData);
      // 64-bit: user data above 32 bits must be found too.
      virtual ::data::tree_item_base * find_tree_item_by_user_data(unsigned long long uUserData);
      virtual void _get_children(::data::tree_item_base_ptr_array & itema);
      virtual ::collection::count get_children_count();
      virtual ::data::tree_item_base * get_parent();
      virtual void set_parent(::data::tree_item_base * pitemParent);
      virtual ::collection::count get_expandable_children_count();
      virtual ::collection::count get_visible_descendant_count();
      virtual ::data::tree_item_base * _get_expandable_child(long long i);
      // Refuses (raises) an item that is this item, lies below it or holds it.
      virtual bool _insert(::data::enum_relative erelative, ::data::tree_item_base * pitem);
      virtual long long calc_level();
      virtual long long get_level();
      virtual long long get_index();
      virtual ::data::tree_item_base * get_previous_sibling();
      virtual ::data::tree_item_base * get_next_sibling();
      virtual ::data::tree_item_base * get_first_child();
      virtual ::data::tree_item_base * get_last_child();
      virtual ::data::tree_item_base * get_previous_sibling_or_parent();
      virtual ::data::tree_item_base * get_previous();
      virtual ::data::tree_item_base * get_next();
      virtual ::data::tree_item_base * get_next_skipping_children(long long * piLevel);
      virtual ::data::tree_item_base * get_first_child_or_next_sibling(long long * piLevel);
      virtual ::data::tree_item_base * get_next_in_tree(long long * piLevel);
      virtual ::data::tree_item_base * get_child();
      virtual ::data::tree_item_base * get_relative(::data::enum_relative erelative);
      virtual ::data::tree_item_base * get_next_item(::data::enum_traversal etraversal, long long * piLevel);
      virtual bool _contains(::data::tree_item_base * pitem);
      virtual ::data::tree_item_base * get_visible_item(long long n, long long * piLevel);
      virtual long long get_visible_index(::data::tree_item_base * pitem, long long * piLevel);
      virtual ::collection::count get_visible_count();
      virtual ::data::tree_base * get_tree() = 0;
      virtual void set_tree(::data::tree_base * ptree) = 0;
      virtual void erase_tree_item();
      virtual void erase_tree_item_descendants();
      // For a node's destructor, before its child list goes: a child this list holds last is
      // emptied before it is freed, so freeing a deep tree does not recurse a level a call.
      void release_children_leaf_first();
      virtual void _erase_child(::data::tree_item_base * pitemChild);
      virtual ::collection::index find_child_index(::data::tree_item_base * pitemChild);
      virtual bool contains_child(::data::tree_item_base * pitemChild);
      virtual ::data::tree_item_base * get_child_at(::collection::index iIndex);
      virtual void erase_child_at(::collection::index iIndex);
      virtual void insert_child_at(::collection::index iIndex, ::data::tree_item_base * pitemChild);
      virtual void add_child(::data::tree_item_base * pitemChild);
      virtual void set_child_at(::collection::index iIndex, ::data::tree_item_base * pitemChild);
      virtual void erase_children();
      // Stops at the first child for which the function answers false.
      virtual void for_each_child(const ::data::tree_item_predicate & predicate);
      virtual ::collection::index find_child_index_if(const ::data::tree_item_predicate & predicate);
      virtual bool is_expanded();
      virtual bool is_expandable();
      virtual void on_tree_item_expand();
      virtual bool is_ancestor_of(::data::tree_item_base * pitem);
      virtual bool is_descendant_of(::data::tree_item_base * pitem);


      void reset_children_cache();
      // Whether the item is this one or lies below it, found from the item up, each link
      // checked in the parent's child list: as long as the item's depth, not this subtree's
      // size. An item a parent let go of (its link to it kept) is outside.
      bool holds_by_parents(::data::tree_item_base * pitem);


   protected:


      // Visible steps from this item to the item, less one (-1 when the walk ends first);
      // piWalked receives the steps taken.
      long long visible_steps_to(::data::tree_item_base * pitem, long long * piLevel, long long * piWalked);
      // A child added after the others leaves their indices as they were.
      void appended_child(::data::tree_item_base * pitemChild);
      bool _insert_child(::data::enum_relative erelative, ::data::tree_item_base * pitem);
      bool _insert_sibling(::data::enum_relative erelative, ::data::tree_item_base * pitem);
      bool _replace(::data::tree_item_base * pitem);


   };


   // A predicate over items from any callable.
   template < typename CALLABLE >
   class tree_item_callable :
      public ::function_base_3 < bool, ::data::tree_item_base * >
   {
   public:


      CALLABLE m_callable;


      explicit tree_item_callable(CALLABLE callable) : m_callable(callable) {}


      bool operator()(::data::tree_item_base * pitem) override { return m_callable(pitem); }


   };


   template < typename CALLABLE >
   ::data::tree_item_predicate tree_item_predicate_of(CALLABLE callable)
   {

      return ::data::tree_item_predicate(::pointer < ::subparticle >::adopt(new ::data::tree_item_callable < CALLABLE >(callable)));

   }


} // namespace data
