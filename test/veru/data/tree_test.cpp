#include "tree_test_support.h"

#include "veru/data/listener.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   using ::data_test::test_tree;
   using ::data_test::test_tree_item;


   ::pointer < test_tree > new_test_tree()
   {

      return ::pointer < test_tree >::adopt(new test_tree());

   }


   // Children of the root: a (with child a1, collapsed), b (with child b1, expanded), c.
   class TreeFixture :
      public ::testing::Test
   {
   public:


      ::pointer < test_tree > m_ptree = new_test_tree();
      ::data::tree_item_base * m_pitemA = nullptr;
      ::data::tree_item_base * m_pitemA1 = nullptr;
      ::data::tree_item_base * m_pitemB = nullptr;
      ::data::tree_item_base * m_pitemB1 = nullptr;
      ::data::tree_item_base * m_pitemC = nullptr;


      void SetUp() override
      {

         m_pitemA = m_ptree->add(nullptr, 1);
         m_pitemA1 = m_ptree->add(m_pitemA, 2);
         m_pitemB = m_ptree->add(nullptr, 3);
         m_pitemB1 = m_ptree->add(m_pitemB, 4);
         m_pitemC = m_ptree->add(nullptr, 5);
         m_ptree->expand_tree_item(m_pitemB);

      }


      void TearDown() override
      {

         m_ptree->erase_all_tree_items();

      }


   };


} // namespace


TEST_F(TreeFixture, VisibleItemSkipsChildrenOfCollapsedItems)
{

   EXPECT_EQ(m_ptree->get_visible_item(0, nullptr), m_pitemA);
   EXPECT_EQ(m_ptree->get_visible_item(1, nullptr), m_pitemB);
   EXPECT_EQ(m_ptree->get_visible_item(2, nullptr), m_pitemB1);
   EXPECT_EQ(m_ptree->get_visible_item(3, nullptr), m_pitemC);
   EXPECT_EQ(m_ptree->get_visible_item(4, nullptr), nullptr);
   EXPECT_EQ(m_ptree->get_visible_item(-1, nullptr), m_ptree.m_p);

   long long iCount = 9;
   EXPECT_EQ(m_ptree->get_visible_tree_item(1, nullptr, &iCount), m_pitemB);
   EXPECT_EQ(m_ptree->get_visible_tree_item(9, nullptr, &iCount), nullptr);
   EXPECT_EQ(iCount, 0);

}


TEST_F(TreeFixture, VisibleIndexCountsFromAfterTheStart)
{

   EXPECT_EQ(m_ptree->get_visible_index(m_ptree, nullptr), -1);
   EXPECT_EQ(m_ptree->get_visible_index(m_pitemB1, nullptr), 2);
   EXPECT_EQ(m_ptree->get_visible_index(m_pitemA1, nullptr), -1);

   long long iAccumulator = 10;
   EXPECT_EQ(m_ptree->get_visible_tree_index(m_pitemC, nullptr, &iAccumulator), 3);
   EXPECT_EQ(iAccumulator, 13);
   EXPECT_EQ(m_ptree->get_visible_tree_index(m_pitemA1, nullptr, &iAccumulator), -1);
   EXPECT_EQ(iAccumulator, 17);
   EXPECT_EQ(m_ptree->get_visible_tree_index(m_pitemA, nullptr, &iAccumulator), 0);
   EXPECT_EQ(iAccumulator, 17) << "the first visible item adds its index, 0";

   EXPECT_EQ(m_ptree->get_visible_count(), 4);
   EXPECT_EQ(m_pitemB->get_visible_descendant_count(), 1);
   EXPECT_EQ(m_pitemA->get_visible_descendant_count(), 0);

}


