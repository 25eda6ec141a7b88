#include "scroll_base_test_support.h"

#include "veru/message/geometry_message.h"
#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/item.h"

#include <gtest/gtest.h>


using ::scroll_base_test::counted_bar;
using ::scroll_base_test::scroll_system;
using ::scroll_base_test::scrolling_element;


namespace
{


   ::rectangle_i32 design_rectangle(::user::interaction * pinteraction)
   {

      return pinteraction->m_layout.state(::user::e_layout_design).rectangle();

   }


   // A 200 × 200 element with 200 × 500 of content: the vertical axis needs its bar.
   ::pointer < scrolling_element > new_tall_element(scroll_system & system)
   {

      auto pelement = system.new_element(200, 200);

      pelement->set_total_size(::size_i32{ 100, 500 }, ::user::e_layout_design);

      return pelement;

   }


   void send_wheel(::user::interaction * pinteraction, short iDelta)
   {

      auto pwheel = ::pointer < ::message::mouse_wheel >::adopt(new ::message::mouse_wheel());

      pwheel->m_emessage = ::e_message_mouse_wheel;

      pwheel->m_iWheelDelta = iDelta;

      pwheel->m_pointClient = { 10, 10 };

      pinteraction->send_message(pwheel.get());

   }


   bool send_key_down(::user::interaction * pinteraction, ::user::enum_key ekey)
   {

      auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());

      pkey->m_emessage = ::e_message_key_down;

      pkey->m_ekey = ekey;

      pinteraction->::channel::route_message(pkey.get());

      return pkey->m_bHandled;

   }


   ::pointer < ::message::mouse > new_mouse_at(const ::point_i32 & pointScreen)
   {

      auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

      pmouse->m_emessage = ::e_message_mouse_move;

      pmouse->m_pointScreen = pointScreen;

      return pmouse;

   }


} // namespace


TEST(ScrollBar, TheBarsRunAlongTheVisibleEdgesShortOfTheCorner)
{

   scroll_system system;

   auto pelement = system.new_element(200, 150);

   pelement->set_total_size(::size_i32{ 300, 300 }, ::user::e_layout_design);

   ASSERT_TRUE(pelement->bar_x());
   ASSERT_TRUE(pelement->bar_y());
   EXPECT_EQ(pelement->bar_x()->m_eorientation, 0);
   EXPECT_EQ(pelement->bar_y()->m_eorientation, 1);
   EXPECT_EQ(pelement->bar_y()->m_pscrolllayout.m_p, pelement->m_pscrolllayoutY.m_p) << "the axis's records are shared";
   EXPECT_EQ(pelement->bar_y()->m_puserinteractionOwner.m_p, static_cast < ::user::interaction * >(pelement.m_p));
   EXPECT_EQ(pelement->bar_x()->get_parent(), static_cast < ::user::interaction * >(pelement.m_p)) << "a child of its owner";
   EXPECT_EQ(design_rectangle(pelement->bar_x()), (::rectangle_i32{ 0, 134, 184, 150 }));
   EXPECT_EQ(design_rectangle(pelement->bar_y()), (::rectangle_i32{ 184, 0, 200, 134 }));
   EXPECT_EQ(pelement->get_scroll_client_rectangle(::user::e_layout_design), (::rectangle_i32{ 0, 0, 184, 134 }));
   EXPECT_GT(pelement->bar_x()->m_iRedrawAsked, 0) << "each bar laid out is redrawn";
   EXPECT_GT(pelement->bar_y()->m_iRedrawAsked, 0);

   const int iRedrawAskedX = pelement->bar_x()->m_iRedrawAsked;

   pelement->layout_scroll_bar_x(::user::e_layout_design);

   EXPECT_EQ(pelement->bar_x()->m_iRedrawAsked, iRedrawAskedX + 2) << "a new layout of a shown bar: its placing and the layout itself ask for its redraw";

   // Children stand in the scrolled content: both bars follow the offset to stay at the
   // visible edges.
   pelement->set_scroll_offset(60.0, 70.0, ::user::e_layout_design);

   EXPECT_EQ(design_rectangle(pelement->bar_x()), (::rectangle_i32{ 60, 204, 244, 220 }));
   EXPECT_EQ(design_rectangle(pelement->bar_y()), (::rectangle_i32{ 244, 70, 260, 204 }));
   EXPECT_EQ(pelement->get_scroll_client_rectangle(::user::e_layout_design), (::rectangle_i32{ 60, 70, 244, 204 }));

}


