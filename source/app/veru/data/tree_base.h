#pragma once


#include "veru/collection/numeric_array.h"
#include "veru/data/data.h"
#include "veru/data/tree_item_base.h"


class item;


namespace data
{


   using sub_tree_procedure = ::function < void(::particle *) >;


   // An item tree that is a data model and at the same time its own invisible root item.
   // The concrete tree makes the items and keeps the sub-trees.
   class tree_base :
      virtual public ::data::data,
      public ::data::tree_item_base
   {
   public:


      bool m_bTreeUpdating = false;
      ::numeric_array < long long > m_iaTree;


      // An expanded, expandable root and no items.
      tree_base();
      ~tree_base() override;


      virtual ::pointer < ::data::tree_item_base > create_tree_item() = 0;
      virtual void insert_sub_tree(::data::tree_base * ptree);
      virtual void erase_all_tree_items();
      virtual void tree_changed();
      virtual ::collection::count get_sub_tree_count() = 0;
      virtual ::particle * get_sub_tree(::collection::index iIndex) = 0;
      virtual void for_each_sub_tree(const ::data::sub_tree_procedure & procedure);
      // The occurrence count, when given, says which match to answer (0 the first) and
      // receives what is left of it when the walk ends without one.
      virtual ::data::tree_item_base * find_tree_item(::item * pitem, long long * piCount);
      virtual bool contains_item(::item * pitem);
      virtual void on_tree_changed();
      virtual long long expand_tree_item(::data::tree_item_base * pitem);
      virtual long long collapse_tree_item(::data::tree_item_base * pitem);
      virtual void on_tree_hook_a();
      virtual void on_tree_hook_b();
      virtual ::data::tree_item_base * get_visible_tree_item(long long n, long long * piLevel, long long * piCount);
      virtual long long get_visible_tree_index(::data::tree_item_base * pitem, long long * piLevel, long long * piAccumulator);
      virtual void update_tree_item_levels();
      virtual ::data::tree_item_base * get_base_tree_item();
      virtual ::data::tree_item_base * get_root_tree_item();
      // Under the tree's own lock (re-entrant: the automatic form calls itself).
      virtual bool insert_tree_item(::data::tree_item_base * pitemNew, ::data::enum_relative erelative, ::data::tree_item_base * pitemRelative, bool bNoUpdate);
      virtual ::data::tree_item_base * insert_item(::item * pitem, ::data::enum_relative erelative, ::data::tree_item_base * pitemRelative, bool bNoUpdate);
      virtual long long query_tree_a();
      virtual void on_tree_hook_c();
      virtual void on_tree_hook_d();
      virtual void on_tree_hook_e();
      virtual void on_tree_hook_f();
      virtual long long query_tree_b();
      virtual long long query_tree_c();
      virtual long long query_tree_d();
      virtual long long query_tree_e();
      virtual long long query_tree_f();
      virtual long long query_tree_g();
      virtual void on_update_tree();
      virtual void update_tree();


      // As the root item's, holding a reference on each item walked.
      bool _contains(::data::tree_item_base * pitem) override;

      // Topics go on to every sub-tree, in order.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      long long finalize() override;


   protected:


      bool _insert_tree_item(::data::tree_item_base * pitemNew, ::data::enum_relative erelative, ::data::tree_item_base * pitemRelative);


   };


} // namespace data
