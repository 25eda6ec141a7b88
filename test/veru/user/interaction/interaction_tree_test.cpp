#include "interaction_test_support.h"

#include "veru/exception/exception.h"
#include "veru/user/control/style.h"
#include "veru/user/interaction/display_name.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::test_element;


namespace
{


   const std::string SEPARATOR_LINE = "3 " + std::string(67, '-');


   // The six statements that mark a refused re-parenting, as the recorder keeps them.
   std::vector < std::string > refusal_block(const char * pszText)
   {

      return { SEPARATOR_LINE, "3 ", "3 ", std::string("3 ") + pszText, "3 ", "3 " };

   }


   // A style with one double metric.
   class metric_style :
      public ::user::style_base
   {
   public:


      int m_iMetric = 0;
      double m_d = 0.0;


      bool get_double(::user::interaction *, int iMetric, int, double & d) override
      {

         if (iMetric != m_iMetric)
         {

            return false;

         }

         d = m_d;

         return true;

      }


   };


   // An element whose class name marks it as a main frame.
   class traced_main_frame :
      public test_element
   {
   };


   // An element whose child navigation walks a list of its own; each of them records its
   // pre-translation walk in the shared log, and one may handle the message there.
   class navigating_element :
      public test_element
   {
   public:


      std::vector < ::pointer < navigating_element > > m_elementaNavigation;
      std::vector < std::string > * m_pstraWalk = nullptr;
      bool m_bHandles = false;


      ::user::element * get_first_child_navigation() override
      {

         return m_elementaNavigation.empty() ? nullptr : m_elementaNavigation.front().m_p;

      }


      ::user::element * get_next_child_navigation(::user::element * pelementChild) override
      {

         for (size_t i = 0; i + 1 < m_elementaNavigation.size(); i++)
         {

            if (m_elementaNavigation[i].m_p == pelementChild)
            {

               return m_elementaNavigation[i + 1].m_p;

            }

         }

         return nullptr;

      }


      void walk_pre_translate_tree(::message::message * pmessage) override
      {

         if (m_pstraWalk)
         {

            m_pstraWalk->push_back(id_text());

         }

         if (m_bHandles)
         {

            pmessage->m_bHandled = true;

            return;

         }

         test_element::walk_pre_translate_tree(pmessage);

      }


   };


   // An element scrolled by a fixed offset in both directions.
   class scrolled_element :
      public test_element
   {
   public:


      double m_dScroll = 0.0;


      void get_scroll_offset(::user::enum_layout, double & dx, double & dy) override
      {

         dx = m_dScroll;

         dy = m_dScroll;

      }


   };


} // namespace


TEST(InteractionElementTree, ChildrenWithoutIdsGetTheFirstFreeNumberAndIntegerIdsStay)
{

   auto pparent = new_element("parent");

   std::vector < ::pointer < test_element > > childa;

   for (int i = 0; i < 3; i++)
   {

      auto pchild = ::pointer < test_element >::adopt(new test_element());

      pchild->set_parent(pparent);

      pparent->assign_default_child_id(pchild);

      childa.push_back(pchild);

   }

   EXPECT_EQ(childa[0]->id_text(), "_1");
   EXPECT_EQ(childa[1]->id_text(), "_2");
   EXPECT_EQ(childa[2]->id_text(), "_3");

   auto pchildInteger = ::pointer < test_element >::adopt(new test_element());

   pchildInteger->m_id = ::atom(0, 77);

   pchildInteger->set_parent(pparent);

   pparent->assign_default_child_id(pchildInteger);

   EXPECT_TRUE(pchildInteger->m_id.is_integer());

   EXPECT_EQ(pchildInteger->m_id.m_iId, 77);

   // A gap is filled first.
   childa[1]->on_set_parent(nullptr);

   auto pchildLate = ::pointer < test_element >::adopt(new test_element());

   pchildLate->set_parent(pparent);

   pparent->assign_default_child_id(pchildLate);

   EXPECT_EQ(pchildLate->id_text(), "_2");

   release_tree(pparent);

   release_tree(childa[1]);

}