TEST_F(TreeFixture, NavigationAnswersSiblingsParentsAndLevels)
{

   EXPECT_EQ(m_pitemB->get_relative(::data::e_relative_parent), m_ptree.m_p);
   EXPECT_EQ(m_pitemB->get_relative(::data::e_relative_first_sibling), m_pitemA);
   EXPECT_EQ(m_pitemB->get_relative(::data::e_relative_previous_sibling), m_pitemA);
   EXPECT_EQ(m_pitemB->get_relative(::data::e_relative_next_sibling), m_pitemC);
   EXPECT_EQ(m_pitemB->get_relative(::data::e_relative_last_sibling), m_pitemC);
   EXPECT_EQ(m_pitemB->get_relative(::data::e_relative_first_child), m_pitemB1);
   EXPECT_EQ(m_pitemB->get_relative(::data::e_relative_replace), nullptr);
   EXPECT_EQ(m_pitemA->get_previous_sibling(), nullptr);
   EXPECT_EQ(m_pitemC->get_next_sibling(), nullptr);
   EXPECT_EQ(m_pitemB1->get_previous_sibling_or_parent(), m_pitemB);
   EXPECT_EQ(m_pitemB->get_index(), 1);
   EXPECT_EQ(m_ptree->get_index(), -1);

   // Levels after an insertion: the root -1, its children 0, theirs 1.
   EXPECT_EQ(m_ptree->m_iLevel, -1);
   EXPECT_EQ(m_pitemC->get_level(), 0);
   EXPECT_EQ(m_pitemB1->get_level(), 1);
   EXPECT_EQ(m_pitemC->calc_level(), 0) << "a level already known is kept";
   EXPECT_EQ(m_pitemB->get_last_child(), m_pitemB1) << "an only child is also the last";

   // A change of the tree numbers the levels again.
   m_pitemB1->m_iLevel = 7;
   m_ptree->tree_changed();
   EXPECT_EQ(m_pitemB1->get_level(), 1);

   long long iLevel = 0;
   EXPECT_EQ(m_pitemA1->get_next_in_tree(&iLevel), m_pitemB);
   EXPECT_EQ(iLevel, -1);

   EXPECT_TRUE(m_pitemB1->is_descendant_of(m_ptree));
   EXPECT_TRUE(m_pitemB->is_ancestor_of(m_pitemB1));
   EXPECT_FALSE(m_pitemA->is_ancestor_of(m_pitemB1));
   EXPECT_FALSE(m_pitemA->is_ancestor_of(nullptr));
   EXPECT_FALSE(m_pitemB1->is_descendant_of(nullptr));

}


TEST_F(TreeFixture, UserDataSearchesTakeSixtyFourBits)
{

   m_pitemB1->m_uUserData = 0x1'0000'0004ull;

   EXPECT_EQ(m_ptree->find_tree_item_by_user_data(0x1'0000'0004ull), m_pitemB1);
   EXPECT_EQ(m_pitemB->_get_child_by_user_data(0x1'0000'0004ull), m_pitemB1);
   EXPECT_EQ(m_ptree->find_tree_item_by_user_data(4), nullptr);
   // The start itself is not tested; the walk goes on to the end of the whole tree.
   EXPECT_EQ(m_pitemA->find_tree_item_by_user_data(1), nullptr);
   EXPECT_EQ(m_pitemA->find_tree_item_by_user_data(5), m_pitemC);

}


TEST(Tree, ExpandableChildIsCountedAmongChildrenWithChildren)
{

   auto ptree = new_test_tree();

   ::data::tree_item_base * pitemParent = ptree->add();

   ::data::tree_item_base * pitemaChild[4];

   for (auto & pitem : pitemaChild)
   {

      pitem = ptree->add(pitemParent);

   }

   ptree->add(pitemaChild[1]);
   ptree->add(pitemaChild[3]);

   EXPECT_EQ(pitemParent->get_expandable_children_count(), 2);
   EXPECT_EQ(pitemParent->_get_expandable_child(0), pitemaChild[1]);
   EXPECT_EQ(pitemParent->_get_expandable_child(1), pitemaChild[3]);
   EXPECT_EQ(pitemParent->_get_expandable_child(2), nullptr);

   ::data::tree_item_base_ptr_array itema;
   pitemParent->_get_children(itema);
   EXPECT_EQ(itema.get_count(), 4);

   ptree->erase_all_tree_items();

}


