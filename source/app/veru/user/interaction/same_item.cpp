#include "veru/user/interaction/same_item.h"

#include "veru/user/interaction/item.h"


bool is_same_item(const ::item * pitemA, const ::item * pitemB)
{

   bool bSetA = ::item::is_set(pitemA);

   bool bSetB = ::item::is_set(pitemB);

   if (!bSetA || !bSetB)
   {

      return bSetA == bSetB;

   }

   return pitemA->identity() == pitemB->identity();

}
