#include "veru/exception/exception.h"
#include "veru/collection/pointer_array.h"
#include "veru/user/interaction/item_container.h"

#include <gtest/gtest.h>

#include <limits>


namespace
{


   ::pointer < ::item_container > itemcontainer_new()
   {

      return ::pointer < ::item_container >::adopt(new ::item_container());

   }


   ::pointer < ::item > itemcontainer_new_item(::enum_element eelement, long long iItem)
   {

      return ::pointer < ::item >::adopt(new ::item(eelement, iItem));

   }


   // Enumerates the items it holds, as a list does.
   class itemcontainer_enumerating :
      public ::item_container
   {
   public:


      ::pointer < ::item > enumerated_item(::collection::index iPosition) override
      {

         if (iPosition < 0 || iPosition >= get_item_count())
         {

            ADD_FAILURE() << "asked for position " << iPosition << " of " << get_item_count();

            return {};

         }

         return (*m_pitema)[iPosition];

      }


      ::collection::count enumerated_item_count() override
      {

         return get_item_count();

      }


   };


   // Marks the first item through the state-a predicate and the second one through the
   // state-b getter.
   class itemcontainer_marking :
      public itemcontainer_enumerating
   {
   public:


      bool is_state_a_item(::item * pitem) override
      {

         return ::is_set(pitem) && pitem->m_iItem == 0;

      }


      ::pointer < ::item > state_b_item() override
      {

         return (*m_pitema)[1];

      }


   };


   // The other way round: the state-a getter and the state-b predicate.
   class itemcontainer_marking_mirror :
      public itemcontainer_enumerating
   {
   public:


      ::pointer < ::item > state_a_item() override
      {

         return (*m_pitema)[1];

      }


      bool is_state_b_item(::item * pitem) override
      {

         return ::is_set(pitem) && pitem->m_iItem == 0;

      }


   };


} // namespace


TEST(ItemContainer, GetItemTwiceGivesTheSameItem)
{

   auto pcontainer = itemcontainer_new();

   auto pitem1 = pcontainer->get_item(::e_element_item, 4);
   auto pitem2 = pcontainer->get_item(::e_element_item, 4);

   ASSERT_TRUE(pitem1);
   EXPECT_EQ(pitem1.m_p, pitem2.m_p);
   EXPECT_EQ(pcontainer->get_item_count(), 1);
   EXPECT_EQ(pitem1->m_iItem, 4);

}


TEST(ItemContainer, CreateKeepsTheIndexAddWithIndexGivesThePosition)
{

   auto pcontainer = itemcontainer_new();

   auto pitemCreated = pcontainer->create_item(::e_element_item, 7);
   auto pitemAdded = itemcontainer_new_item(::e_element_item, 40);
   auto pitemPlain = itemcontainer_new_item(::e_element_item, 50);

   pcontainer->add_item_with_index(pitemAdded);

   EXPECT_EQ(pcontainer->add_item(pitemPlain), 2);
   EXPECT_EQ(pitemCreated->m_iItem, 7);
   EXPECT_EQ(pcontainer->find_item_position(pitemCreated), 0);
   EXPECT_EQ(pitemAdded->m_iItem, 1);
   EXPECT_EQ(pitemPlain->m_iItem, 50) << "add_item leaves the index";
   EXPECT_EQ(pcontainer->get_item_count(), 3);

}


