#include "interaction_test_support.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/property/property.h"
#include "veru/handler/topic.h"
#include "veru/message/simple_command.h"
#include "veru/user/frame/docking_record.h"
#include "veru/user/thread/graphics_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::status_of;
using ::interaction_test::test_element;


namespace
{



   // root
   //   a
   //     a1
   //     a2
   //   b
   //     b1
   //   c
   struct InteractionRelationTree :
      public ::testing::Test
   {

      ::pointer < test_element > m_proot = new_element("root");
      ::pointer < test_element > m_pa = new_element("a");
      ::pointer < test_element > m_pa1 = new_element("a1");
      ::pointer < test_element > m_pa2 = new_element("a2");
      ::pointer < test_element > m_pb = new_element("b");
      ::pointer < test_element > m_pb1 = new_element("b1");
      ::pointer < test_element > m_pc = new_element("c");


      InteractionRelationTree()
      {

         m_pa->set_parent(m_proot);
         m_pa1->set_parent(m_pa);
         m_pa2->set_parent(m_pa);
         m_pb->set_parent(m_proot);
         m_pb1->set_parent(m_pb);
         m_pc->set_parent(m_proot);

      }


      ~InteractionRelationTree() override { release_tree(m_proot); }


      static std::string id_of(::user::interaction * pinteraction)
      {

         return ::is_set(pinteraction) ? pinteraction->m_id.as_string().c_str() : "(null)";

      }


   };


   // A docking child that takes a band of the given height from the top of the record.
   class docking_band :
      public test_element
   {
   public:


      int m_iHeight = 0;


      void install_message_routing(::channel * pchannel) override
      {

         test_element::install_message_routing(pchannel);

         pchannel->add_message_handler(::e_message_docking, ::message::dispatcher(this, &docking_band::on_message_docking));

      }


      void on_message_docking(::message::message * pmessage)
      {

         auto pdockingrecord = (::user::docking_record *) pmessage->m_lparam;

         pdockingrecord->m_rectangle.top += m_iHeight;

         pdockingrecord->m_sizeTotal.cx = std::max(pdockingrecord->m_sizeTotal.cx, 30);

         pdockingrecord->m_sizeTotal.cy += m_iHeight;

      }


   };


} // namespace


TEST_F(InteractionRelationTree, NextInTreeWalksParentsBeforeChildrenAndEndsAtTheLastElement)
{

   EXPECT_EQ(id_of(m_pa2->next_in_tree(true, nullptr)), "b") << "the last child answers its parent's next sibling";

   EXPECT_EQ(id_of(m_pc->next_in_tree(true, nullptr)), "(null)") << "the last element of the tree";

   EXPECT_EQ(id_of(m_pc->next_in_tree(false, nullptr)), "(null)");

   std::vector < std::string > straOrder;

   for (::user::interaction * p = m_proot; ::is_set(p); p = p->next_in_tree(false, nullptr))
   {

      straOrder.push_back(id_of(p));

   }

   EXPECT_EQ(straOrder, (std::vector < std::string >{ "root", "a", "a1", "a2", "b", "b1", "c" }));

   EXPECT_EQ(id_of(m_pa->next_in_tree(false, m_pa1)), "(null)") << "the stop element is not answered";

}


TEST_F(InteractionRelationTree, StepInTreeKnowsTwoDirections)
{

   EXPECT_EQ(id_of(m_pa->step_in_tree(0)), "b") << "direction 0 skips the element's own children";

   EXPECT_EQ(id_of(m_pa->step_in_tree(1)), "a1");

   EXPECT_EQ(status_of([this]() { m_pa->step_in_tree(2); }), -2);

}


TEST_F(InteractionRelationTree, TheFirstFocusCandidateIsFoundInsideTheSubtreeOnly)
{

   EXPECT_EQ(m_pc->first_focus_candidate(), nullptr) << "no children";

   m_pb1->m_bTakesFocus = true;

   m_pc->m_bTakesFocus = true;

   EXPECT_EQ(m_pa->first_focus_candidate(), nullptr) << "b1 and c lie outside a";

   EXPECT_EQ(id_of(m_proot->first_focus_candidate()), "b1");

   m_pa2->m_bTakesFocus = true;

   EXPECT_EQ(id_of(m_pa->first_focus_candidate()), "a2");

}