TEST(ScrollBar, ADisabledAxisMakesNoBarAndAnEnabledOneMakesOneAndHidesItWhenTheContentFits)
{

   scroll_system system;

   auto pelement = system.new_element(200, 200);

   pelement->m_pscrolllayoutX->set_enabled(false);

   pelement->set_total_size(::size_i32{ 500, 500 }, ::user::e_layout_design);

   pelement->set_total_size(::size_i32{ 600, 600 }, ::user::e_layout_design);

   EXPECT_FALSE(pelement->m_pscrollbarX);
   ASSERT_TRUE(pelement->bar_y());
   EXPECT_EQ(counted_bar::s_iMade, 1) << "the vertical bar, once";

   ::pointer < ::user::scroll_bar > pbar = pelement->m_pscrollbarY;

   EXPECT_EQ(pbar->m_layout.sketch().m_edisplay, ::e_display_normal);
   EXPECT_GT(pelement->bar_y()->m_iLayoutAsked, 0) << "a bar shown lays itself out";

   const int iRedrawAsked = pelement->bar_y()->m_iRedrawAsked;

   pelement->set_total_size(::size_i32{ 100, 100 }, ::user::e_layout_design);

   EXPECT_GT(pelement->bar_y()->m_iRedrawAsked, iRedrawAsked) << "each new layout of the bar redraws it";

   EXPECT_EQ(pelement->m_pscrollbarY.m_p, pbar.m_p) << "kept";
   EXPECT_FALSE(::user::interaction::is_shown_display(pbar->m_layout.sketch().m_edisplay)) << "hidden";
   EXPECT_EQ(counted_bar::s_iMade, 1);

   pelement->set_total_size(::size_i32{ 100, 900 }, ::user::e_layout_design);

   EXPECT_EQ(pbar->m_layout.sketch().m_edisplay, ::e_display_normal) << "shown again";

   auto pcounted = pelement->bar_y();

   pelement->finalize();

   EXPECT_FALSE(pelement->m_pscrollbarY) << "the element's end lets its bar go";
   EXPECT_TRUE(pcounted->m_bFinalized) << "and ends it, though the test still holds it";

}


TEST(ScrollBar, WithoutARegisteredBarTheLayoutThrowsAndTheAxisStaysWithoutOne)
{

   ::draw2d_test::fixture fixture;

   auto pelement = ::interaction_test::new_element < scrolling_element >();

   pelement->m_layout.state(::user::e_layout_design).m_size = { 200, 200 };

   EXPECT_NE(::interaction_test::status_of([&]() { pelement->set_total_size(::size_i32{ 100, 500 }, ::user::e_layout_design); }), 0);
   EXPECT_FALSE(pelement->m_pscrollbarY);

   send_wheel(pelement, 120);

   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 0.0) << "the wheel needs a bar";

   pelement->finalize();

}


TEST(ScrollBar, TheClientItemLosesTheShownBarsAndTheContentItemIsTheTotalSize)
{

   scroll_system system;

   auto pelement = new_tall_element(system);

   ::item itemClient(::e_element_client_area);

   ::rectangle_type < double > rectangle;

   pelement->get_item_rectangle(rectangle, &itemClient, ::user::e_layout_design);

   EXPECT_EQ(rectangle, (::rectangle_type < double >{ 0.0, 0.0, 184.0, 200.0 })) << "only the vertical bar: the right edge";

   ::item itemContent(::e_element_scroll_content);

   pelement->get_item_rectangle(rectangle, &itemContent, ::user::e_layout_design);

   EXPECT_EQ(rectangle, (::rectangle_type < double >{ 0.0, 0.0, 100.0, 500.0 }));

}


