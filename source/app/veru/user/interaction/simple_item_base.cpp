#include "veru/user/interaction/simple_item_base.h"

#include "veru/user/interaction/item.h"


namespace user
{


   simple_item_base::simple_item_base() = default;


   simple_item_base::~simple_item_base() = default;


   ::item * simple_item_base::get_item_of_holder()
   {

      return m_pitem;

   }


   void simple_item_base::set_item_of_holder(::item * pitem)
   {

      m_pitem = pitem;

   }


} // namespace user
