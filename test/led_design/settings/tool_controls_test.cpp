#include "led_design/settings/tool_controls.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/window.h"

#include "../../veru/nanoui/nanoui_test_support.h"
#include "../../veru/nanoui/recording_context.h"

#include <gtest/gtest.h>


namespace
{


   // A box counting the frames asked for it and the asks posted.
   class frame_counting_box :
      public ::nanoui::TextBox
   {
   public:


      int m_iRedrawsAsked = 0;
      int m_iRedrawsPosted = 0;


      explicit frame_counting_box(::nanoui::Widget * pwidgetParent) :
         ::nanoui::TextBox(pwidgetParent, "1")
      {

      }


      void on_redraw_asked() override { m_iRedrawsAsked++; }
      void post_redraw() override { m_iRedrawsPosted++; ::nanoui::TextBox::post_redraw(); }


   };


} // namespace


TEST(ToolControls, NewUnitsAskForTheBoxsFrameAndTheSameUnitsAskNothing)
{

   ::nanoui_test::fixture fixture;

   auto pbox = ::pointer < frame_counting_box >::adopt(new frame_counting_box(fixture.m_pscreen.get()));

   struct case_t { const char * m_pszUnits; int m_iAsked; };

   for (auto c : { case_t{ "kg", 1 }, case_t{ "kg", 0 }, case_t{ "lb", 1 } })
   {

      pbox->m_iRedrawsAsked = 0;

      pbox->m_iRedrawsPosted = 0;

      show_units(pbox.get(), c.m_pszUnits);

      EXPECT_EQ(pbox->m_strUnits, c.m_pszUnits);

      EXPECT_EQ(pbox->m_iRedrawsAsked, c.m_iAsked) << c.m_pszUnits;

      EXPECT_EQ(pbox->m_iRedrawsPosted, c.m_iAsked) << "each ask is posted: " << c.m_pszUnits;

   }

}


TEST(ToolControls, ARelayoutLaysTheScreenOutAtTheWindowsNextLayoutAndRedrawsTheHostWhole)
{

   ::nanoui_test::fixture fixture;

   // A parent that places its children 7 in.
   auto pparent = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(fixture.m_pscreen.get()));

   pparent->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_start, { 7, 7, 7, 7 }, 0));

   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(pparent.get(), "Tool"));

   auto phost = fixture.m_phost;

   phost->m_bLayoutPending = false;

   phost->m_bRedrawAll = false;

   relayout_with_screen(pwindow.get());

   EXPECT_TRUE(phost->m_bLayoutPending);

   EXPECT_TRUE(phost->m_bRedrawAll);

   ASSERT_TRUE(pwindow->m_procedurePendingLayout.is_set());

   // The step lays out the window's parent, which places the window again.
   pwindow->m_point = { -1000, -1000 };

   ::nanoui_test::recording_context context;

   pwindow->m_procedurePendingLayout(&context);

   EXPECT_EQ(pwindow->m_point, (::point_type < int >{ 7, 7 }));

}