TEST(ScrollBar, WheelNotchesGoThroughTheBarAsWheelCommands)
{

   scroll_system system;

   auto pelement = new_tall_element(system);

   ASSERT_TRUE(pelement->bar_y());

   pelement->set_scroll_offset(0.0, 300.0, ::user::e_layout_design);

   send_wheel(pelement, 240);

   EXPECT_EQ(pelement->bar_y()->m_iaCommand, (std::vector < int > { ::e_scroll_command_wheel_back, ::e_scroll_command_wheel_back }));
   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 60.0) << "two steps of 120 toward the start";
   EXPECT_EQ(pelement->count_of("3 on_message_mouse_wheel \xCE\x94=240"), 1);

   pelement->bar_y()->m_iaCommand.clear();

   send_wheel(pelement, -1);

   EXPECT_EQ(pelement->bar_y()->m_iaCommand, (std::vector < int > { ::e_scroll_command_wheel_forward }));
   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 180.0);

   pelement->bar_y()->m_iaCommand.clear();

   send_wheel(pelement, 0);

   EXPECT_TRUE(pelement->bar_y()->m_iaCommand.empty());

   send_wheel(pelement, -32768);

   EXPECT_EQ(pelement->bar_y()->m_iaCommand.size(), 274u) << "the largest delta";
   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 300.0) << "the end less the page";

}


TEST(ScrollBar, PageKeysGoThroughTheBarAndOtherKeysAreLeftAlone)
{

   scroll_system system;

   auto pelement = new_tall_element(system);

   EXPECT_TRUE(send_key_down(pelement, ::user::e_key_next));
   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 200.0) << "one page";
   EXPECT_TRUE(send_key_down(pelement, ::user::e_key_prior));
   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 0.0);
   EXPECT_EQ(pelement->bar_y()->m_iaCommand, (std::vector < int > { ::e_scroll_command_page_forward, ::e_scroll_command_page_back }));
   EXPECT_FALSE(send_key_down(pelement, ::user::e_key_down));
   EXPECT_EQ(pelement->bar_y()->m_iaCommand.size(), 2u);

   auto pshort = system.new_element(200, 200);

   pshort->set_total_size(::size_i32{ 100, 100 }, ::user::e_layout_design);

   EXPECT_FALSE(send_key_down(pshort, ::user::e_key_next)) << "nothing to scroll";

}


TEST(ScrollBar, CommandsMoveTheirAxisWithinTheContent)
{

   scroll_system system;

   auto pelement = system.new_element(200, 200);

   pelement->set_total_size(::size_i32{ 500, 500 }, ::user::e_layout_design);

   pelement->scroll_line_forward_y();

   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 60.0);

   pelement->scroll_to_position_y(280);

   pelement->scroll_line_forward_y();

   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 300.0) << "clamped to the end less the page";

   const int iNotified = pelement->m_iScrollNotified;

   pelement->scroll_to_position_y(300);

   EXPECT_EQ(pelement->m_iScrollNotified, iNotified) << "a thumb at its own position changes nothing";

   pelement->send_scroll_message_y(::e_scroll_command_to_start, ::message::scroll::no_position());

   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 0.0);

   // The horizontal axis moves by its own record; its line step is none by default.
   pelement->scroll_line_forward_x();

   EXPECT_EQ(pelement->get_scroll_offset_x(::user::e_layout_sketch), 0.0);

   const int iLayoutAsked = pelement->m_iLayoutAsked;

   pelement->scroll_page_forward_x();

   EXPECT_EQ(pelement->get_scroll_offset_x(::user::e_layout_sketch), 200.0);
   EXPECT_EQ(pelement->m_iLayoutAsked, iLayoutAsked + 2) << "a horizontal move asks for a layout, beside the offset change's own";
   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 0.0);

   pelement->send_scroll_message_x(::e_scroll_command_to_end, ::message::scroll::no_position());

   EXPECT_EQ(pelement->get_scroll_offset_x(::user::e_layout_sketch), 300.0);

   pelement->bar_x()->scroll_command(::e_scroll_command_thumb_track, 120.0);

   EXPECT_EQ(pelement->get_scroll_offset_x(::user::e_layout_sketch), 120.0) << "the bar's command reaches its axis";

}