TEST(Tree, ExpandingAndCollapsingSetTheFlags)
{

   auto ptree = new_test_tree();

   auto pitemLeaf = ptree->add();

   EXPECT_EQ(ptree->expand_tree_item(pitemLeaf), 0);
   EXPECT_FALSE(pitemLeaf->is_expanded());

   auto pitemParent = ptree->add();
   ptree->add(pitemParent);
   ptree->add(pitemParent);

   EXPECT_EQ(ptree->expand_tree_item(pitemParent), 2);
   EXPECT_TRUE(pitemParent->is_expanded());
   EXPECT_TRUE(pitemParent->is_expandable());
   EXPECT_NE(ptree->expand_tree_item(pitemParent), 0);

   EXPECT_EQ(ptree->collapse_tree_item(pitemParent), 2);
   EXPECT_FALSE(pitemParent->is_expanded());
   EXPECT_TRUE(pitemParent->is_expandable());
   EXPECT_EQ(ptree->collapse_tree_item(pitemParent), 0);

   pitemLeaf->m_eflagTreeItem = ::data::e_flag_expanded;
   EXPECT_EQ(ptree->collapse_tree_item(pitemLeaf), 0);
   EXPECT_EQ(pitemLeaf->m_eflagTreeItem, 0u);

   ptree->erase_all_tree_items();

}


TEST_F(TreeFixture, InsertingAnItemIntoItsOwnSubtreeOrIntoItsAncestorRaises)
{

   // Below itself, and (the mended case) one of its ancestors below it: a cycle either way.
   const std::pair < ::data::tree_item_base *, ::data::tree_item_base * > cases[] =
   {
      { m_pitemB, m_pitemB },
      { m_pitemB1, m_pitemB },
      { m_pitemB, m_pitemB1 },
   };

   for (auto [pitemRelative, pitemNew] : cases)
   {

      EXPECT_THROW(m_ptree->insert_tree_item(pitemNew, ::data::e_relative_first_child, pitemRelative, false), ::exception);

   }

   EXPECT_THROW(m_ptree->insert_tree_item(m_ptree, ::data::e_relative_first_child, m_pitemC, false), ::interface_only);

   // A lone item (no parent, no children, as a new one is) as its own child: a cycle too.
   auto pitemLone = m_ptree->create_tree_item();

   EXPECT_THROW(pitemLone->_insert(::data::e_relative_first_child, pitemLone), ::exception);

   // A detached item with a child is no lone one: below its own child it would make a cycle.
   auto pitemChild = m_ptree->create_tree_item();

   ASSERT_TRUE(pitemLone->_insert(::data::e_relative_first_child, pitemChild));

   EXPECT_THROW(pitemChild->_insert(::data::e_relative_first_child, pitemLone), ::exception);

   EXPECT_EQ(pitemChild->get_children_count(), 0);

   pitemLone->erase_tree_item_descendants();

   EXPECT_EQ(m_pitemB->get_children_count(), 1);
   EXPECT_EQ(m_pitemB1->get_children_count(), 0);
   EXPECT_EQ(m_pitemB1->get_parent(), m_pitemB);

}


TEST_F(TreeFixture, FirstSiblingAndValuesAboveEightRaiseThroughTheTree)
{

   const int relativea[] = { ::data::e_relative_first_sibling, 9, 100 };

   for (int iRelative : relativea)
   {

      auto pitem = m_ptree->create_tree_item();

      EXPECT_THROW(m_ptree->insert_tree_item(pitem, (::data::enum_relative) iRelative, m_pitemB, false), ::exception) << iRelative;

      EXPECT_EQ(pitem->get_parent(), nullptr) << iRelative;

   }

   auto pitem = m_ptree->create_tree_item();

   EXPECT_FALSE(m_ptree->insert_tree_item(pitem, ::data::e_relative_parent, m_pitemB, false));
   EXPECT_FALSE(m_ptree->insert_tree_item(nullptr, ::data::e_relative_first_child, m_pitemB, false));
   EXPECT_FALSE(m_pitemB->_insert((::data::enum_relative) -1, pitem));

   auto pitemOutside = m_ptree->create_tree_item();
   EXPECT_FALSE(m_ptree->insert_tree_item(pitem, ::data::e_relative_first_child, pitemOutside, false));

}