TEST(ItemContainer, SetItemAtGrowsWithNullSlotsThatSearchesPassOver)
{

   auto pcontainer = itemcontainer_new();

   auto pitem = itemcontainer_new_item(::e_element_resize, -1);

   pcontainer->set_item_at(5, pitem);

   ASSERT_EQ(pcontainer->get_item_count(), 6);
   EXPECT_EQ(pitem->m_iItem, 5);

   for (::collection::index i = 0; i < 5; i++)
   {

      EXPECT_FALSE((*pcontainer->m_pitema)[i]) << "position " << i;

   }

   EXPECT_EQ(pcontainer->find_item(::e_element_resize, 5).m_p, pitem.m_p);
   EXPECT_EQ(pcontainer->find_item_position(pitem), 5);
   EXPECT_EQ(pcontainer->find_item_index(::atom(13, ::e_element_resize)), 5);

   auto pitemReplacing = itemcontainer_new_item(::e_element_client, -1);

   pcontainer->set_item_at(5, pitemReplacing);

   EXPECT_EQ(pcontainer->find_item_position(pitem), -1) << "the old item was let go";
   EXPECT_EQ(pcontainer->get_item_count(), 6);

   // The first place, one below the last and the place just past it.
   struct set_case { ::collection::index iPosition; ::collection::count cExpected; };

   const set_case setcasea[] = { { 0, 6 }, { 4, 6 }, { 6, 7 } };

   for (auto & setcase : setcasea)
   {

      auto pitemSet = itemcontainer_new_item(::e_element_item, -1);

      pcontainer->set_item_at(setcase.iPosition, pitemSet);

      EXPECT_EQ(pcontainer->get_item_count(), setcase.cExpected) << "position " << setcase.iPosition;
      EXPECT_EQ(pcontainer->find_item_position(pitemSet), setcase.iPosition);
      EXPECT_EQ(pitemSet->m_iItem, setcase.iPosition);

   }

   EXPECT_EQ(pcontainer->find_item_position(pitemReplacing), 5) << "kept by the sets below it";

}


TEST(ItemContainer, SetItemAtANegativeOrUnreachablePositionThrowsAndKeepsTheIndex)
{

   // A position past any count the array can have is refused as well, the item's index kept.
   struct refused_position { long long iPosition; bool bNegative; };

   const refused_position refusedpositiona[] =
   {
      { -1, true },
      { ::std::numeric_limits < long long >::min(), true },
      { ::std::numeric_limits < long long >::max(), false },
      { 1LL << 62, false },
   };

   for (auto & refusedposition : refusedpositiona)
   {

      auto pcontainer = itemcontainer_new();

      auto pitem = itemcontainer_new_item(::e_element_item, 3);

      try
      {

         pcontainer->set_item_at(refusedposition.iPosition, pitem);

         ADD_FAILURE() << "no exception at " << refusedposition.iPosition;

      }
      catch (const ::exception & exception)
      {

         if (refusedposition.bNegative)
         {

            EXPECT_EQ(exception.m_estatus.as_i64(), -2);
            EXPECT_TRUE(exception.m_strMessage.is_empty());

         }

      }

      EXPECT_EQ(pitem->m_iItem, 3) << refusedposition.iPosition;
      EXPECT_EQ(pcontainer->get_item_count(), 0) << refusedposition.iPosition;

      if (refusedposition.bNegative)
      {

         EXPECT_FALSE(pcontainer->m_pitema);

      }

   }

}


TEST(ItemContainer, FindItemIndexByNumberKindAndIdentifier)
{

   auto pcontainer = itemcontainer_new();

   pcontainer->set_item_at(1, itemcontainer_new_item(::e_element_client, -1));

   auto pitemNamed = itemcontainer_new_item(::e_element_item, -1);

   pitemNamed->m_id = ::atom("close");

   pcontainer->add_item(pitemNamed);

   auto pitemNumbered = itemcontainer_new_item(::e_element_item, -1);

   pitemNumbered->m_id = ::atom(10, 2);

   pcontainer->add_item(pitemNumbered);

   // Position 0 is a null slot: a plain number finds it, but there is no item there.
   struct index_case { ::atom atomKey; ::collection::index iIndex; bool bHasItem; };

   const index_case indexcasea[] =
   {
      { ::atom(0, 0), 0, false },
      { ::atom(0, 3), 3, true },
      { ::atom(0, 4), -1, false },
      { ::atom(0, -1), -1, false },
      { ::atom(13, ::e_element_client), 1, true },
      { ::atom(13, ::e_element_item), 2, true },
      { ::atom(13, ::e_element_resize), -1, false },
      { ::atom("close"), 2, true },
      { ::atom("open"), -1, false },
      { ::atom(10, 2), 3, true },
      { ::atom(1, 2), -1, false },
   };

   for (auto & indexcase : indexcasea)
   {

      ::string str;

      indexcase.atomKey.format_text(str);

      EXPECT_EQ(pcontainer->find_item_index(indexcase.atomKey), indexcase.iIndex) << "kind " << indexcase.atomKey.m_etype << ", " << str.c_str();
      EXPECT_EQ(pcontainer->has_item_by_atom(indexcase.atomKey), indexcase.bHasItem) << "kind " << indexcase.atomKey.m_etype << ", " << str.c_str();

   }

   EXPECT_EQ(pcontainer->get_item_by_atom(::atom("close")).m_p, pitemNamed.m_p);

}