TEST(ScrollBar, DraggingTheContentMovesTheOffsetTheOtherWayAndStaysWithinIt)
{

   scroll_system system;

   auto pelement = system.new_element(200, 200);

   pelement->m_bDragScroll = true;

   pelement->send_message(::e_message_create);

   pelement->set_total_size(::size_i32{ 200, 500 }, ::user::e_layout_design);

   auto pitem = pelement->find_or_create_item(::e_element_scroll_content);

   ASSERT_TRUE(pelement->has_drag(pitem)) << "the creation made the content draggable";

   pelement->set_scroll_offset(0.0, 100.0, ::user::e_layout_design);

   ::rectangle_i32 rectangleOffset;

   EXPECT_TRUE(pelement->get_offset_rectangle(rectangleOffset));
   EXPECT_EQ(rectangleOffset, (::rectangle_i32{ 0, 100, 200, 300 })) << "the visible part of the content";

   // Other items, and none, start as the interaction's own would: a resize grip from the
   // element's far corner, nothing from no item.
   ::point_i32 point{ 3, 4 };

   EXPECT_FALSE(pelement->drag_start(point, nullptr, nullptr));
   EXPECT_EQ(point, (::point_i32{ 3, 4 }));

   auto pitemResize = pelement->find_or_create_item(::e_element_resize);

   ::point_i32 pointBase{ 3, 4 };

   const bool bBase = pelement->::user::interaction::drag_start(pointBase, nullptr, pitemResize);

   EXPECT_EQ(pelement->drag_start(point, nullptr, pitemResize), bBase);
   EXPECT_EQ(point, pointBase) << "not the scroll offset";
   EXPECT_NE(point, (::point_i32{ 0, 100 }));

   ASSERT_TRUE(pelement->start_drag(pitem, new_mouse_at({ 50, 50 })));
   EXPECT_EQ(pelement->find_drag(pitem)->m_pointInitial, (::point_i32{ 0, 100 }));

   ASSERT_TRUE(pelement->drag_on_mouse_move(new_mouse_at({ 50, 80 })));

   EXPECT_EQ(pelement->get_scroll_offset_x(::user::e_layout_sketch), 0.0);
   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 70.0) << "30 pixels down";
   EXPECT_EQ(pelement->find_drag(pitem)->m_ecursor, ::e_cursor_transfer);

   pelement->drag_on_mouse_move(new_mouse_at({ 50, 400 }));

   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 0.0) << "not before the start";

   pelement->drag_on_mouse_move(new_mouse_at({ 50, -900 }));

   EXPECT_EQ(pelement->get_scroll_offset_y(::user::e_layout_sketch), 300.0) << "nor past the end";

   pelement->drag_on_button_up(new_mouse_at({ 50, -900 }));

   auto pplain = system.new_element(200, 200);

   pplain->send_message(::e_message_create);

   EXPECT_FALSE(pplain->has_drag(pplain->find_or_create_item(::e_element_scroll_content))) << "off by default";

}


TEST(ScrollBar, TheCornerIsFilledOnlyBetweenTwoShownBars)
{

   scroll_system system;

   auto pelement = system.new_element(200, 150);

   pelement->set_total_size(::size_i32{ 300, 300 }, ::user::e_layout_design);

   pelement->draw_scroll_corner(system.m_pgraphics);

   ASSERT_EQ(system.m_pgraphics->m_calla.size(), 1u);
   EXPECT_EQ(system.m_pgraphics->m_calla[0].m_rectangle, (::rectangle_type < double >{ 184.0, 134.0, 200.0, 150.0 }));
   EXPECT_EQ(system.m_pgraphics->m_calla[0].m_color, (::color::color{ 127, 127, 127, 127 }));

   pelement->set_total_size(::size_i32{ 100, 300 }, ::user::e_layout_design);

   pelement->draw_scroll_corner(system.m_pgraphics);

   EXPECT_EQ(system.m_pgraphics->m_calla.size(), 1u) << "one bar: no corner";

   pelement->set_total_size(::size_i32{ 300, 300 }, ::user::e_layout_design);

   pelement->set_scroll_offset(10.0, 20.0, ::user::e_layout_design);

   pelement->draw_scroll_corner(system.m_pgraphics);

   ASSERT_EQ(system.m_pgraphics->m_calla.size(), 2u);
   EXPECT_EQ(system.m_pgraphics->m_calla[1].m_rectangle, (::rectangle_type < double >{ 194.0, 154.0, 210.0, 170.0 })) << "in the scrolled content";

}


