#include "led_design/screen/cabinet_key_set.h"

#include <algorithm>


bool cabinet_key_set::add(unsigned int uKey)
{

   if (!m_setMember.insert(uKey).second)
   {

      return false;

   }

   m_uaOrder.push_back(uKey);

   return true;

}


bool cabinet_key_set::erase(unsigned int uKey)
{

   if (m_setMember.erase(uKey) == 0)
   {

      return false;

   }

   m_uaOrder.erase(std::find(m_uaOrder.begin(), m_uaOrder.end(), uKey));

   return true;

}


void cabinet_key_set::clear()
{

   m_uaOrder.clear();

   m_setMember.clear();

}
