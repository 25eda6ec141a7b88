#include "veru/factory/factory.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>


namespace
{


   // Keeps what reached the back-end's show step and the window record.
   class placement_window :
      public ::windowing::window
   {
   public:


      std::vector < std::string > m_straCall;
      int m_iUnchanged = 0;
      bool m_bPlacementSkipped = false;
      bool m_bShowFails = false;


      bool is_placement_skipped() override { return m_bPlacementSkipped; }


      bool _show_window_unlocked(const ::user::zorder & zorder, const ::user::activation & activation, bool bNoZorder, ::enum_display edisplay) override
      {

         m_straCall.push_back("show z" + std::to_string(zorder.m_iKind) + " a" + std::to_string(activation.m_iKind) + (bNoZorder ? " nozorder" : "") + " d" + std::to_string((int) edisplay));

         return !m_bShowFails;

      }


      void _set_position(const ::point_i32 & point) override { m_straCall.push_back("position " + std::to_string(point.x) + "," + std::to_string(point.y)); m_rectangleWindow = { point.x, point.y, point.x + m_rectangleWindow.width(), point.y + m_rectangleWindow.height() }; }

      void _set_size(const ::size_i32 & size) override { m_straCall.push_back("size " + std::to_string(size.cx) + "x" + std::to_string(size.cy)); m_rectangleWindow.right = m_rectangleWindow.left + size.cx; m_rectangleWindow.bottom = m_rectangleWindow.top + size.cy; }

      void _set_rectangle(const ::rectangle_i32 & rectangle) override { m_straCall.push_back("rectangle"); m_rectangleWindow = rectangle; }

      void on_window_position_unchanged() override { m_iUnchanged++; }


   };


   // A back-end that moves and sizes nothing itself.
   class placing_nothing_windowing :
      public ::veru::windowing::windowing
   {
   public:


      int windowing_kind() override { return 5; }


   };


   struct WindowPlacement :
      public ::testing::Test
   {

      ::pointer < placement_window > m_pwindow = ::pointer < placement_window >::adopt(new placement_window());
      ::pointer < ::user::interaction > m_pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());


      WindowPlacement()
      {

         m_pwindow->m_pinteractionHost = m_pinteraction;

         m_pwindow->m_rectangleWindow = { 10, 20, 110, 70 };

         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_design, ::user::e_layout_window })
         {

            auto & state = m_pinteraction->m_layout.state(elayout);

            state.m_point = { 10, 20 };

            state.m_size = { 100, 50 };

            state.m_edisplay = ::e_display_normal;

            state.m_zorder.m_iKind = 2;

         }

      }


      ~WindowPlacement() override
      {

         m_pwindow->m_pinteractionHost = nullptr;

      }


      ::user::layout_state & design() { return m_pinteraction->m_layout.design(); }


      // The program asks for a new place: sketch and design agree.
      void request(const ::point_i32 & point, const ::size_i32 & size)
      {

         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_design })
         {

            m_pinteraction->m_layout.state(elayout).m_point = point;

            m_pinteraction->m_layout.state(elayout).m_size = size;

         }

      }


   };


} // namespace


TEST_F(WindowPlacement, ASketchThatDiffersFromTheDesignAppliesNothing)
{

   m_pinteraction->m_layout.sketch().m_point = { 300, 300 };

   design().m_zorder.m_iKind = 4;

   EXPECT_FALSE(m_pwindow->set_window_position_unlocked());

   EXPECT_TRUE(m_pwindow->m_straCall.empty());

   EXPECT_EQ(m_pwindow->m_iUnchanged, 0);

   EXPECT_EQ(design().m_zorder.m_iKind, 4) << "the request waits";

}


TEST_F(WindowPlacement, AStateTheWindowAlreadyShowsIsLeftAlone)
{

   EXPECT_TRUE(m_pwindow->set_window_position_unlocked());

   EXPECT_TRUE(m_pwindow->m_straCall.empty());

   EXPECT_EQ(m_pwindow->m_iUnchanged, 1);

}


TEST_F(WindowPlacement, AMoveMovesOnlyAndTheWindowStateFollowsTheDesign)
{

   request({ 40, 60 }, { 100, 50 });

   EXPECT_TRUE(m_pwindow->set_window_position_unlocked());

   EXPECT_EQ(m_pwindow->m_straCall, (std::vector < std::string >{ "show z2 a0 nozorder d" + std::to_string((int) ::e_display_normal), "position 40,60" }));

   EXPECT_EQ(m_pinteraction->m_layout.window().m_point, (::point_i32{ 40, 60 }));

   m_pwindow->m_straCall.clear();

   request({ 40, 60 }, { 120, 80 });

   EXPECT_TRUE(m_pwindow->set_window_position_unlocked());

   EXPECT_EQ(m_pwindow->m_straCall.back(), "size 120x80");

   EXPECT_EQ(m_pinteraction->m_layout.window().m_size, (::size_i32{ 120, 80 }));

   EXPECT_TRUE(m_pwindow->set_window_position_and_show(design().m_zorder, { 50, 60, 170, 140 }, design().m_activation, true, false, true, ::e_display_normal)) << "shown and placed";

   EXPECT_EQ(m_pwindow->m_straCall.back(), "position 50,60");

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < placing_nothing_windowing, ::veru::windowing::windowing >();

   m_pwindow->m_straCall.clear();

   request({ 300, 200 }, { 90, 40 });

   EXPECT_TRUE(m_pwindow->set_window_position_unlocked());

   EXPECT_TRUE(m_pwindow->m_straCall.empty()) << "a back-end of kind 5 is not asked to move or size";

}