TEST_F(TreeFixture, EveryRelativeFormPutsTheItemInItsPlace)
{

   struct case_t { ::data::enum_relative erelative; const char * pszExpected; };

   // Order of the root's children after the insertion relative to b, by user data (9 for the
   // new item; a replacing item takes b's user data, 3).
   const case_t cases[] =
   {
      { ::data::e_relative_previous_sibling, "1 9 3 5" },
      { ::data::e_relative_next_sibling, "1 3 9 5" },
      { ::data::e_relative_last_sibling, "1 3 5 9" },
      { ::data::e_relative_replace, "1 3 5" },
   };

   for (auto & c : cases)
   {

      TearDown();
      SetUp();

      auto pitem = m_ptree->create_tree_item();
      pitem->m_uUserData = 9;

      ASSERT_TRUE(m_ptree->insert_tree_item(pitem, c.erelative, m_pitemB, false)) << c.pszExpected;

      std::string strOrder;

      for (auto pitemChild = m_ptree->get_first_child(); pitemChild; pitemChild = pitemChild->get_next_sibling())
      {

         strOrder += (strOrder.empty() ? "" : " ") + std::to_string(pitemChild->m_uUserData);

      }

      EXPECT_EQ(strOrder, c.pszExpected);
      EXPECT_EQ(pitem->get_parent(), m_ptree.m_p) << c.pszExpected;
      EXPECT_TRUE(m_ptree->contains_child(pitem)) << c.pszExpected;
      EXPECT_EQ(pitem->get_level(), 0) << c.pszExpected;
      EXPECT_EQ(::pointer < test_tree_item >(pitem)->m_ptree, m_ptree.m_p) << c.pszExpected;

   }

}


TEST_F(TreeFixture, ReplacingTakesTheRelativeItemsDataAndErasesIt)
{

   ::pointer < ::item > pitemData = ::pointer < ::item >::adopt(new ::item(::e_element_item, 4));

   m_pitemB->set_item_of_holder(pitemData);

   ::pointer < ::data::tree_item_base > pitemOld(m_pitemB);

   auto pitem = m_ptree->create_tree_item();

   ASSERT_TRUE(m_ptree->insert_tree_item(pitem, ::data::e_relative_replace, m_pitemB, false));

   EXPECT_EQ(pitem->m_uUserData, 3u);
   EXPECT_TRUE(pitem->is_expanded());
   EXPECT_EQ(pitem->get_item_of_holder(), pitemData.m_p);
   EXPECT_EQ(pitemOld->get_parent(), nullptr);
   EXPECT_EQ(pitemOld->get_children_count(), 0);
   EXPECT_EQ(m_ptree->find_tree_item(pitemData, nullptr), pitem.m_p);

   // An item listed elsewhere leaves its former place, as the other forms do: a1 takes c's
   // place and a lets it go; then a1 takes a's place and the root lists it once.
   ASSERT_TRUE(m_ptree->insert_tree_item(m_pitemA1, ::data::e_relative_replace, m_pitemC, false));

   EXPECT_EQ(m_pitemA->get_children_count(), 0);
   EXPECT_EQ(m_pitemA1->get_parent(), m_ptree.m_p);
   EXPECT_EQ(m_ptree->get_children_count(), 3);
   EXPECT_EQ(m_ptree->get_last_child(), m_pitemA1);

   ASSERT_TRUE(m_ptree->insert_tree_item(m_pitemA1, ::data::e_relative_replace, m_pitemA, false));

   EXPECT_EQ(m_ptree->get_children_count(), 2);
   EXPECT_EQ(m_ptree->get_first_child(), m_pitemA1);
   EXPECT_EQ(m_ptree->get_last_child(), pitem.m_p);

}


TEST_F(TreeFixture, SiblingFormsDetachTheItemFromItsFormerParent)
{

   // b1 moves next to a: b no longer lists it.
   ASSERT_TRUE(m_ptree->insert_tree_item(m_pitemB1, ::data::e_relative_next_sibling, m_pitemA, false));

   EXPECT_EQ(m_pitemB->get_children_count(), 0);
   EXPECT_EQ(m_pitemB1->get_parent(), m_ptree.m_p);
   EXPECT_EQ(m_pitemB1->get_index(), 1);
   EXPECT_EQ(m_ptree->get_children_count(), 4);

   ASSERT_TRUE(m_ptree->insert_tree_item(m_pitemA1, ::data::e_relative_last_sibling, m_pitemB, false));

   EXPECT_EQ(m_pitemA->get_children_count(), 0);
   EXPECT_EQ(m_ptree->get_last_child(), m_pitemA1);

}


