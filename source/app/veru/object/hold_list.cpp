#include "veru/object/hold_list.h"

#include <atomic>
#include <utility>


long long hold_list::add_hold(const ::scoped_string & scopedstrName, const ::function < void() > & procedure)
{

   hold hold;

   hold.m_strName = scopedstrName;

   hold.m_iNumber = next_hold_number();

   hold.m_procedure = procedure;

   m_holda.add(hold);

   return hold.m_iNumber;

}


void hold_list::release_holds()
{

   // Taken out first: a procedure may add holds of its own.
   auto holda = std::move(m_holda);

   for (auto & hold : holda)
   {

      hold.m_procedure();

   }

}


long long hold_list::next_hold_number()
{

   static std::atomic < long long > s_iHold{ 0 };

   return ++s_iHold;

}