TEST(ScrollBar, TheThumbShowsThePageWithinTheContentAndMapsBackToPositions)
{

   scroll_system system;

   auto pelement = new_tall_element(system);

   auto pbar = pelement->bar_y();

   ASSERT_TRUE(pbar);

   int iStart = -1;

   int iLength = -1;

   pbar->get_thumb(iStart, iLength);

   EXPECT_EQ(iStart, 0);
   EXPECT_EQ(iLength, 74) << "184 × 200 / 500";

   pelement->set_scroll_offset(0.0, 300.0, ::user::e_layout_design);

   pbar->get_thumb(iStart, iLength);

   EXPECT_EQ(iStart, 184 - 74) << "at the end";
   EXPECT_EQ(pbar->position_at_thumb_start(55), 150.0) << "half way";
   EXPECT_EQ(pbar->position_at_thumb_start(-10), 0.0);
   EXPECT_EQ(pbar->position_at_thumb_start(1000), 300.0);

   // Content that fits, or none: the thumb fills the track.
   for (int iHeight : { 200, 100, 0 })
   {

      pelement->set_total_size(::size_i32{ 100, iHeight }, ::user::e_layout_design);

      pbar->get_thumb(iStart, iLength);

      EXPECT_EQ(iStart, 0) << iHeight;
      EXPECT_EQ(iLength, 184) << iHeight;

   }

}


TEST(ScrollBar, APressBesideTheThumbPagesAndADragOfTheThumbTracksThenSetsThePosition)
{

   scroll_system system;

   auto pelement = new_tall_element(system);

   auto pbar = pelement->bar_y();

   ASSERT_TRUE(pbar);

   // The bar stands at the element's right edge; the points are the element's.
   auto mouse = [&](::enum_message emessage, int y)
   {

      auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

      pmouse->m_emessage = emessage;

      pmouse->m_pointClient = { 192, y };

      pbar->::channel::route_message(pmouse.get());

      return pmouse->m_bHandled;

   };

   auto offset = [&]() { return pelement->get_scroll_offset_y(::user::e_layout_sketch); };

   // The thumb is 74 long at the top of a track of 184.
   EXPECT_TRUE(mouse(::e_message_left_button_down, 150)) << "below the thumb";
   EXPECT_EQ(offset(), 200.0) << "a page on";
   EXPECT_FALSE(pbar->m_bThumbDrag);

   pelement->set_scroll_offset(0.0, 200.0, ::user::e_layout_design);

   EXPECT_TRUE(mouse(::e_message_left_button_down, 10)) << "above the thumb, now at 73";
   EXPECT_EQ(offset(), 0.0) << "a page back";

   pelement->set_scroll_offset(0.0, 0.0, ::user::e_layout_design);

   EXPECT_TRUE(mouse(::e_message_left_button_down, 30)) << "on the thumb, 30 into it";
   EXPECT_TRUE(pbar->m_bThumbDrag);
   EXPECT_EQ(offset(), 0.0) << "taking the thumb moves nothing";

   EXPECT_TRUE(mouse(::e_message_mouse_move, 85));
   EXPECT_EQ(offset(), 150.0) << "its start at 55 of a travel of 110: half the range of 300";

   // The track, then the thumb where the design state has it until the next layout pass,
   // darker while it is held.
   auto draw = [&]()
   {

      system.m_pgraphics->m_calla.clear();

      pbar->_001OnDraw(system.m_pgraphics);

      return system.m_pgraphics->m_calla;

   };

   auto calla = draw();

   ASSERT_EQ(calla.size(), 2u);
   EXPECT_EQ(calla[0].m_rectangle, (::rectangle_type < double >{ 0.0, 0.0, 16.0, 184.0 }));
   EXPECT_EQ(calla[0].m_color, (::color::color{ 240, 240, 240, 255 }));
   EXPECT_EQ(calla[1].m_rectangle, (::rectangle_type < double >{ 0.0, 0.0, 16.0, 74.0 }));
   EXPECT_EQ(calla[1].m_color, (::color::color{ 112, 112, 112, 255 }));

   EXPECT_TRUE(mouse(::e_message_left_button_up, 85));
   EXPECT_FALSE(pbar->m_bThumbDrag);
   EXPECT_EQ(offset(), 150.0);

   calla = draw();

   ASSERT_EQ(calla.size(), 2u);
   EXPECT_EQ(calla[1].m_color, (::color::color{ 160, 160, 160, 255 })) << "let go";

   EXPECT_FALSE(mouse(::e_message_mouse_move, 140)) << "a move after the release is not the bar's";
   EXPECT_EQ(offset(), 150.0);
   EXPECT_FALSE(mouse(::e_message_left_button_up, 140));

}


