#include "../plain_edit/plain_edit_test_support.h"
#include "scroll_base_test_support.h"

#include "veru/user/control/scroll_base.h"
#include "veru/user/control/style.h"

#include <gtest/gtest.h>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::release_edit;


namespace
{


   using ::scroll_base_test::scroll_system;


   // Binds the release and move handlers, as drag-to-scroll needs.
   class clicking_scroller :
      public ::scroll_base_test::scrolling_element
   {
   public:


      clicking_scroller() { m_bClickMessages = true; }


   };


} // namespace


TEST(ScrollBase, TheAxesThatTheContentNeedsLeaveRoomForTheOtherBar)
{

   struct case_t { int cx; int cy; bool bHorizontal; bool bVertical; };

   const case_t cases[] =
   {
      { 300, 100, true, false },
      { 300, 190, true, true },
      { 190, 250, true, true },
      { 180, 250, false, true },
      { 200, 200, false, false },
   };

   for (auto & c : cases)
   {

      scroll_system system;

      auto pelement = system.new_element(200, 200);

      pelement->set_total_size(::size_i32{ c.cx, c.cy }, ::user::e_layout_design);

      auto strCase = ::testing::PrintToString(std::vector < int > { c.cx, c.cy });

      EXPECT_EQ(pelement->m_pscrolllayoutX->state(::user::e_layout_design).m_bNeeded, c.bHorizontal) << strCase;
      EXPECT_EQ(pelement->m_pscrolllayoutY->state(::user::e_layout_design).m_bNeeded, c.bVertical) << strCase;
      EXPECT_EQ(pelement->m_pscrolllayoutY->state(::user::e_layout_design).m_dThickness, 16.0) << strCase;
      EXPECT_EQ(pelement->m_pscrolllayoutX->state(::user::e_layout_design).m_dPage, 200.0) << strCase;

   }

}


TEST(ScrollBase, ARecomputeStoresIntoItsStateAndTheOnesBelow)
{

   scroll_system system;

   auto pelement = system.new_element(200, 200);

   pelement->m_pscrolllayoutY->state(::user::e_layout_design).m_dLine = 7.0;

   pelement->m_pscrolllayoutY->state(::user::e_layout_last_normal).m_dLine = 9.0;

   pelement->set_total_size(::size_i32{ 10, 500 }, ::user::e_layout_layout);

   for (int i = 0; i <= ::user::e_layout_layout; i++)
   {

      EXPECT_TRUE(pelement->m_pscrolllayoutY->m_scrollstatea[i].m_bNeeded) << i;
      EXPECT_EQ(pelement->m_pscrolllayoutY->m_scrollstatea[i].m_dEnd, 500.0) << i;

   }

   EXPECT_FALSE(pelement->m_pscrolllayoutY->state(::user::e_layout_design).m_bNeeded);
   EXPECT_EQ(pelement->m_pscrolllayoutY->state(::user::e_layout_design).m_dLine, 7.0);
   EXPECT_EQ(pelement->m_pscrolllayoutY->state(::user::e_layout_last_normal).m_dLine, 9.0);

   // A record stored from outside reaches the named state and every one below it, on both axes.
   auto scrollstate = pelement->get_vertical_scroll_state(::user::e_layout_layout);

   scrollstate.m_dLine = 11.0;

   pelement->set_vertical_scroll_state(scrollstate, ::user::e_layout_lading);

   pelement->set_horizontal_scroll_state(scrollstate, ::user::e_layout_lading);

   for (int i = 0; i <= ::user::e_layout_lading; i++)
   {

      EXPECT_EQ(pelement->m_pscrolllayoutY->m_scrollstatea[i].m_dLine, 11.0) << i;
      EXPECT_EQ(pelement->m_pscrolllayoutX->m_scrollstatea[i].m_dLine, 11.0) << i;

   }

   EXPECT_NE(pelement->m_pscrolllayoutY->state(::user::e_layout_layout).m_dLine, 11.0) << "the states above are kept";

   auto pempty = system.new_element(0, 200);

   pempty->set_total_size(::size_i32{ 500, 500 }, ::user::e_layout_design);

   EXPECT_FALSE(pempty->m_pscrolllayoutY->state(::user::e_layout_design).m_bNeeded) << "a client without area stores nothing";
   EXPECT_EQ(pempty->m_pscrolllayoutY->state(::user::e_layout_design).m_dPage, 0.0);

}