TEST_F(WindowPlacement, APlaceAtTheEndsOfTheIntegersReachesTheWindowCutThereInsteadOfWrapped)
{

   struct case_t { ::point_i32 point; ::size_i32 size; ::rectangle_i32 rectangleExpected; };

   const case_t cases[] =
   {
      { { INT_MAX - 10, INT_MAX - 20 }, { 120, 60 }, { INT_MAX - 10, INT_MAX - 20, INT_MAX, INT_MAX } },
      { { INT_MIN, INT_MIN }, { 100, 50 }, { INT_MIN, INT_MIN, INT_MIN + 100, INT_MIN + 50 } },
      { { INT_MIN + 5, 0 }, { -10, 50 }, { INT_MIN + 5, 0, INT_MIN, 50 } },
      { { INT_MAX, INT_MAX }, { INT_MAX, INT_MAX }, { INT_MAX, INT_MAX, INT_MAX, INT_MAX } },
   };

   for (const auto & c : cases)
   {

      request(c.point, c.size);

      EXPECT_TRUE(m_pwindow->set_window_position_unlocked());

      EXPECT_EQ(m_pwindow->m_rectangleWindow, c.rectangleExpected) << c.point.x << "," << c.point.y << " " << c.size.cx << "x" << c.size.cy;

   }

}


TEST_F(WindowPlacement, ZOrderAndActivationRequestsActOnce)
{

   struct case_t { int iKind; bool bApplied; int iAfter; };

   const case_t cases[] = { { 7, true, 6 }, { 4, true, 2 }, { 6, false, 6 }, { 0, false, 0 }, { 3, true, 2 }, { -1, true, 2 } };

   for (const auto & c : cases)
   {

      m_pwindow->m_straCall.clear();

      design().m_zorder.m_iKind = c.iKind;

      EXPECT_TRUE(m_pwindow->set_window_position_unlocked());

      EXPECT_EQ(!m_pwindow->m_straCall.empty(), c.bApplied) << c.iKind;

      EXPECT_EQ(design().m_zorder.m_iKind, c.iAfter) << c.iKind;

      m_pwindow->m_straCall.clear();

      EXPECT_TRUE(m_pwindow->set_window_position_unlocked());

      EXPECT_TRUE(m_pwindow->m_straCall.empty()) << "applied once: " << c.iKind;

   }

   design().m_activation.m_iKind = 3;

   m_pwindow->m_straCall.clear();

   EXPECT_TRUE(m_pwindow->configure_window_unlocked());

   EXPECT_EQ(m_pwindow->m_straCall, (std::vector < std::string >{ "show z2 a3 nozorder d" + std::to_string((int) ::e_display_normal) }));

   EXPECT_EQ(design().m_activation.m_iKind, 0);

   m_pwindow->m_straCall.clear();

   EXPECT_TRUE(m_pwindow->configure_window_unlocked());

   EXPECT_TRUE(m_pwindow->m_straCall.empty()) << "the activation was consumed";

}


TEST_F(WindowPlacement, AVisibilityChangeGoesThroughTheShowStepAndConfigureDoesNotMove)
{

   request({ 500, 500 }, { 100, 50 });

   m_pinteraction->m_layout.design().m_edisplay = ::e_display_hide;

   EXPECT_TRUE(m_pwindow->configure_window_unlocked());

   EXPECT_EQ(m_pwindow->m_straCall, (std::vector < std::string >{ "show z2 a0 nozorder d" + std::to_string((int) ::e_display_hide) }));

   EXPECT_EQ(m_pinteraction->m_layout.window().m_edisplay, ::e_display_hide);

   EXPECT_EQ(m_pwindow->m_rectangleWindow, (::rectangle_i32{ 10, 20, 110, 70 }));

   bool bMove = false;

   bool bSize = true;

   EXPECT_TRUE(m_pwindow->set_window_rectangle_unlocked({ 10, 20, 110, 70 }, bMove, bSize));

   EXPECT_FALSE(bMove);

   EXPECT_FALSE(bSize);

   m_pwindow->m_straCall.clear();

   m_pwindow->m_bPlacementSkipped = true;

   EXPECT_TRUE(m_pwindow->set_window_rectangle_unlocked({ 30, 40, 130, 90 }, bMove, bSize));

   EXPECT_TRUE(m_pwindow->m_straCall.empty()) << "a skipped placement reaches nothing";

   m_pwindow->m_bPlacementSkipped = false;

   EXPECT_TRUE(m_pwindow->set_window_rectangle_unlocked({ 30, 40, 130, 90 }, bMove, bSize));

   EXPECT_TRUE(bMove);

   EXPECT_FALSE(bSize);

   EXPECT_EQ(m_pwindow->m_straCall, (std::vector < std::string >{ "position 30,40" }));

   // Placed but not shown is no success.
   m_pwindow->m_bShowFails = true;

   EXPECT_FALSE(m_pwindow->set_window_position_and_show({}, { 30, 40, 130, 90 }, {}, true, true, true, ::e_display_normal));

   m_pwindow->m_bShowFails = false;

   // Without a back-end the show step succeeds, so the window state takes the display.
   auto pwindowPlain = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   pwindowPlain->m_pinteractionHost = m_pinteraction;

   m_pinteraction->m_layout.design().m_edisplay = ::e_display_zoomed;

   EXPECT_TRUE(pwindowPlain->configure_window_unlocked());

   EXPECT_EQ(m_pinteraction->m_layout.window().m_edisplay, ::e_display_zoomed);

   pwindowPlain->m_pinteractionHost = nullptr;

}
