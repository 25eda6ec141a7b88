#include "veru/user/interaction/item_container_map.h"


item_container_map::item_container_map() = default;


item_container_map::~item_container_map() = default;


::pointer < ::item_container > item_container_map::get_item_container(long long iKey)
{

   return m_mapItemContainer[iKey];

}