TEST(ScrollBase, PositionsClampToTheStartThenToTheEndLessThePage)
{

   auto pscrolllayout = ::pointer < ::user::scroll_layout >::adopt(new ::user::scroll_layout());

   auto & scrollstate = pscrolllayout->state(::user::e_layout_design);

   scrollstate.m_dEnd = 300.0;

   scrollstate.m_dPage = 100.0;

   struct case_t { double dEnd; double dIn; double dOut; };

   const case_t cases[] = { { 300.0, 250.0, 200.0 }, { 300.0, -5.0, 0.0 }, { 300.0, 120.0, 120.0 }, { 50.0, 10.0, 0.0 }, { 50.0, -1.0, 0.0 } };

   for (auto & c : cases)
   {

      scrollstate.m_dEnd = c.dEnd;

      auto d = c.dIn;

      pscrolllayout->constrain_position(d, ::user::e_layout_design);

      EXPECT_EQ(d, c.dOut) << c.dEnd << " " << c.dIn;

   }

}


TEST(ScrollBase, TotalSizesTruncateAndOffsetsReachTheStatesBelow)
{

   scroll_system system;

   auto pelement = system.new_element(200, 200);

   EXPECT_EQ(pelement->get_wheel_step(), 120) << "the vertical axis's default steps";
   EXPECT_EQ(pelement->m_pscrolllayoutY->state(::user::e_layout_sketch).m_dLine, 60.0);
   EXPECT_TRUE(pelement->m_pscrolllayoutX->state(::user::e_layout_sketch).m_bEnabled);
   EXPECT_TRUE(pelement->m_pscrolllayoutY->state(::user::e_layout_sketch).m_bEnabled);

   pelement->m_pscrolllayoutX->state(::user::e_layout_design).m_dStart = 5.0;

   pelement->set_total_size(::size_type < double >{ 10.9, 20.9 }, ::user::e_layout_design);

   EXPECT_EQ(pelement->m_pscrolllayoutX->state(::user::e_layout_design).m_dEnd, 15.0);
   EXPECT_EQ(pelement->m_pscrolllayoutY->state(::user::e_layout_design).m_dEnd, 20.0);
   EXPECT_EQ(pelement->get_total_size(::user::e_layout_design).cy, 20.0);
   EXPECT_EQ(pelement->m_sizeContent, (::size_i32{ 10, 20 })) << "the interaction's own view of the content";

   pelement->set_scroll_offset(3.0, 4.0, ::user::e_layout_layout);

   double dx = 0.0;

   double dy = 0.0;

   pelement->get_scroll_offset(::user::e_layout_sketch, dx, dy);

   EXPECT_EQ(dx, 3.0);
   EXPECT_EQ(dy, 4.0);
   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_design), 0.0) << "above the given state";

   // The spare values go the same way, and alone.
   pelement->set_scroll_spare_x(7.0, ::user::e_layout_layout);

   pelement->set_scroll_spare_y(8.0, ::user::e_layout_layout);

   for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_lading, ::user::e_layout_layout })
   {

      EXPECT_EQ(pelement->m_pscrolllayoutX->state(elayout).m_dSpare, 7.0) << elayout;
      EXPECT_EQ(pelement->m_pscrolllayoutY->state(elayout).m_dSpare, 8.0) << elayout;

   }

   EXPECT_EQ(pelement->m_pscrolllayoutX->state(::user::e_layout_design).m_dSpare, 0.0);
   EXPECT_EQ(pelement->m_pscrolllayoutY->state(::user::e_layout_design).m_dSpare, 0.0);
   EXPECT_EQ(dx, pelement->get_scroll_offset_x(::user::e_layout_sketch)) << "the positions stay";

}


TEST(ScrollBase, TheEditHasNoBarsAndKeepsItsOffsetInsideItsText)
{

   std::string strText;

   for (int i = 0; i < 20; i++)
   {

      strText += "line\n";

   }

   auto pfresh = ::interaction_test::new_element < ::plain_edit_test::test_edit >();

   EXPECT_FALSE(pfresh->m_pscrolllayoutX->state(::user::e_layout_sketch).m_bEnabled);
   EXPECT_FALSE(pfresh->m_pscrolllayoutY->state(::user::e_layout_sketch).m_bEnabled);

   release_edit(pfresh);

   auto pedit = new_edit(strText.c_str());

   EXPECT_TRUE(pedit->m_pscrolllayoutY->state(::user::e_layout_design).m_bNeeded);
   EXPECT_FALSE(pedit->has_vertical_scroll_bar(::user::e_layout_design)) << "needed but not enabled";
   EXPECT_EQ(pedit->m_pscrolllayoutY->state(::user::e_layout_design).m_dLine, 18.0) << "one line";
   EXPECT_EQ(pedit->get_wheel_step(), 54) << "three lines";
   EXPECT_EQ(pedit->get_total_size(::user::e_layout_design).cy, 22.0 * 18.0);

   pedit->set_scroll_offset(0.0, 10000.0, ::user::e_layout_design);

   EXPECT_EQ(pedit->get_scroll_offset_y(::user::e_layout_design), 22.0 * 18.0 - 100.0) << "the end less the page";

   pedit->set_scroll_offset(-30.0, -30.0, ::user::e_layout_design);

   EXPECT_EQ(pedit->get_scroll_offset_x(::user::e_layout_design), 0.0);
   EXPECT_EQ(pedit->get_scroll_offset_y(::user::e_layout_design), 0.0);

   auto pshort = new_edit("ab\ncd");

   pshort->set_scroll_offset(15.0, 15.0, ::user::e_layout_design);

   EXPECT_EQ(pshort->get_scroll_offset_y(::user::e_layout_design), 0.0) << "text shorter than the page does not move up or down";
   EXPECT_EQ(pshort->get_scroll_offset_x(::user::e_layout_design), 0.0);

   auto psingle = new_edit(std::string(40, 'x').c_str(), false);

   psingle->set_scroll_offset(100.0, 100.0, ::user::e_layout_design);

   EXPECT_EQ(psingle->get_scroll_offset_x(::user::e_layout_design), 100.0) << "400 pixels of text in 200";
   EXPECT_EQ(psingle->get_scroll_offset_y(::user::e_layout_design), 0.0) << "a single-line control";

   for (auto p : { pedit, pshort, psingle })
   {

      release_edit(p);

   }

}