TEST(InteractionElementTree, AnElementInitialisedWithoutIdTakesItsClassName)
{

   auto pelement = new_element();

   EXPECT_EQ(pelement->id_text(), std::string(pelement->type_name()));

   EXPECT_NE(pelement->id_text().find("test_element"), std::string::npos);

   auto pelementNamed = new_element("named");

   EXPECT_EQ(pelementNamed->id_text(), "named");

   auto pelementInteger = ::pointer < test_element >::adopt(new test_element());

   pelementInteger->m_id = ::atom(0, 77);

   pelementInteger->on_initialize(0, 0, 0);

   EXPECT_TRUE(pelementInteger->m_id.is_integer());

   EXPECT_EQ(pelementInteger->m_id.m_iId, 77);

   auto pelementEmpty = ::pointer < test_element >::adopt(new test_element());

   pelementEmpty->m_id = ::atom("");

   pelementEmpty->on_initialize(0, 0, 0);

   EXPECT_EQ(pelementEmpty->id_text(), std::string(pelementEmpty->type_name())) << "an empty text counts as none";

}


TEST(InteractionElementTree, ReparentingToTheCurrentParentTracesTheBlockAndChangesNothing)
{

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   pchild->m_straTrace.clear();

   auto pparentPrevious = pchild->set_parent(pparent);

   EXPECT_EQ(pparentPrevious, pparent.m_p);

   EXPECT_EQ(pchild->m_straTrace, refusal_block("interaction::on_set_parent (xxxx1)"));

   EXPECT_EQ(pchild->get_parent(), pparent.m_p);

   EXPECT_EQ(pparent->index_of_child(pchild), 0);

   EXPECT_EQ(pparent->m_pinteractionaChild->get_count(), 1) << "not added twice";

   release_tree(pparent);

}


TEST(InteractionElementTree, ReparentingUnderItselfOrADescendantChangesNothing)
{

   auto proot = new_element("root");

   auto pmiddle = new_element("middle");

   auto pleaf = new_element("leaf");

   pmiddle->set_parent(proot);

   pleaf->set_parent(pmiddle);

   for (auto ptarget : { pmiddle.m_p, pleaf.m_p })
   {

      pmiddle->m_straTrace.clear();

      EXPECT_EQ(pmiddle->set_parent(ptarget), proot.m_p) << ptarget->id_text();

      EXPECT_EQ(pmiddle->get_parent(), proot.m_p) << ptarget->id_text();

      EXPECT_FALSE(pmiddle->on_set_parent(ptarget)) << ptarget->id_text();

      EXPECT_EQ(pmiddle->m_straTrace, refusal_block("interaction::on_set_parent (xxxx2)")) << ptarget->id_text();

   }

   EXPECT_EQ(pleaf->get_parent(), pmiddle.m_p);

   EXPECT_TRUE(proot->has_child(pmiddle));

   EXPECT_FALSE(pleaf->has_child(pmiddle));

   release_tree(proot);

}


TEST(InteractionElementTree, MovingToAnotherParentLeavesTheOldChildrenList)
{

   auto pparentA = new_element("a");

   auto pparentB = new_element("b");

   auto pchild = new_element("child");

   pchild->set_parent(pparentA);

   EXPECT_EQ(pchild->set_parent(pparentB), pparentA.m_p);

   EXPECT_FALSE(pparentA->has_child(pchild));

   EXPECT_TRUE(pparentB->has_child(pchild));

   EXPECT_EQ(pchild->get_parent(), pparentB.m_p);

   EXPECT_EQ(pchild->m_pinteractionParent.m_p, static_cast < ::veru::user::interaction * >(pparentB.m_p)) << "the base part's parent link follows";

   release_tree(pparentA);

   release_tree(pparentB);

}


TEST(InteractionElementTree, PointInsideCountsTheEdgesAndNeedsAShownDesignDisplay)
{

   auto pelement = new_element();

   pelement->m_layout.window().m_size = { 100, 50 };

   pelement->m_layout.design().m_size = { 100, 50 };

   pelement->set_display(::user::e_layout_design, ::e_display_normal);

   struct case_t { ::point_i32 m_point; bool m_bInside; };

   const case_t cases[] = { { { 100, 50 }, true }, { { 101, 50 }, false }, { { 0, 0 }, true }, { { 100, 51 }, false }, { { -1, 0 }, false } };

   for (auto & c : cases)
   {

      EXPECT_EQ(pelement->is_point_inside(c.m_point), c.m_bInside) << c.m_point.x << "," << c.m_point.y;

      // The same bounds for the rectangle in the parent, in the host and the client size.
      EXPECT_EQ(pelement->is_point_in_parent_rectangle(c.m_point, ::user::e_layout_design), c.m_bInside) << c.m_point.x << "," << c.m_point.y;
      EXPECT_EQ(pelement->is_point_in_host_rectangle(c.m_point, ::user::e_layout_design), c.m_bInside) << c.m_point.x << "," << c.m_point.y;
      EXPECT_EQ(pelement->is_point_in_client_size(c.m_point), c.m_bInside) << c.m_point.x << "," << c.m_point.y;

   }

   pelement->set_display(::user::e_layout_design, ::e_display_iconic);

   EXPECT_FALSE(pelement->is_point_inside({ 10, 10 }));

   pelement->set_display(::user::e_layout_design, ::e_display_undefined);

   EXPECT_TRUE(pelement->is_point_inside({ 10, 10 }));

   // A parent that is not shown hides its children from hit testing.
   auto pparent = new_element();

   pelement->set_parent(pparent);

   pparent->set_display(::user::e_layout_design, ::e_display_hide);

   EXPECT_FALSE(pelement->is_point_inside({ 10, 10 }));

   release_tree(pparent);

}