TEST_F(TreeFixture, AutomaticFormAndRootLastSibling)
{

   auto pitemAuto = m_ptree->create_tree_item();

   // a has a next sibling: the new item becomes a's first child.
   ASSERT_TRUE(m_ptree->insert_tree_item(pitemAuto, ::data::e_relative_auto, m_pitemA, false));
   EXPECT_EQ(m_pitemA->get_first_child(), pitemAuto.m_p);

   auto pitemLast = m_ptree->create_tree_item();

   // c has none: it goes after c.
   ASSERT_TRUE(m_ptree->insert_tree_item(pitemLast, ::data::e_relative_auto, m_pitemC, false));
   EXPECT_EQ(m_ptree->get_last_child(), pitemLast.m_p);

   auto pitemFirst = m_ptree->create_tree_item();

   // The root has no parent: its last sibling is taken as its first child.
   ASSERT_TRUE(m_ptree->insert_tree_item(pitemFirst, ::data::e_relative_last_sibling, nullptr, false));
   EXPECT_EQ(m_ptree->get_first_child(), pitemFirst.m_p);

}


TEST_F(TreeFixture, ErasingItemsAndParentLessForms)
{

   auto pitemLoose = m_ptree->create_tree_item();

   EXPECT_TRUE(pitemLoose->erase_item_from_parent());
   EXPECT_FALSE(pitemLoose->_insert(::data::e_relative_next_sibling, m_ptree->create_tree_item()));
   EXPECT_FALSE(pitemLoose->_insert(::data::e_relative_replace, m_ptree->create_tree_item()));

   // A parent that does not list the item: the link is cleared.
   pitemLoose->set_parent(m_pitemC);
   EXPECT_FALSE(pitemLoose->erase_item_from_parent());
   EXPECT_EQ(pitemLoose->get_parent(), nullptr);

   pitemLoose->set_parent(m_pitemC);
   EXPECT_FALSE(pitemLoose->_insert(::data::e_relative_previous_sibling, m_ptree->create_tree_item()));
   EXPECT_EQ(pitemLoose->get_parent(), nullptr);

   ::pointer < ::data::tree_item_base > pitemB1(m_pitemB1);

   m_pitemB->erase_tree_item();

   EXPECT_EQ(m_ptree->get_children_count(), 2);
   EXPECT_EQ(m_ptree->get_child_at(1), m_pitemC);
   EXPECT_EQ(m_pitemC->get_index(), 1);
   EXPECT_EQ(pitemB1->get_children_count(), 0);

}


// Found from the item up, each link checked in the parent's list: an item its parent let go
// of (the link to it kept) is outside, as is one a stale kept index names elsewhere.
TEST_F(TreeFixture, AnItemIsHeldWhereItsParentsListItUpToTheHolder)
{

   auto ptreeOther = new_test_tree();

   auto pitemOther = ptreeOther->add(nullptr, 9);

   auto pitemLoose = m_ptree->create_tree_item();

   // Naming a parent that never listed it.
   auto pitemStray = m_ptree->create_tree_item();

   pitemStray->set_parent(m_pitemA);

   // The only child of its parent, erased after its index was kept.
   auto pitemOnly = ptreeOther->add(pitemOther, 10);

   ASSERT_EQ(pitemOnly->get_index(), 0);

   ::pointer < ::data::tree_item_base > pitemOnlyHeld(pitemOnly);

   pitemOnly->erase_tree_item();

   ::pointer < ::data::tree_item_base > pitemC(m_pitemC);

   m_pitemC->erase_tree_item();

   struct case_t { const char * m_pszCase; ::data::tree_item_base * m_pitemHolder; ::data::tree_item_base * m_pitem; bool m_bHeld; };

   const case_t casea[] =
   {
      { "the root itself", m_ptree, m_ptree, true },
      { "a grandchild of the root", m_ptree, m_pitemA1, true },
      { "a child", m_pitemA, m_pitemA1, true },
      { "an item itself", m_pitemB, m_pitemB, true },
      { "a cousin", m_pitemA, m_pitemB1, false },
      { "a parent below its child", m_pitemA1, m_pitemA, false },
      { "an erased item, its link kept", m_ptree, pitemC, false },
      { "another tree's item", m_ptree, pitemOther, false },
      { "a loose item", m_ptree, pitemLoose, false },
      { "an item naming a parent that never listed it", m_ptree, pitemStray, false },
      { "an erased only child, its index kept", ptreeOther, pitemOnly, false },
      { "nothing", m_ptree, nullptr, false },
   };

   EXPECT_EQ(pitemC->get_parent(), m_ptree.m_p) << "the link an erase leaves";

   for (const auto & c : casea)
   {

      EXPECT_EQ(c.m_pitemHolder->holds_by_parents(c.m_pitem), c.m_bHeld) << c.m_pszCase;

   }

   // A kept index gone stale: B moved to the front by hand, its kept index still 1.
   ASSERT_EQ(m_pitemB->get_index(), 1);

   ::pointer < ::data::tree_item_base > pitemB(m_pitemB);

   m_ptree->erase_child_at(1);

   m_ptree->insert_child_at(0, m_pitemB);

   EXPECT_TRUE(m_ptree->holds_by_parents(m_pitemB1));

   EXPECT_EQ(m_pitemB->get_index(), 0) << "looked up again";

   // Nothing is inserted beside an item the tree does not hold.
   EXPECT_FALSE(m_ptree->insert_tree_item(m_ptree->create_tree_item(), ::data::e_relative_last_sibling, pitemC, false));

   ptreeOther->erase_all_tree_items();

}