TEST_F(InteractionRelationTree, GenerationsAndAncestry)
{

   EXPECT_EQ(m_pa->generations_to(m_pa), 0);

   EXPECT_EQ(m_proot->generations_to(m_pa1), 2);

   EXPECT_EQ(m_pa->generations_to(m_pb1), -1) << "unrelated";

   EXPECT_FALSE(m_pa->is_ancestor_of(m_pa, false));

   EXPECT_TRUE(m_pa->is_ancestor_of(m_pa, true));

   EXPECT_TRUE(m_proot->is_ancestor_of(m_pb1, false));

   EXPECT_TRUE(m_pb1->is_descendant_of(m_proot, false));

   EXPECT_FALSE(m_pb1->is_descendant_of(m_pb1, false));

   EXPECT_TRUE(m_proot->has_descendant(m_pa2, false));

   EXPECT_FALSE(m_proot->has_descendant(nullptr, true));

   EXPECT_TRUE(m_proot->has_under_parent_or_owner(m_pa2, false));

   EXPECT_FALSE(m_pa2->has_under_parent_or_owner(m_proot, false));

   EXPECT_FALSE(m_pa2->has_under_parent_or_owner(m_pa2, false));

   EXPECT_TRUE(m_pa2->has_under_parent_or_owner(m_pa2, true));

   EXPECT_FALSE(m_proot->has_under_parent_or_owner(nullptr, true));

   EXPECT_TRUE(m_proot->is_child(m_pa1, true));

   EXPECT_FALSE(m_proot->is_child(m_pa1, false));

   EXPECT_EQ(m_proot->index_of_child(m_pc), 2);

   EXPECT_EQ(m_proot->index_of_child(m_pa1), -1);

}


TEST_F(InteractionRelationTree, SiblingsAreAnsweredFromTheParentsList)
{

   EXPECT_EQ(id_of(dynamic_cast < ::user::interaction * >(m_pb->next_sibling())), "c");

   EXPECT_EQ(id_of(dynamic_cast < ::user::interaction * >(m_pb->previous_sibling())), "a");

   EXPECT_EQ(m_pa->previous_sibling(), nullptr);

   EXPECT_EQ(m_pc->next_sibling(), nullptr);

   EXPECT_EQ(id_of(dynamic_cast < ::user::interaction * >(m_pb->last_sibling())), "c");

   EXPECT_EQ(id_of(m_pa->next_sibling_interaction()), "b");

   EXPECT_EQ(m_proot->next_sibling(), nullptr) << "no parent";

   EXPECT_EQ(id_of(m_proot->find_child_by_id("b1", -1, -1)), "b1");

   EXPECT_EQ(m_proot->find_child_by_id("b1", -1, 0), nullptr) << "depth 0 searches the children only";

   EXPECT_EQ(m_proot->find_by_id("b1", -1, -1), nullptr) << "the plain element's navigation answers no element";

}


TEST(InteractionRelation, AddOwnedAnswersTheCountBeforeAndSetOwnerMovesBetweenLists)
{

   auto powner = new_element("owner");

   auto powned = new_element("owned");

   auto powned2 = new_element("owned2");

   EXPECT_EQ(powner->add_owned(powned), 0);

   EXPECT_EQ(powner->add_owned(powned2), 1);

   EXPECT_EQ(powned->set_owner(powner), nullptr);

   EXPECT_EQ(powned->get_owner(), powner.m_p);

   EXPECT_EQ(powned->set_owner(powner), static_cast < ::user::interaction_base * >(powner.m_p));

   EXPECT_EQ(powner->m_puserinteractionaOwned->get_count(), 2) << "the current owner keeps its list";

   auto pownerNew = new_element("new owner");

   powned->set_owner(pownerNew);

   EXPECT_EQ(powner->m_puserinteractionaOwned->get_count(), 1) << "the old owner lets go";

   EXPECT_EQ(powned->get_top_level_owner(), pownerNew.m_p);

   powned->set_owner(nullptr);

   powned2->set_owner(nullptr);

   powner->finalize();

}


