#pragma once


#include "veru/collection/pair_map.h"
#include "veru/user/interaction/item_container.h"


// An item that keeps item containers under 64-bit keys.
class item_container_map :
   virtual public ::item
{
public:


   ::pair_map < long long, ::pointer < ::item_container > > m_mapItemContainer;


   item_container_map();
   ~item_container_map() override;


   // Always leaves an entry for the key behind, empty (and the answer null) when none was stored.
   ::pointer < ::item_container > get_item_container(long long iKey);


};
