#pragma once


#include "veru/collection/count.h"
#include "veru/user/interaction/item.h"


template < typename TYPE > class pointer_array;


// An item that owns an ordered list of items; its own kind and index name the container.
class item_container :
   virtual public ::item
{
public:


   // Made on first need; positions that set_item_at skips stay null.
   ::pointer < ::pointer_array < ::item > > m_pitema;


   item_container();
   ~item_container() override;


   virtual ::collection::count get_item_count();
   virtual void erase_all_items();
   // Places the item at the position (growing with null slots) and gives it that index.
   virtual void set_item_at(::collection::index iPosition, ::item * pitem);
   // Appends the item and gives it its position as index.
   virtual void add_item_with_index(::item * pitem);
   // Appends a new item that keeps the given index.
   virtual ::pointer < ::item > create_item(::enum_element eelement, long long iItem);
   // Appends the item; its index does not change.
   virtual ::collection::index add_item(::item * pitem);
   // A plain number is a position; an element-kind atom finds by kind; any other atom by item id.
   virtual ::collection::index find_item_index(const ::atom & atom);
   virtual long long container_item_index();
   virtual ::collection::index find_item_position(const ::item * pitem);
   virtual ::item * find_item_by_atom(const ::atom & atom);
   virtual ::pointer < ::item > get_item_by_atom(const ::atom & atom);
   virtual bool has_item_by_atom(const ::atom & atom);
   virtual ::pointer < ::item > find_item(::enum_element eelement, long long iItem);
   virtual ::pointer < ::item > get_item(::enum_element eelement, long long iItem);


   // Two item states a container may mark. Each default asks the other of its pair, so a class
   // that enumerates items overrides the predicate or the getter of each pair; as they are, no
   // item is in either state.
   virtual bool is_state_a_item(::item * pitem);
   virtual ::pointer < ::item > state_a_item();
   virtual bool is_state_b_item(::item * pitem);
   virtual ::pointer < ::item > state_b_item();
   virtual void item_hook_a();
   virtual void item_hook_b();
   virtual ::pointer < ::item > enumerated_item(::collection::index iPosition);
   virtual ::collection::count enumerated_item_count();


protected:


   ::pointer_array < ::item > & item_array();


};