TEST(InteractionRelation, AParentLinkToItselfIsRepairedAndAHostBoundaryStopsTheHostWalk)
{

   auto pelement = new_element("self");

   pelement->m_puserinteractionParent = pelement.m_p;

   EXPECT_EQ(pelement->get_host_or_self(), nullptr);

   EXPECT_FALSE(pelement->m_puserinteractionParent) << "the link is released";

   EXPECT_EQ(pelement->get_host_or_self(), pelement.m_p);

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   EXPECT_EQ(pchild->get_host_or_self(), pparent.m_p);

   pchild->m_bHostBoundary = true;

   EXPECT_EQ(pchild->get_host_or_self(), pchild.m_p);

   EXPECT_EQ(pchild->get_parent(), pparent.m_p);

   release_tree(pparent);

}


TEST(InteractionRelation, DetachingWithoutANativeWindowFactoryThrowsAndKeepsTheParent)
{

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   EXPECT_EQ(status_of([&pchild]() { pchild->set_parent(nullptr); }), -2);

   EXPECT_EQ(pchild->get_parent(), pparent.m_p);

   EXPECT_TRUE(pparent->has_child(pchild));

   release_tree(pparent);

}


TEST(InteractionRelation, AGraphicsThreadNeedsItsFactory)
{

   auto pelement = new_element();

   ::pointer < ::user::graphics_thread > pgraphicsthread;

   EXPECT_EQ(status_of([&]() { pelement->create_graphics_thread(pgraphicsthread); }), -2);

   EXPECT_FALSE(pgraphicsthread);

}


TEST(InteractionRelation, RepositionBarsMeasuresDocksAndPlacesTheLeftOverChild)
{

   auto pparent = new_element("parent");

   pparent->m_eflag |= ::user::e_flag_created;

   pparent->m_layout.sketch().m_size = { 200, 100 };

   auto pband1 = new_element < docking_band >("band1");

   pband1->m_iHeight = 10;

   auto pband2 = new_element < docking_band >("band2");

   pband2->m_iHeight = 15;

   auto pleftover = new_element("rest");

   for (auto p : { (::user::interaction *) pband1.m_p, (::user::interaction *) pband2.m_p, (::user::interaction *) pleftover.m_p })
   {

      p->set_parent(pparent);

      p->m_eflag |= ::user::e_flag_created;

   }

   ::rectangle_i32 rectangleBorder;

   pparent->reposition_bars({}, {}, "rest", 1, rectangleBorder, {}, false);

   EXPECT_EQ(rectangleBorder, (::rectangle_i32{ 0, 0, 30, 25 })) << "the total size";

   pparent->reposition_bars({}, {}, "rest", 1, rectangleBorder, {}, true);

   EXPECT_EQ(rectangleBorder, (::rectangle_i32{ 0, 25, 200, 100 })) << "what the bands left";

   ::rectangle_i32 rectangleKeep{ 2, 3, 4, 5 };

   pparent->reposition_bars({}, {}, "rest", 0x8002, rectangleKeep, {}, false);

   EXPECT_EQ(pleftover->m_layout.sketch().m_size, (::size_i32{ 0, 0 })) << "0x8002 moves nothing";

   pparent->reposition_bars({}, {}, "rest", 2, rectangleKeep, {}, false);

   EXPECT_EQ(pleftover->get_rectangle(::user::e_layout_sketch), (::rectangle_i32{ 2, 28, 196, 95 })) << "shrunk by the border";

   release_tree(pparent);

}