TEST(ItemContainer, WithoutAnArrayAnswersAsEmpty)
{

   auto pcontainer = itemcontainer_new();

   ::item item(::e_element_item, 0);

   pcontainer->erase_all_items();

   EXPECT_EQ(pcontainer->get_item_count(), 0);
   EXPECT_EQ(pcontainer->find_item_index(::atom(0, 0)), -1);
   EXPECT_EQ(pcontainer->find_item_position(&item), -1);
   EXPECT_FALSE(pcontainer->find_item(::e_element_item, 0));
   EXPECT_EQ(pcontainer->find_item_by_atom(::atom(13, ::e_element_item)), nullptr);
   EXPECT_FALSE(pcontainer->m_pitema) << "reading makes no array";

}


TEST(ItemContainer, EraseAllItemsReleasesThemAndKeepsTheArray)
{

   auto pcontainer = itemcontainer_new();

   auto pitem = itemcontainer_new_item(::e_element_item, 0);

   pcontainer->add_item(pitem);

   EXPECT_EQ(pitem->m_countReference, 2);

   pcontainer->erase_all_items();

   EXPECT_EQ(pitem->m_countReference, 1);
   EXPECT_TRUE(pcontainer->m_pitema);
   EXPECT_EQ(pcontainer->get_item_count(), 0);

}


TEST(ItemContainer, ItemStatesAreEmptyUnlessAClassMarksThem)
{

   auto pcontainer = itemcontainer_new();

   auto pitem = pcontainer->create_item(::e_element_item, 0);

   EXPECT_FALSE(pcontainer->state_a_item());
   EXPECT_FALSE(pcontainer->state_b_item());
   EXPECT_FALSE(pcontainer->is_state_a_item(pitem));
   EXPECT_FALSE(pcontainer->is_state_b_item(pitem));
   EXPECT_EQ(pcontainer->container_item_index(), -1);

   auto pcontainerMarking = ::pointer < itemcontainer_marking >::adopt(new itemcontainer_marking());

   auto pcontainerMirror = ::pointer < itemcontainer_marking_mirror >::adopt(new itemcontainer_marking_mirror());

   for (long long i = 0; i < 4; i++)
   {

      pcontainerMarking->create_item(::e_element_item, i);

      pcontainerMirror->create_item(::e_element_item, i);

   }

   auto pitemMarked = pcontainerMarking->state_a_item();

   ASSERT_TRUE(pitemMarked);
   EXPECT_EQ(pitemMarked->m_iItem, 0);
   EXPECT_TRUE(pcontainerMarking->is_state_a_item(pitemMarked));
   EXPECT_TRUE(pcontainerMarking->is_state_b_item((*pcontainerMarking->m_pitema)[1]));
   EXPECT_FALSE(pcontainerMarking->is_state_b_item(pitemMarked));

   auto pitemMirrored = pcontainerMirror->state_b_item();

   ASSERT_TRUE(pitemMirrored);
   EXPECT_EQ(pitemMirrored->m_iItem, 0);
   EXPECT_TRUE(pcontainerMirror->is_state_a_item((*pcontainerMirror->m_pitema)[1]));
   EXPECT_FALSE(pcontainerMirror->is_state_a_item(pitemMirrored));

   // Without a marked item each walk passes over the whole enumeration and finds nothing.
   auto pcontainerUnmarked = ::pointer < itemcontainer_marking >::adopt(new itemcontainer_marking());

   auto pcontainerUnmarkedMirror = ::pointer < itemcontainer_marking_mirror >::adopt(new itemcontainer_marking_mirror());

   for (long long i = 1; i < 4; i++)
   {

      pcontainerUnmarked->create_item(::e_element_item, i);

      pcontainerUnmarkedMirror->create_item(::e_element_item, i);

   }

   EXPECT_FALSE(pcontainerUnmarked->state_a_item());
   EXPECT_FALSE(pcontainerUnmarkedMirror->state_b_item());

}
