#include "veru/user/item.h"
#include "veru/string/range.h"


bool item::is_set(const ::item * pitem)
{

   if (::is_null_address(pitem))
   {

      return false;

   }

   if (pitem->m_iItem >= 0)
   {

      return true;

   }

   return pitem->m_eelement != ::e_element_none && pitem->m_eelement != ::e_element_item;

}