TEST(InteractionRelation, SimpleCommandsFourAndFiveMarkTheMessageHandled)
{

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   struct case_t { ::user::interaction * m_pinteraction; unsigned long long m_wparam; bool m_bHandledBefore; bool m_bHandled; };

   const case_t cases[] =
   {
      { pchild, 4, false, true },
      { pparent, 4, false, true },
      { pparent, 5, false, true },
      { pparent, 8, false, false },
      { pparent, 1, false, false },
   };

   for (auto & c : cases)
   {

      auto pmessage = ::pointer < ::message::simple_command >::adopt(new ::message::simple_command());

      pmessage->m_wparam = c.m_wparam;

      pmessage->m_bHandled = c.m_bHandledBefore;

      c.m_pinteraction->on_simple_command(pmessage);

      EXPECT_EQ(pmessage->m_bHandled, c.m_bHandled) << c.m_wparam;

   }

   // Routed as the private message, the handler casts and forwards.
   EXPECT_EQ(pparent->route_through_channel(::e_message_simple_command, 4, 0), 0);

   release_tree(pparent);

}


namespace
{


   // Counts the wakes of its window's graphics thread it asks for.
   class waking_element :
      public test_element
   {
   public:


      int m_cWake = 0;


      void post_redraw(bool bAscendants) override { m_cWake++; test_element::post_redraw(bAscendants); }


   };


} // namespace


TEST(InteractionRelation, ARedrawTopicWaitsForTheEndOfCreation)
{

   auto pelement = new_element < waking_element >("element");

   auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(1, 15)));

   pelement->handle_topic(ptopic, nullptr);

   EXPECT_FALSE(pelement->m_bRedrawAll) << "not created yet";

   pelement->m_eflag |= ::user::e_flag_creation_finished;

   pelement->handle_topic(ptopic, nullptr);

   EXPECT_TRUE(pelement->m_bRedrawAll);

   EXPECT_EQ(pelement->m_cWake, 1) << "and wakes the drawing";

   pelement->m_bRedrawAll = false;

   auto ptopicStyle = ::pointer < ::topic >::adopt(new ::topic(::atom(1, 6)));

   pelement->handle_topic(ptopicStyle, nullptr);

   EXPECT_TRUE(pelement->m_layout.sketch().m_bChanged) << "the style topic marks the sketch changed";

   EXPECT_TRUE(pelement->m_bRedrawAll);

}


namespace
{


   // Counts the pre-translation offers it gets.
   class pre_translate_counter :
      public test_element
   {
   public:


      int m_cOffered = 0;


      void pre_translate_hook(::message::message * pmessage) override
      {

         m_cOffered++;

         test_element::pre_translate_hook(pmessage);

      }


   };


} // namespace


TEST(InteractionRelation, PreTranslationSetsTheWalkBitAndOffersTheParentOneLevelUp)
{

   auto pgrandparent = new_element < pre_translate_counter >("grandparent");

   auto pparent = new_element < pre_translate_counter >("parent");

   pparent->set_parent(pgrandparent);

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   long long lparam = 0;

   auto pmessage = pchild->message_from_os_message(::e_message_timer, 0, lparam, 0);

   pchild->walk_pre_translate_tree(pmessage);

   EXPECT_EQ(pmessage->m_uPreTranslate & 1, 1u);

   pmessage->m_uPreTranslate = 0;

   pchild->pre_translate_relay(pmessage, pchild);

   EXPECT_EQ(pmessage->m_uPreTranslate, 0u) << "from itself: nothing";

   pchild->pre_translate_relay(pmessage, nullptr);

   EXPECT_EQ(pmessage->m_uPreTranslate & 1, 1u);

   const int cOffered = pparent->m_cOffered;

   EXPECT_GE(cOffered, 1);

   pchild->pre_translate_relay(pmessage, nullptr);

   EXPECT_EQ(pparent->m_cOffered, cOffered + 1) << "the parent is offered each relay";

   pchild->pre_translate_relay(pmessage, pparent);

   EXPECT_EQ(pparent->m_cOffered, cOffered + 1) << "not the element it came from";

   pchild->m_bParentPreTranslate = false;

   pchild->pre_translate_relay(pmessage, nullptr);

   EXPECT_EQ(pparent->m_cOffered, cOffered + 1) << "not with the parent switch off";

   pmessage->m_bHandled = true;

   pchild->m_bParentPreTranslate = true;

   pchild->pre_translate_relay(pmessage, nullptr);

   EXPECT_EQ(pparent->m_cOffered, cOffered + 1) << "not once handled";

   EXPECT_EQ(pgrandparent->m_cOffered, 0) << "one level only";

   release_tree(pgrandparent);

}