TEST(InteractionElementTree, AParentLinkOnlyElementReportsNoParentButReachesTheTopAndItsWindow)
{

   auto pframe = new_element("frame");

   auto pwindow = give_window(pframe);

   auto pchild = new_element("child");

   pchild->set_parent(pframe);

   EXPECT_EQ(pchild->get_parent(), pframe.m_p);

   pchild->m_eflag |= ::user::e_flag_parent_link_only;

   EXPECT_EQ(pchild->get_parent(), nullptr);

   EXPECT_TRUE(pchild->has_parent_link());

   EXPECT_EQ(pchild->get_top_level(), pframe.m_p);

   EXPECT_EQ(pchild->window(), static_cast < ::user::element * >(pwindow.m_p));

   EXPECT_EQ(pchild->windowing_window(), pwindow.m_p);

   release_tree(pframe);

}


TEST(InteractionElementTree, PaddingFollowsTheFirstStyleIntegerAndTheMarginTheFrameFlag)
{

   auto pelement = new_element();

   struct case_t { int m_iStyle; ::rectangle_type < double > m_rectangle; };

   const case_t cases[] = { { 5, { 16.0, 8.0, 16.0, 8.0 } }, { 17, { 16.0, 8.0, 16.0, 8.0 } }, { 0, { 2.0, 2.0, 2.0, 2.0 } }, { 6, { 2.0, 2.0, 2.0, 2.0 } } };

   for (auto & c : cases)
   {

      pelement->set_style_integer_1(c.m_iStyle);

      ::rectangle_type < double > rectangle;

      EXPECT_EQ(pelement->get_padding(nullptr, (::enum_element) 0, rectangle), 1);

      EXPECT_EQ(rectangle, c.m_rectangle) << c.m_iStyle;

   }

   ::rectangle_type < double > rectangleMargin;

   pelement->m_uFrameFlags = 2;

   pelement->get_margin(nullptr, 0, rectangleMargin);

   EXPECT_EQ(rectangleMargin, (::rectangle_type < double >{ 2.0, 2.0, 2.0, 2.0 })) << "no style metric";

   auto pstyle = ::pointer < metric_style >::adopt(new metric_style());

   pstyle->m_iMetric = 6;

   pstyle->m_d = 7.5;

   pelement->get_margin(pstyle, 0, rectangleMargin);

   EXPECT_EQ(rectangleMargin, (::rectangle_type < double >{ 7.5, 7.5, 7.5, 7.5 })) << "the style's metric 6";

   pelement->m_uFrameFlags = 1;

   pelement->get_margin(pstyle, 0, rectangleMargin);

   EXPECT_EQ(rectangleMargin, (::rectangle_type < double >{})) << "without frame bit 1";

   // A plain element has none of the frame's or the button's style parts.
   EXPECT_FALSE(pelement->has_frame_warning());
   EXPECT_FALSE(pelement->has_frame_container_item());
   EXPECT_FALSE(pelement->has_image_list());

}


TEST(InteractionElementTree, ConversionsWithoutAWindowThrowStatusMinusTwo)
{

   auto pelement = new_element();

   for (int i = 0; i < 2; i++)
   {

      ::point_i32 point{ 3, 4 };

      long long iStatus = 0;

      try
      {

         if (i == 0)
         {

            pelement->client_to_host(point);

         }
         else
         {

            pelement->host_to_client(point);

         }

      }
      catch (const ::exception & exception)
      {

         iStatus = exception.m_estatus.as_i64();

      }

      EXPECT_EQ(iStatus, -2) << i;

   }

}


