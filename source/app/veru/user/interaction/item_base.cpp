#include "veru/user/interaction/item_base.h"

#include "veru/user/interaction/item.h"


namespace user
{


   item_base::item_base() = default;


   item_base::~item_base() = default;


   ::string item_base::get_item_text()
   {

      auto pitem = get_item_of_holder();

      if (!pitem)
      {

         return {};

      }

      return pitem->item_text(this, 0);

   }


   long long item_base::get_item_number()
   {

      auto pitem = get_item_of_holder();

      if (!pitem)
      {

         return -1;

      }

      return pitem->item_number(this, 0);

   }


   ::particle * item_base::get_item_object()
   {

      auto pitem = get_item_of_holder();

      if (!pitem)
      {

         return nullptr;

      }

      return pitem->item_object(this, 0);

   }


} // namespace user
