#include "veru/collection/list.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   template < typename LIST >
   std::vector < long long > elements_of(const LIST & list)
   {

      std::vector < long long > elements;

      for (auto & element : list)
      {

         elements.push_back((long long) element);

      }

      return elements;

   }


   class counted :
      virtual public ::particle
   {
   };


} // namespace


TEST(List, AddTail_OnEmptyListMakesFirstAndLast)
{

   ::list < long long > list;

   auto pnode = list.add_tail(7);

   EXPECT_EQ(list.first_node(), pnode);

   EXPECT_EQ(list.last_node(), pnode);

   EXPECT_EQ(pnode->m_next, nullptr);

   EXPECT_EQ(pnode->m_previous, nullptr);

   EXPECT_EQ(list.get_count(), 1);

   auto pnode2 = list.add_tail(8);

   EXPECT_EQ(pnode->m_next, pnode2);

   EXPECT_EQ(pnode2->m_previous, pnode);

   EXPECT_EQ(list.last_node(), pnode2);

   EXPECT_EQ(elements_of(list), (std::vector < long long > { 7, 8 }));

}


TEST(List, Erase_RemovesFirstOccurrenceFromPosition)
{

   ::comparable_eq_list < long long > list;

   for (long long i : { 1, 2, 3, 2, 4 })
   {

      list.add_tail(i);

   }

   ::list_node < long long > * pnodePosition = nullptr;

   EXPECT_TRUE(list.erase(2, pnodePosition));

   EXPECT_EQ(elements_of(list), (std::vector < long long > { 1, 3, 2, 4 }));

   ASSERT_NE(pnodePosition, nullptr);

   EXPECT_EQ(pnodePosition->m_element, 3) << "the position is left on the node after the removed one";

   EXPECT_FALSE(list.erase(9));

   EXPECT_EQ(list.get_count(), 4);

}


TEST(List, EraseAll_RemovesEveryOccurrence)
{

   ::comparable_eq_list < long long > list;

   for (long long i : { 2, 1, 2 })
   {

      list.add_tail(i);

   }

   EXPECT_EQ(list.erase_all(2), 2);

   EXPECT_EQ(elements_of(list), (std::vector < long long > { 1 }));

   EXPECT_EQ(list.first_node(), list.last_node());

   EXPECT_EQ(list.erase_all(5), 0);

}


TEST(List, EraseAll_StaysInsideItsRange)
{

   ::comparable_eq_list < long long > list;

   for (long long i : { 2, 1, 2, 3, 2 })
   {

      list.add_tail(i);

   }

   auto pnodeStart = list.first_node()->m_next;

   auto pnodeEnd = list.last_node();

   EXPECT_EQ(list.erase_all(2, pnodeStart, pnodeEnd), 1);

   EXPECT_EQ(elements_of(list), (std::vector < long long > { 2, 1, 3, 2 }));

   // Removing the last node from a start past the first does not begin again at the first.
   EXPECT_EQ(list.erase_all(2, list.first_node()->m_next), 1);

   EXPECT_EQ(elements_of(list), (std::vector < long long > { 2, 1, 3 }));

}


TEST(List, Erase_OnlyElementEmptiesTheList)
{

   ::comparable_eq_list < long long > list;

   list.add_tail(5);

   EXPECT_TRUE(list.erase(5));

   EXPECT_EQ(list.first_node(), nullptr);

   EXPECT_EQ(list.last_node(), nullptr);

   EXPECT_EQ(list.get_count(), 0);

   list.clear();

   EXPECT_EQ(list.get_count(), 0);

}


TEST(List, PointerElements_AreReleasedWhenRemoved)
{

   auto p = ::pointer < counted >::adopt(new counted());

   {

      ::comparable_eq_list < ::pointer < counted > > list;

      list.add_tail(p);

      list.add_tail(p);

      list.add_tail(p);

      EXPECT_EQ(p->m_countReference, 4);

      EXPECT_TRUE(list.erase(p));

      EXPECT_EQ(p->m_countReference, 3);

   }

   EXPECT_EQ(p->m_countReference, 1);

}


TEST(List, PickHead_TakesTheElementsInOrderAndRelinks)
{

   ::list < long long > list;

   long long i = -1;

   EXPECT_FALSE(list.pick_head(i));

   EXPECT_EQ(i, -1) << "an empty list leaves the target alone";

   list.add_tail(1);

   list.add_tail(2);

   list.add_tail(3);

   ASSERT_TRUE(list.pick_head(i));

   EXPECT_EQ(i, 1);

   EXPECT_EQ(list.get_count(), 2);

   EXPECT_EQ(list.first_node()->m_previous, nullptr);

   EXPECT_EQ(elements_of(list), (std::vector < long long > { 2, 3 }));

   ASSERT_TRUE(list.pick_head(i));

   ASSERT_TRUE(list.pick_head(i));

   EXPECT_EQ(i, 3);

   EXPECT_EQ(list.first_node(), nullptr);

   EXPECT_EQ(list.last_node(), nullptr);

   EXPECT_EQ(list.get_count(), 0);

   list.add_tail(4);

   EXPECT_EQ(elements_of(list), (std::vector < long long > { 4 })) << "the list is usable after being emptied";

}


TEST(List, PickHead_MovesAPointerWithoutAnExtraReference)
{

   auto p = ::pointer < counted >::adopt(new counted());

   ::list < ::pointer < counted > > list;

   list.add_tail(p);

   EXPECT_EQ(p->m_countReference, 2);

   ::pointer < counted > pTaken;

   ASSERT_TRUE(list.pick_head(pTaken));

   EXPECT_EQ(pTaken.m_p, p.m_p);

   EXPECT_EQ(p->m_countReference, 2) << "the node's reference moved into the target";

   pTaken.release();

   EXPECT_EQ(p->m_countReference, 1);

}