TEST(InteractionElementTree, AChildConvertsToItsHostByTheDesignOrigins)
{

   auto phost = new_element("host");

   auto pwindow = give_window(phost);

   auto pchild = new_element("child");

   pchild->set_parent(phost);

   auto pgrandchild = new_element("grandchild");

   pgrandchild->set_parent(pchild);

   pchild->m_layout.design().m_point = { 10, 20 };

   pgrandchild->m_layout.design().m_point = { 1, 2 };

   ::point_i32 point{ 5, 5 };

   pgrandchild->client_to_host(point);

   EXPECT_EQ(point, (::point_i32{ 16, 27 }));

   pgrandchild->host_to_client(point);

   EXPECT_EQ(point, (::point_i32{ 5, 5 }));

   // From the screen: the window's client origin first, then the origins down to the element.
   pwindow->m_pointClientOrigin = { 100, 200 };

   ::point_i32 pointScreen{ 116, 227 };

   pgrandchild->screen_to_client(pointScreen);

   EXPECT_EQ(pointScreen, (::point_i32{ 5, 5 }));

   EXPECT_FALSE(pgrandchild->window_point_conversion(pointScreen)) << "the window has no conversion of its own";

   EXPECT_FALSE(new_element()->window_point_conversion(pointScreen)) << "nor has an element without a window";

   release_tree(phost);

}


TEST(InteractionElementTree, TheChildAtAHostPointIsTheDeepestShownOneWhoseRectangleHoldsIt)
{

   auto phost = new_element("host");

   give_window(phost);

   phost->set_display(::user::e_layout_design, ::e_display_normal);

   auto pleft = new_element("left");

   auto pright = new_element("right");

   auto pinner = new_element("inner");

   pleft->set_parent(phost);

   pright->set_parent(phost);

   pinner->set_parent(pright);

   struct placement { test_element * m_pelement; ::point_i32 m_point; ::size_i32 m_size; };

   for (auto & p : { placement{ pleft, { 0, 0 }, { 100, 100 } }, placement{ pright, { 100, 0 }, { 100, 100 } }, placement{ pinner, { 10, 10 }, { 20, 20 } } })
   {

      p.m_pelement->m_layout.window().m_point = p.m_point;

      p.m_pelement->m_layout.window().m_size = p.m_size;

      p.m_pelement->m_layout.design().m_point = p.m_point;

      p.m_pelement->m_layout.design().m_size = p.m_size;

      p.m_pelement->set_display(::user::e_layout_design, ::e_display_normal);

   }

   struct case_t { ::point_i32 m_point; const char * m_pszId; };

   const case_t cases[] = { { { 50, 50 }, "left" }, { { 150, 50 }, "right" }, { { 115, 15 }, "inner" }, { { 250, 50 }, "host" } };

   for (auto & c : cases)
   {

      EXPECT_EQ(dynamic_cast < test_element * >(phost->child_at_point(c.m_point))->id_text(), c.m_pszId) << c.m_point.x << "," << c.m_point.y;

   }

   EXPECT_EQ(phost->direct_child_at_point({ 115, 15 }), pright.m_p) << "the direct child only";

   pinner->set_display(::user::e_layout_design, ::e_display_hide);

   EXPECT_EQ(phost->child_at_point({ 115, 15 }), pright.m_p) << "a hidden child is passed over";

   release_tree(phost);

}


TEST(InteractionElementTree, AHitTestNearTheIntegerEndsFindsNoChildPastThem)
{

   auto phost = new_element < scrolled_element >("host");

   give_window(phost);

   phost->m_dScroll = 10.0;

   phost->m_layout.design().m_point = { 20, 20 };

   phost->set_display(::user::e_layout_design, ::e_display_normal);

   auto plow = new_element("low");

   auto phigh = new_element("high");

   plow->set_parent(phost);

   phigh->set_parent(phost);

   // Each child at one end of the integers: a point moved past the other end must not wrap onto it.
   for (auto & p : { std::pair { plow.m_p, ::point_i32 { INT_MIN, INT_MIN } }, std::pair { phigh.m_p, ::point_i32 { INT_MAX - 100, INT_MAX - 100 } } })
   {

      for (auto elayout : { ::user::e_layout_window, ::user::e_layout_design })
      {

         p.first->m_layout.state(elayout).m_point = p.second;

         p.first->m_layout.state(elayout).m_size = { 100, 100 };

      }

      p.first->set_display(::user::e_layout_design, ::e_display_normal);

   }

   struct case_t { bool m_bDirect; ::point_i32 m_point; test_element * m_pelementExpected; };

   const case_t cases[] =
   {
      { false, { INT_MIN, INT_MIN }, phost.m_p },
      { false, { INT_MAX, INT_MAX }, phigh.m_p },
      { true, { INT_MAX, INT_MAX }, nullptr },
      { true, { INT_MIN, INT_MIN }, plow.m_p },
   };

   for (auto & c : cases)
   {

      auto puserinteraction = c.m_bDirect ? phost->direct_child_at_point(c.m_point) : phost->child_at_point(c.m_point);

      EXPECT_EQ(puserinteraction, c.m_pelementExpected) << (c.m_bDirect ? "direct " : "deepest ") << c.m_point.x;

   }

   release_tree(phost);

}