TEST(ScrollBase, TheLayoutPassCarriesTheSketchRecordsToTheDesignState)
{

   scroll_system system;

   auto pelement = system.new_element(200, 200);

   pelement->set_total_size(::size_i32{ 300, 100 }, ::user::e_layout_sketch);

   pelement->m_layout.state(::user::e_layout_sketch).m_point = { 7, 9 };

   EXPECT_FALSE(pelement->has_horizontal_scroll_bar(::user::e_layout_design)) << "before the pass";

   pelement->sketch_to_lading();

   bool bPositionChanged = false;

   bool bVisualChanged = false;

   pelement->lading_to_layout(bPositionChanged, bVisualChanged);

   pelement->layout_to_design();

   EXPECT_TRUE(pelement->has_horizontal_scroll_bar(::user::e_layout_design));
   EXPECT_FALSE(pelement->has_vertical_scroll_bar(::user::e_layout_design));
   EXPECT_EQ(pelement->m_pscrolllayoutX->state(::user::e_layout_design).m_dEnd, 300.0);
   EXPECT_EQ(pelement->m_pscrolllayoutY->state(::user::e_layout_design).m_dEnd, 100.0) << "both axes";
   EXPECT_EQ(pelement->m_layout.state(::user::e_layout_design).m_point, (::point_i32{ 7, 9 })) << "the element's own geometry too";

}


TEST(ScrollBase, AHugeClientStillDecidesWhichAxesAreNeeded)
{

   scroll_system system;

   // 50 000 × 50 000 is more than a 32-bit product holds.
   auto pelement = system.new_element(50000, 50000);

   pelement->set_total_size(::size_i32{ 60000, 100 }, ::user::e_layout_design);

   EXPECT_TRUE(pelement->has_horizontal_scroll_bar(::user::e_layout_design));
   EXPECT_FALSE(pelement->has_vertical_scroll_bar(::user::e_layout_design));
   EXPECT_EQ(pelement->m_pscrolllayoutX->state(::user::e_layout_design).m_dPage, 50000.0);

}


// The layout pass sets the largest scroll offset from the content and the client size, and
// dragging the content to scroll then stops there; before the pass nothing is armed.
TEST(ScrollBase, TheLayoutPassGivesDragToScrollItsMaximum)
{

   scroll_system system;

   auto pelement = system.new_element < clicking_scroller >(200, 200);

   pelement->m_eflag |= ::user::e_flag_created;

   pelement->m_layout.design().m_edisplay = ::e_display_normal;

   pelement->m_bEnableHorizontalBarDragScroll = true;

   pelement->set_total_size(::size_i32{ 300, 250 }, ::user::e_layout_design);

   auto send = [&pelement](::enum_message emessage, int x, int y)
   {

      long long lparam = ((long long) (unsigned short) y << 16) | (unsigned short) x;

      auto pmessage = pelement->message_from_os_message(emessage, 0, lparam, 0);

      pelement->message_handler(pmessage);

   };

   send(::e_message_left_button_down, 50, 50);

   EXPECT_FALSE(pelement->m_bBarDragScrollLeftButtonDown) << "no maximum before the layout";

   send(::e_message_left_button_up, 50, 50);

   ASSERT_TRUE(pelement->layout_layout(system.m_pgraphics));

   EXPECT_EQ(pelement->m_sizeScrollMaximum, (::size_i32{ 100, 50 }));

   send(::e_message_left_button_down, 50, 50);

   EXPECT_TRUE(pelement->m_bBarDragScrollLeftButtonDown);

   send(::e_message_mouse_move, -500, 50);

   EXPECT_EQ(pelement->m_pointScroll.x, 100) << "clamped at the maximum";

   send(::e_message_left_button_up, -500, 50);

}