TEST(ScrollBar, TheMouseFindsTheBarsOfATopLevelElementWhereverItStandsAndHoweverScrolled)
{

   scroll_system system;

   auto pelement = system.new_element(200, 150);

   // A top level's design position is where it stands on the screen.
   pelement->m_layout.state(::user::e_layout_design).m_point = { 60, 50 };

   pelement->set_total_size(::size_i32{ 300, 600 }, ::user::e_layout_design);

   // What the layout pass carries from the sketch.
   for (auto pbar : { pelement->bar_x(), pelement->bar_y() })
   {

      pbar->set_display(::user::e_layout_design, pbar->m_layout.sketch().m_edisplay);

   }

   EXPECT_EQ(pelement->direct_child_at_point({ 192, 17 }), pelement->m_pscrollbarY.m_p);
   EXPECT_EQ(pelement->direct_child_at_point({ 92, 142 }), pelement->m_pscrollbarX.m_p);
   EXPECT_EQ(pelement->direct_child_at_point({ 92, 17 }), nullptr);

   pelement->set_scroll_offset(0.0, 120.0, ::user::e_layout_design);

   EXPECT_EQ(pelement->direct_child_at_point({ 192, 17 }), pelement->m_pscrollbarY.m_p) << "the bars stay at the visible edges";
   EXPECT_EQ(pelement->direct_child_at_point({ 92, 142 }), pelement->m_pscrollbarX.m_p);

}


TEST(ScrollBar, ANewSizeOfTheElementDecidesItsBarsAgain)
{

   scroll_system system;

   auto pelement = system.new_element(200, 200);

   pelement->set_total_size(::size_i32{ 300, 150 }, ::user::e_layout_design);

   ASSERT_TRUE(pelement->has_horizontal_scroll_bar(::user::e_layout_design));
   ASSERT_FALSE(pelement->has_vertical_scroll_bar(::user::e_layout_design));

   pelement->set_size(::size_i32{ 400, 100 }, ::user::e_layout_design, nullptr);

   EXPECT_FALSE(pelement->has_horizontal_scroll_bar(::user::e_layout_design)) << "300 fits in 400";
   EXPECT_TRUE(pelement->has_vertical_scroll_bar(::user::e_layout_design)) << "150 does not fit in 100";
   EXPECT_EQ(design_rectangle(pelement->bar_y()), (::rectangle_i32{ 384, 0, 400, 84 }));

   pelement->place({ 0, 0, 200, 200 }, ::user::e_layout_design);

   EXPECT_TRUE(pelement->has_horizontal_scroll_bar(::user::e_layout_design));
   EXPECT_FALSE(pelement->has_vertical_scroll_bar(::user::e_layout_design));
   EXPECT_EQ(design_rectangle(pelement->bar_x()), (::rectangle_i32{ 0, 184, 184, 200 }));

}