TEST(InteractionElementTree, SetDisplayStoresTheStateAndOnlyAMainFrameTracesIt)
{

   auto pelement = new_element("plain");

   auto pframe = new_element < traced_main_frame >("frame");

   for (auto p : { (test_element *) pelement.m_p, (test_element *) pframe.m_p })
   {

      p->set_display(::user::e_layout_design, ::e_display_zoomed);

      EXPECT_EQ(p->m_layout.design().m_edisplay, ::e_display_zoomed);

   }

   EXPECT_TRUE(pelement->m_straTrace.empty()) << pelement->m_straTrace.front();
   EXPECT_EQ(pframe->traced("main_frame " + std::to_string((int) ::user::e_layout_design) + " " + ::display_name(::e_display_zoomed).c_str()), 1);
   EXPECT_EQ(pelement->get_kind_value(), -1) << "a plain element has no kind";

   release_tree(pelement);

   release_tree(pframe);

}


TEST(InteractionElementTree, ThePreTranslationWalkVisitsTheNavigatedChildrenUntilOneHandles)
{

   std::vector < std::string > straWalk;

   auto pparent = new_element < navigating_element >("parent");

   for (auto pszId : { "a", "b", "c" })
   {

      auto pchild = new_element < navigating_element >(pszId);

      pchild->m_pstraWalk = &straWalk;

      pchild->m_bHandles = std::string(pszId) == "b";

      pparent->m_elementaNavigation.push_back(pchild);

   }

   long long lparam = 0;

   auto pmessage = pparent->message_from_os_message(::e_message_timer, 0, lparam, 0);

   pparent->walk_pre_translate_tree(pmessage);

   EXPECT_EQ(straWalk, (std::vector < std::string > { "a", "b" }));
   EXPECT_TRUE(pmessage->m_bHandled);

   for (auto & pchild : pparent->m_elementaNavigation)
   {

      release_tree(pchild);

   }

   release_tree(pparent);

}


TEST(InteractionElementTree, TheCreatedAndShownTestAsksEveryAncestor)
{

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   struct case_t { bool m_bParentCreated; unsigned long long m_uParentFlags; ::enum_display m_edisplayParent; ::enum_display m_edisplayChild; bool m_bParent; bool m_bChild; };

   const case_t cases[] =
   {
      { true, 0, ::e_display_normal, ::e_display_normal, true, true },
      { true, 0, ::e_display_iconic, ::e_display_undefined, true, true },
      { true, 0, ::e_display_normal, ::e_display_none, true, false },
      { true, 0, ::e_display_none, ::e_display_normal, false, false },
      { false, 0, ::e_display_normal, ::e_display_normal, false, false },
      { true, ::user::e_flag_hidden_override, ::e_display_normal, ::e_display_normal, false, false },
   };

   pchild->m_eflag |= ::user::e_flag_created;

   for (auto & c : cases)
   {

      pparent->m_eflag = c.m_uParentFlags | (c.m_bParentCreated ? ::user::e_flag_created : 0);

      pparent->m_layout.sketch().m_edisplay = c.m_edisplayParent;

      pchild->m_layout.sketch().m_edisplay = c.m_edisplayChild;

      EXPECT_EQ(pparent->is_created_in_tree(::user::e_layout_sketch), c.m_bParent) << (int) c.m_edisplayParent;
      EXPECT_EQ(pchild->is_created_in_tree(::user::e_layout_sketch), c.m_bChild) << (int) c.m_edisplayChild;

   }

   release_tree(pparent);

}