TEST(Tree, FindTreeItemCountsOccurrences)
{

   auto ptree = new_test_tree();

   ::pointer < ::item > pitemData = ::pointer < ::item >::adopt(new ::item(::e_element_item, 1));

   auto pitem1 = ptree->insert_item(pitemData, ::data::e_relative_last_child, nullptr, false);
   auto pitem2 = ptree->insert_item(pitemData, ::data::e_relative_last_child, nullptr, false);

   long long iCount = 1;
   EXPECT_EQ(ptree->find_tree_item(pitemData, &iCount), pitem2);

   iCount = 5;
   EXPECT_EQ(ptree->find_tree_item(pitemData, &iCount), nullptr);
   EXPECT_EQ(iCount, 3);

   EXPECT_EQ(ptree->find_tree_item(pitemData, nullptr), pitem1);
   EXPECT_EQ(ptree->find_tree_item(nullptr, nullptr), nullptr);
   EXPECT_TRUE(ptree->contains_item(pitemData));

   EXPECT_EQ(ptree->insert_item(pitemData, ::data::e_relative_replace, ptree->create_tree_item(), false), nullptr);

   ptree->erase_all_tree_items();

   EXPECT_FALSE(ptree->contains_item(pitemData));

}


namespace
{


   constexpr int DEEP_CHAIN_LEVELS = 200'000;


   // One child a level under the root, linked as a loader links them (no walk up per item).
   // Answers the item at level iHeldLevel.
   ::pointer < ::data::tree_item_base > add_deep_chain(test_tree * ptree, int iHeldLevel)
   {

      ::pointer < ::data::tree_item_base > pitemHeld;

      ::data::tree_item_base * pitemParent = ptree;

      for (int iLevel = 1; iLevel <= DEEP_CHAIN_LEVELS; iLevel++)
      {

         auto pitem = ptree->create_tree_item();

         pitemParent->add_child(pitem);

         pitem->set_parent(pitemParent);

         pitem->m_iLevel = iLevel;

         if (iLevel == iHeldLevel)
         {

            pitemHeld = pitem;

         }

         pitemParent = pitem;

      }

      return pitemHeld;

   }


   ::collection::count chain_length_below(::data::tree_item_base * pitem)
   {

      ::collection::count c = 0;

      for (; pitem->get_children_count() > 0; pitem = pitem->get_child_at(0))
      {

         c++;

      }

      return c;

   }


} // namespace


// A file may describe a tree deeper than the thread's stack: it goes without a call a level.
TEST(Tree, ADeepChainIsErasedAndFreedWithoutRecursion)
{

   auto ptree = new_test_tree();

   // A leaf before the chain: every child of an item is taken apart, not only the first.
   ptree->add();

   auto pitemHeld = add_deep_chain(ptree.m_p, 10);

   EXPECT_EQ(pitemHeld->get_index(), 0);

   ptree->erase_all_tree_items();

   EXPECT_EQ(ptree->get_children_count(), 0);
   EXPECT_EQ(pitemHeld->get_children_count(), 0) << "erasing takes every level apart";
   EXPECT_EQ(pitemHeld->m_iIndexCache, -2) << "and forgets where each item stood";

   pitemHeld = add_deep_chain(ptree.m_p, 10);

   // Freeing lets go only of what nothing else holds: the held item keeps its subtree.
   ptree.release();

   EXPECT_EQ(chain_length_below(pitemHeld), DEEP_CHAIN_LEVELS - 10);

   pitemHeld.release();

}


