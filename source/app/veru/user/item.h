#pragma once


#include "veru/object/particle.h"
#include "veru/user/enum_element.h"


// A part of an interface element: its kind and, where it has one, its index.
class item :
   virtual public ::particle
{
public:


   ::enum_element m_eelement;
   long long m_iItem;


   explicit item(::enum_element eelement = ::e_element_none, long long iItem = -1) :
      m_eelement(eelement),
      m_iItem(iItem)
   {
   }


   // Whether the item names a real part: any index, or a kind that is neither none nor the
   // plain item kind. A null item is not set.
   static bool is_set(const ::item * pitem);


};