TEST(InteractionRelation, PropertiesComeFromTheParentThenTheOwner)
{

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   EXPECT_EQ(pchild->property_parent(), nullptr) << "neither parent nor owner nor context";

   auto powner = new_element("owner");

   pchild->set_owner(powner);

   EXPECT_EQ(pchild->property_parent(), static_cast < ::property_object * >(powner.m_p));

   pchild->set_parent(pparent);

   EXPECT_EQ(pchild->property_parent(), static_cast < ::property_object * >(pparent.m_p));

   pchild->set_place_child_title("Tools");

   EXPECT_EQ(::string(pchild->find_or_add_property("place_child_title").as_string()), ::string("Tools"));

   pchild->set_owner(nullptr);

   release_tree(pparent);

}


TEST(InteractionRelation, TheRelationTestHasNoBodyAndAnEmptyListAsksNothing)
{

   auto pelement = new_element();

   ::pointer_array < ::user::interaction > interactiona;

   EXPECT_FALSE(pelement->contains_any(nullptr, false));

   EXPECT_FALSE(pelement->contains_any(&interactiona, false));

   auto pelementOther = new_element();

   interactiona.add(pelementOther.m_p);

   bool bInterfaceOnly = false;

   try
   {

      pelement->contains_any(&interactiona, false);

   }
   catch (const ::interface_only &)
   {

      bInterfaceOnly = true;

   }

   EXPECT_TRUE(bInterfaceOnly);

   ::rectangle_type < double > rectangle{ 1, 2, 3, 4 };

   EXPECT_EQ(pelement->get_style_rectangle(rectangle), 0x80000004);

   EXPECT_EQ(rectangle, (::rectangle_type < double >{}));

}


// A child moves between two parents on another thread while the first parent is asked where its
// children stand: the window's lock keeps the answer to a list that is whole.
TEST(InteractionRelation, TheIndexOfAChildIsReadWholeWhileAnotherThreadMovesChildren)
{

   auto ptop = new_element("top");

   auto pwindow = give_window(ptop);

   auto pa = new_element("a");

   auto pb = new_element("b");

   pa->set_parent(ptop);

   pb->set_parent(ptop);

   auto pstay = new_element("stay");

   pstay->set_parent(pa);

   auto pmover = new_element("mover");

   std::atomic < bool > bDone{ false };

   std::thread threadMove([&]()
   {

      for (int i = 0; i < 300; i++)
      {

         pmover->set_parent(pa);

         pmover->set_parent(pb);

      }

      bDone = true;

   });

   while (!bDone)
   {

      EXPECT_EQ(pa->index_of_child(pstay), 0);

   }

   threadMove.join();

   release_tree(ptop);

}



// With a native window object made but no user thread to create the window on, the detach
// fails after it took place: the element is unlinked on both sides, its new window object
// hosts it, and neither keeps a link to the parent.
TEST(InteractionRelation, DetachingWhoseWindowCannotBeCreatedThrowsWithBothLinksGone)
{

   ::interaction_test::screen_scope screen;

   screen.m_psystem->m_pfactoryProcess->add_factory_item < ::interaction_test::fake_window, ::veru::windowing::window >();

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   EXPECT_EQ(status_of([&pchild]() { pchild->set_parent(nullptr); }), -2);

   EXPECT_EQ(pchild->get_parent(), nullptr);

   EXPECT_FALSE(pchild->has_parent_link());

   EXPECT_FALSE(pparent->has_child(pchild));

   EXPECT_TRUE(pchild->m_bDetachedFromParent);

   ASSERT_TRUE(pchild->m_pwindow);

   EXPECT_EQ(pchild->m_pwindow->m_pinteractionHost, pchild.m_p);

   EXPECT_EQ(pchild->get_top_level(), pchild.m_p);

   release_tree(pparent);

   pchild->finalize();

}