TEST(Tree, AbstractOperationsOfAPlainItemRaiseInterfaceOnly)
{

   class bare_tree_item :
      public ::data::tree_item_base
   {
   public:

      ::item * get_item_of_holder() override { return nullptr; }
      void set_item_of_holder(::item *) override {}
      ::data::tree_base * get_tree() override { return nullptr; }
      void set_tree(::data::tree_base *) override {}

   };

   bare_tree_item item;

   EXPECT_THROW(item.get_children_count(), ::interface_only);
   EXPECT_THROW(item.get_parent(), ::interface_only);
   EXPECT_THROW(item.find_child_index(nullptr), ::interface_only);
   EXPECT_THROW(item.erase_children(), ::interface_only);

}


TEST(Tree, NewTreeHasAnExpandedRootAndListenersHearOfChanges)
{

   class counting_tree_listener :
      public ::data::listener
   {
   public:

      int m_iUpdates = 0;

      void on_update_data(::data::data *, unsigned int) override { m_iUpdates++; }

   };

   auto ptree = new_test_tree();

   EXPECT_TRUE(ptree->is_expanded());
   EXPECT_TRUE(ptree->is_expandable());
   EXPECT_EQ(ptree->get_children_count(), 0);
   EXPECT_EQ(ptree->get_root_tree_item(), ptree.m_p);

   for (auto pfunction : { &::data::tree_base::query_tree_a, &::data::tree_base::query_tree_b, &::data::tree_base::query_tree_c,
      &::data::tree_base::query_tree_d, &::data::tree_base::query_tree_e, &::data::tree_base::query_tree_f, &::data::tree_base::query_tree_g })
   {
      EXPECT_EQ((ptree.m_p->*pfunction)(), 0);
   }

   ::pointer < counting_tree_listener > plistener = ::pointer < counting_tree_listener >::adopt(new counting_tree_listener());

   plistener->listen(ptree, true);

   ptree->add();
   ptree->notify_listeners(1);

   EXPECT_EQ(plistener->m_iUpdates, 1);

   plistener->listen(ptree, false);

   ptree->erase_all_tree_items();

   ptree->finalize();

   EXPECT_TRUE(ptree->has_flag(e_flag_finalized));

}


TEST(Tree, TopicsGoOnToEverySubTreeInOrder)
{

   class topic_recording_particle :
      public ::particle
   {
   public:

      std::string * m_pstrLog;
      char m_chName;

      topic_recording_particle(std::string * pstrLog, char chName) : m_pstrLog(pstrLog), m_chName(chName) {}

      void handle_topic(::topic *, ::handler_context *) override { *m_pstrLog += m_chName; }

   };

   class tree_with_sub_trees :
      public test_tree
   {
   public:

      ::pointer < ::particle > m_pparticlea[3];

      ::collection::count get_sub_tree_count() override { return 3; }
      ::particle * get_sub_tree(::collection::index i) override { return m_pparticlea[i]; }

   };

   std::string strLog;

   auto ptree = ::pointer < tree_with_sub_trees >::adopt(new tree_with_sub_trees());

   ptree->m_pparticlea[0] = ::pointer < ::particle >::adopt(new topic_recording_particle(&strLog, 'a'));
   // An empty slot between them is passed over.
   ptree->m_pparticlea[2] = ::pointer < ::particle >::adopt(new topic_recording_particle(&strLog, 'b'));

   ptree->handle_topic(nullptr, nullptr);

   EXPECT_EQ(strLog, "ab");

}


TEST(Tree, UpdatingRunsTheHookDropsWhatItThrowsAndEndsTheUpdate)
{

   class hooked_tree :
      public test_tree
   {
   public:

      int m_iUpdates = 0;

      void on_update_tree() override
      {

         m_iUpdates++;

         if (m_iUpdates > 1)
         {
            throw ::exception();
         }

      }

   };

   auto ptree = ::pointer < hooked_tree >::adopt(new hooked_tree());

   for (int iUpdate = 1; iUpdate <= 2; iUpdate++)
   {

      ptree->m_bTreeUpdating = true;

      EXPECT_NO_THROW(ptree->update_tree()) << iUpdate;

      EXPECT_EQ(ptree->m_iUpdates, iUpdate);

      EXPECT_FALSE(ptree->m_bTreeUpdating) << iUpdate;

   }

}
