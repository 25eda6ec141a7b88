#include "../user/interaction/interaction_test_support.h"

#include "veru/exception/interface_only.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/windowing/display.h"
#include "veru/windowing/monitor.h"
#include "veru/windowing/windowing_display.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


namespace
{


   using ::interaction_test::monitor_display;
   using ::interaction_test::new_element;
   using ::interaction_test::release_tree;
   using ::interaction_test::screen_scope;


   std::string placement_text(const ::rectangle_i32 & r)
   {

      std::ostringstream stream;

      stream << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";

      return stream.str();

   }


   // An element with a minimum size of the test's choosing.
   class placed_element :
      public ::interaction_test::test_element
   {
   public:


      ::size_i32 m_sizeMinimum{};


      ::rectangle_i32 m_rectangleDesign{};


      ::size_i32 get_minimum_size() override { return m_sizeMinimum; }
      ::rectangle_i32 get_design_size_rectangle() override { return m_rectangleDesign; }


   };


   // The built-in layer's display with one monitor of its own, no windowing display.
   class one_monitor_built_in_display :
      public ::veru::windowing::display
   {
   public:


      bool get_monitor_rectangle(::collection::index iMonitor, ::rectangle_i32 & rectangle) override
      {

         if (iMonitor != 0)
         {

            return false;

         }

         rectangle = { 0, 0, 800, 600 };

         return true;

      }


   };


   // Counts how often the monitors are enumerated.
   class enumeration_counting_display :
      public ::interaction_test::monitor_display
   {
   public:


      int m_iEnumerations = 0;


      void enumerate_monitors() override
      {

         m_iEnumerations++;

         ::interaction_test::monitor_display::enumerate_monitors();

      }


   };


   // One 1920 x 1080 monitor whose task bar leaves a 1920 x 1040 workspace.
   struct task_bar_screen_scope
   {

      screen_scope m_screen{ { { 0, 0, 1920, 1080 } } };


      task_bar_screen_scope()
      {

         m_screen.m_pdisplay->m_rectangleaWorkspace = { { 0, 0, 1920, 1040 } };

      }

   };


} // namespace


TEST(DisplayPlacement, DockingRectanglesAreHalvesAndQuartersOfTheWorkspace)
{

   task_bar_screen_scope screen;

   auto pelement = new_element < placed_element >("docked");

   struct case_t { ::enum_display edisplay; ::size_i32 sizeMin; ::rectangle_i32 rectangleHint; long long iExpected; ::rectangle_i32 rectangleExpected; };

   const case_t cases[] =
   {
      { ::e_display_full_left, {}, {}, 0, { 0, 0, 960, 1040 } },
      { ::e_display_top_right, {}, {}, 0, { 960, 0, 1920, 520 } },
      { ::e_display_bottom_left, {}, { 100, 100, 500, 400 }, 0, { 0, 520, 960, 1040 } },
      // A minimum wider than half the workspace moves the left edge in from the right.
      { ::e_display_full_right, { 1200, 0 }, {}, 0, { 720, 0, 1920, 1040 } },
      { ::e_display_full_left, { 1200, 0 }, {}, 0, { 0, 0, 960, 1040 } },
      // A single edge gives a zero-height strip.
      { ::e_display_left, {}, {}, 0, { 0, 520, 960, 520 } },
      { ::e_display_normal, {}, {}, -1, { -1, -1, -1, -1 } },
      { ::e_display_zoomed, {}, {}, -1, { -1, -1, -1, -1 } },
   };

   for (const auto & c : cases)
   {

      pelement->m_sizeMinimum = c.sizeMin;

      ::rectangle_i32 rectangle{ -1, -1, -1, -1 };

      EXPECT_EQ(pelement->get_docking_rectangle(rectangle, c.rectangleHint, c.edisplay), c.iExpected) << std::hex << (unsigned int) c.edisplay;

      EXPECT_EQ(placement_text(rectangle), placement_text(c.rectangleExpected)) << std::hex << (unsigned int) c.edisplay;

   }

   release_tree(pelement);

}


TEST(DisplayPlacement, RateRectanglesAreFractionsOrPixelsOnTheMainMonitor)
{

   struct case_t { ::rectangle_i32 rectangleMonitor; ::rectangle_type < double > rectangleRate; ::rectangle_i32 rectangleExpected; };

   const double nan = std::numeric_limits < double >::quiet_NaN();

   const double inf = std::numeric_limits < double >::infinity();

   const case_t cases[] =
   {
      { { 0, 0, 1920, 1080 }, { 0.1, 0.1, 0.9, 0.9 }, { 192, 108, 1728, 972 } },
      { { 0, 0, 1920, 1080 }, { 0, 0, 0, 0 }, { 100, 100, 900, 500 } },
      { { 0, 0, 1920, 1080 }, { 10, 10, 500, 400 }, { 10, 10, 500, 400 } },
      { { 0, 0, 1920, 1080 }, { 0.5, 0.1, 0.2, 0.9 }, { 100, 100, 900, 500 } },
      { { -1280, 200, 0, 920 }, { 10, 10, 500, 400 }, { -1270, 210, -780, 600 } },
      { { -1280, 200, 0, 920 }, { 0, 0, 0, 0 }, { -1180, 300, -380, 700 } },
      { { -1280, 200, 0, 920 }, { 0.5, 0.5, 1, 1 }, { -640, 560, 0, 920 } },
      // A rate that is not a number is taken as no rate at all.
      { { 0, 0, 1920, 1080 }, { nan, 0.1, 0.9, 0.9 }, { 100, 100, 900, 500 } },
      { { 0, 0, 1920, 1080 }, { 0.1, 0.1, nan, 0.9 }, { 100, 100, 900, 500 } },
      { { -1280, 200, 0, 920 }, { nan, nan, nan, nan }, { -1180, 300, -380, 700 } },
      // Pixels beyond the int range stop at its ends, also once moved by the monitor's corner.
      { { 0, 0, 1920, 1080 }, { 0, 0, 1e12, 1e12 }, { 0, 0, INT_MAX, INT_MAX } },
      { { -1280, 200, 0, 920 }, { -1e12, -1e12, 1e12, 1e12 }, { INT_MIN, INT_MIN, INT_MAX, INT_MAX } },
      { { 0, 0, 1920, 1080 }, { -inf, -inf, inf, inf }, { INT_MIN, INT_MIN, INT_MAX, INT_MAX } },
      { { 100, 100, 2020, 1180 }, { 10, 10, INT_MAX, INT_MAX }, { 110, 110, INT_MAX, INT_MAX } },
      { { -1280, 200, 0, 920 }, { INT_MIN, -10, -100, 10 }, { INT_MIN, 190, -1380, 210 } },
   };

   for (const auto & c : cases)
   {

      screen_scope screen({ c.rectangleMonitor });

      auto pelement = new_element("rate");

      ::rectangle_i32 rectangle{};

      EXPECT_TRUE(pelement->calculate_rate_rectangle(rectangle, c.rectangleRate));

      EXPECT_EQ(placement_text(rectangle), placement_text(c.rectangleExpected)) << placement_text(c.rectangleMonitor) << " " << c.rectangleRate.left << " " << c.rectangleRate.top << " " << c.rectangleRate.right << " " << c.rectangleRate.bottom;

      release_tree(pelement);

   }

   screen_scope screen(std::vector < ::rectangle_i32 > {});

   auto pelement = new_element("rate");

   ::rectangle_i32 rectangle{ 1, 2, 3, 4 };

   EXPECT_FALSE(pelement->calculate_rate_rectangle(rectangle, { 0.1, 0.1, 0.9, 0.9 })) << "no main monitor";

   EXPECT_EQ(placement_text(rectangle), "(1, 2, 3, 4)");

   release_tree(pelement);

}


TEST(DisplayPlacement, BroadAndCompactRestoreFollowTheWorkspaceBands)
{

   task_bar_screen_scope screen;

   auto pelement = new_element < placed_element >("restore");

   ::rectangle_i32 rectangleWorkspace{};

   EXPECT_EQ(pelement->calculate_broad_and_compact_restore(&rectangleWorkspace, {}, { 100, 100, 500, 500 }), 0);

   EXPECT_EQ(placement_text(rectangleWorkspace), "(0, 0, 1920, 1040)");

   EXPECT_EQ(placement_text(pelement->m_rectangleRestoreBroad), "(192, 104, 1728, 936)");

   EXPECT_EQ(placement_text(pelement->m_rectangleRestoreCompact), "(192, 104, 960, 520)");

   EXPECT_EQ(pelement->count_of("3 calculate_broad_and_compact_restore restore broad : xy(192, 104)-wh(1536, 832)"), 1);

   // Inside their bands they survive; outside they are made again.
   pelement->m_rectangleRestoreBroad = { 10, 10, 1400, 800 };

   pelement->m_rectangleRestoreCompact = { 10, 10, 900, 500 };

   pelement->calculate_broad_and_compact_restore(nullptr, {}, { 100, 100, 500, 500 });

   EXPECT_EQ(placement_text(pelement->m_rectangleRestoreBroad), "(10, 10, 1400, 800)");

   EXPECT_EQ(placement_text(pelement->m_rectangleRestoreCompact), "(10, 10, 900, 500)");

   pelement->m_rectangleRestoreBroad = { 10, 10, 1300, 800 };

   pelement->m_rectangleRestoreCompact = { 10, 10, 1000, 500 };

   pelement->calculate_broad_and_compact_restore(nullptr, {}, { 100, 100, 500, 500 });

   EXPECT_EQ(placement_text(pelement->m_rectangleRestoreBroad), "(192, 104, 1728, 936)") << "narrower than 7/10";

   EXPECT_EQ(placement_text(pelement->m_rectangleRestoreCompact), "(192, 104, 960, 520)") << "wider than 5/10";

   // A large minimum size wins over the fractions.
   pelement->m_sizeMinimum = { 1000, 600 };

   pelement->calculate_broad_and_compact_restore(nullptr, {}, { 100, 100, 500, 500 });

   EXPECT_EQ(placement_text(pelement->m_rectangleRestoreCompact), "(192, 104, 1192, 704)");

   // A hint with a width but no height is no hint.
   EXPECT_EQ(pelement->count_of("3 calculate_broad_and_compact_restore rHint is empty"), 0);

   pelement->calculate_broad_and_compact_restore(nullptr, {}, { 100, 100, 500, 100 });

   EXPECT_EQ(pelement->count_of("3 calculate_broad_and_compact_restore rHint is empty"), 1);

   release_tree(pelement);

}


TEST(DisplayPlacement, ZoningSnapsToWorkspaceEdgesWithinTheTolerance)
{

   task_bar_screen_scope screen;

   auto pdisplay = screen.m_screen.m_pdisplay;

   struct case_t { const char * pszName; ::rectangle_i32 rectangle; unsigned int uAsked; bool bPreserveSize; unsigned int uExpected; ::rectangle_i32 rectangleExpected; };

   const case_t cases[] =
   {
      { "top 15 below, no bit", { 4, 15, 600, 515 }, 0, false, ::e_display_normal, { 4, 15, 600, 515 } },
      { "top 15 below, top bit", { 4, 15, 600, 515 }, ::e_display_top, false, ::e_display_top_left, { 0, 0, 600, 515 } },
      { "top 6 below", { 4, 6, 600, 506 }, 0, false, ::e_display_top_left, { 0, 0, 600, 506 } },
      { "top 6 below, keep size", { 4, 6, 600, 506 }, 0, true, ::e_display_top_left, { 0, 0, 596, 500 } },
      { "top 20 below, top bit", { 4, 20, 600, 520 }, ::e_display_top, false, ::e_display_top_left, { 0, 0, 600, 520 } },
      { "top 21 below, top bit", { 4, 21, 600, 521 }, ::e_display_top, false, ::e_display_normal, { 4, 21, 600, 521 } },
      { "top 7 above, no bit", { 4, -7, 600, 493 }, 0, false, ::e_display_normal, { 4, -7, 600, 493 } },
      { "top 7 above, top bit", { 4, -7, 600, 493 }, ::e_display_top, false, ::e_display_top_left, { 0, 0, 600, 493 } },
      { "left 11 in", { 11, 6, 600, 506 }, 0, false, ::e_display_normal, { 11, 6, 600, 506 } },
      { "left 6 out", { -6, 6, 600, 506 }, 0, false, ::e_display_normal, { -6, 6, 600, 506 } },
      { "left 10 out, left bit", { -10, 6, 600, 506 }, ::e_display_left, false, ::e_display_top_left, { 0, 0, 600, 506 } },
      { "all four edges", { 3, 2, 1915, 1036 }, 0, false, ::e_display_zoomed, { 0, 0, 1920, 1040 } },
      { "left, gaps 100 and 110", { 4, 100, 600, 930 }, 0, false, ::e_display_left, { 0, 0, 600, 1040 } },
      { "left, gaps 100 and 400", { 4, 100, 600, 640 }, 0, false, ::e_display_normal, { 4, 100, 600, 640 } },
      { "left, gaps 100 and 180", { 4, 100, 600, 860 }, 0, false, ::e_display_left, { 0, 0, 600, 1040 } },
      { "left, gaps 100 and 200", { 4, 100, 600, 840 }, 0, false, ::e_display_normal, { 4, 100, 600, 840 } },
      { "top, left and right", { 3, 4, 1917, 600 }, 0, false, ::e_display_top, { 0, 0, 1920, 600 } },
      { "top, gaps 300 and 320", { 300, 4, 1600, 600 }, 0, false, ::e_display_top, { 0, 0, 1920, 600 } },
      { "bottom right", { 1300, 540, 1925, 1045 }, 0, false, ::e_display_bottom_right, { 1300, 540, 1920, 1040 } },
      { "bottom right, keep size", { 1300, 540, 1925, 1045 }, 0, true, ::e_display_bottom_right, { 1295, 535, 1920, 1040 } },
      { "middle", { 500, 300, 900, 700 }, ::e_display_docking_mask, false, ::e_display_normal, { 500, 300, 900, 700 } },
   };

   for (const auto & c : cases)
   {

      auto edisplay = (::enum_display) c.uAsked;

      ::rectangle_i32 rectangle{};

      EXPECT_EQ(pdisplay->_get_best_zoneing(&edisplay, &rectangle, c.rectangle, c.bPreserveSize), 0) << c.pszName;

      EXPECT_EQ((unsigned int) edisplay, c.uExpected) << c.pszName;

      EXPECT_EQ(placement_text(rectangle), placement_text(c.rectangleExpected)) << c.pszName;

   }

   // The distance is the system's: at 20 the 15 pixels snap without the bit.
   pdisplay->m_dZoningDistance = 20.0;

   auto edisplay = ::e_display_none;

   pdisplay->_get_best_zoneing(&edisplay, nullptr, { 4, 15, 600, 515 }, false);

   EXPECT_EQ(edisplay, ::e_display_top_left);

}


TEST(DisplayPlacement, ZonedAndWellInsideRectangles)
{

   task_bar_screen_scope screen;

   auto pdisplay = screen.m_screen.m_pdisplay;

   const ::rectangle_i32 a{ 0, 0, 1920, 1040 };

   struct case_t { ::rectangle_i32 rectangle; bool bZoned; bool bWellInside; };

   const case_t cases[] =
   {
      { { 0, 0, 960, 1040 }, true, false },
      { { 0, 0, 1920, 1040 }, false, false },
      { { 100, 0, 960, 1040 }, false, false },
      { { 960, 0, 1920, 1040 }, true, false },
      { { 0, 0, 960, 520 }, true, false },
      { { 0, 0, 1920, 520 }, true, false },
      { { 0, 0, 1800, 520 }, false, false },
      { { 0, 600, 960, 1040 }, true, false },
      { { 0, 20, 960, 1040 }, false, false },
      { { 1000, 600, 1920, 1040 }, true, false },
      { { 0, 0, 100, 1040 }, false, false },
      { { 17, 4, 1903, 1036 }, false, true },
      { { 16, 4, 1903, 1036 }, false, false },
      { { 17, 3, 1903, 1036 }, false, false },
      { { 17, 4, 1904, 1036 }, false, false },
      { { 17, 4, 1903, 1037 }, false, false },
      { { 17, 4, 150, 42 }, false, false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pdisplay->is_zoned_in(c.rectangle, a), c.bZoned) << placement_text(c.rectangle);

      EXPECT_EQ(pdisplay->is_well_inside(c.rectangle, a), c.bWellInside) << placement_text(c.rectangle);

   }

   EXPECT_TRUE(pdisplay->is_zoned({ 0, 0, 960, 1040 })) << "against the workspace";

   EXPECT_TRUE(pdisplay->is_zoned({ 0, 0, 960, 1080 })) << "against the monitor";

   EXPECT_FALSE(pdisplay->is_zoned({ 0, 0, 0, 0 }));

   EXPECT_TRUE(pdisplay->is_well_inside_any({ 17, 4, 1903, 1036 }));

   EXPECT_FALSE(pdisplay->is_well_inside_any({ 1903, 4, 17, 1036 })) << "invalid";

   EXPECT_FALSE(pdisplay->is_zoned({ 100, 100, 500, 500 })) << "valid, and zoned in no monitor";

   EXPECT_FALSE(pdisplay->is_well_inside_any({ 0, 0, 960, 1040 })) << "valid, and well inside no monitor";

   // A flat rectangle stays invalid even where no minimum size would turn it away.
   pdisplay->m_sizeMinimumWindow = { 0, 0 };

   EXPECT_FALSE(pdisplay->is_zoned({ 0, 0, 0, 1040 }));

   EXPECT_FALSE(pdisplay->is_zoned({ 0, 0, 960, 0 }));

}


TEST(DisplayPlacement, BestMonitorByOverlapTiesToTheFirst)
{

   screen_scope screen({ { 0, 0, 1920, 1080 }, { 1920, 0, 3840, 1080 } });

   auto pdisplay = screen.m_pdisplay;

   // The monitor object: one containing the rectangle (edges included) first, else the overlap
   // rule; none when nothing overlaps.
   struct case_t { ::rectangle_i32 rectangle; long long iExpected; long long iObject; };

   const case_t cases[] =
   {
      { { 1800, 100, 2100, 500 }, 1, 1 },
      { { 1700, 100, 2000, 500 }, 0, 0 },
      { { 1820, 100, 2020, 500 }, 0, 0 },
      { { 1920, 100, 1920, 500 }, 1, 0 },
      { { 100, 100, 100, 100 }, 0, 0 },
      { { 5000, 100, 5400, 500 }, 0, -1 },
      { { 3000, 900, 3000, 1080 }, 1, 1 },
   };

   for (const auto & c : cases)
   {

      ::rectangle_i32 rectangle{};

      EXPECT_EQ(pdisplay->get_best_monitor(&rectangle, c.rectangle, ::user::activation(0), nullptr), c.iExpected) << placement_text(c.rectangle);

      EXPECT_EQ(pdisplay->get_best_workspace(nullptr, c.rectangle, ::user::activation(0), nullptr), c.iExpected) << placement_text(c.rectangle);

      EXPECT_EQ(pdisplay->get_best_monitor_object(c.rectangle), pdisplay->get_monitor(c.iObject)) << placement_text(c.rectangle);

   }

   ::rectangle_i32 rectangleOrigin{};

   EXPECT_EQ(pdisplay->get_best_monitor_origin(rectangleOrigin, { 2000, 100, 2400, 500 }), 1);

   EXPECT_EQ(placement_text(rectangleOrigin), "(1920, 0, 1920, 0)");

   EXPECT_EQ(pdisplay->get_overlapping_monitor({ 1920, 100, 2400, 500 }), 1) << "touching monitor 0 along an edge does not count";

   EXPECT_EQ(pdisplay->get_overlapping_monitor({ 4000, 100, 4400, 500 }), -1);

   EXPECT_EQ(pdisplay->get_overlapping_monitor({ 1820, 100, 2020, 500 }), 0) << "a tie goes to the first";

}


TEST(DisplayPlacement, OverlapAreasPastTheIntRangeStillPickTheLargerOverlap)
{

   // Areas up to (2^32 - 1)^2: a monitor spanning every coordinate against a small one.
   struct case_t { std::vector < ::rectangle_i32 > rectangleaMonitor; ::rectangle_i32 rectangle; long long iExpected; };

   const ::rectangle_i32 rectangleEverywhere{ INT_MIN, INT_MIN, INT_MAX, INT_MAX };

   const case_t cases[] =
   {
      { { { 0, 0, 1920, 1080 }, { 1920, 0, 71920, 70000 } }, { 0, 0, 70000, 70000 }, 1 },
      { { { 0, 0, 1920, 1080 }, rectangleEverywhere }, rectangleEverywhere, 1 },
      { { rectangleEverywhere, { 0, 0, 1920, 1080 } }, rectangleEverywhere, 0 },
   };

   for (const auto & c : cases)
   {

      screen_scope screen(c.rectangleaMonitor);

      auto pdisplay = screen.m_pdisplay;

      EXPECT_EQ(pdisplay->get_overlapping_monitor(c.rectangle), c.iExpected) << placement_text(c.rectangle);

      EXPECT_EQ(pdisplay->get_best_monitor(nullptr, c.rectangle, ::user::activation(0), nullptr), c.iExpected) << placement_text(c.rectangle);

      EXPECT_EQ(pdisplay->get_best_workspace(nullptr, c.rectangle, ::user::activation(0), nullptr), c.iExpected) << placement_text(c.rectangle);

      ::rectangle_i32 rectangleMonitor{};

      EXPECT_EQ(::windowing::best_monitor_of(pdisplay, rectangleMonitor, c.rectangle), c.iExpected) << placement_text(c.rectangle);

      EXPECT_EQ(placement_text(rectangleMonitor), placement_text(c.rectangleaMonitor[(size_t) c.iExpected]));

   }

}


TEST(DisplayPlacement, AWindowOverAMonitorSpanningEveryCoordinateIsPlacedOnIt)
{

   // Fractions of a monitor wider than half the int range, and edge distances across it.
   const ::rectangle_i32 rectangleEverywhere{ INT_MIN, INT_MIN, INT_MAX, INT_MAX };

   struct case_t { std::vector < ::rectangle_i32 > rectangleaMonitor; long long iExpected; };

   const case_t cases[] =
   {
      { { rectangleEverywhere }, 0 },
      { { { 0, 0, 1920, 1080 }, rectangleEverywhere }, 1 },
   };

   // Narrower than the smallest window: the adjustment makes it anew.
   const ::rectangle_i32 rectangle{ 5000, 5000, 5100, 5100 };

   for (const auto & c : cases)
   {

      screen_scope screen(c.rectangleaMonitor);

      auto pdisplay = screen.m_pdisplay;

      ::rectangle_i32 rectangleAdjusted{};

      EXPECT_EQ(pdisplay->adjust_to_best_monitor(rectangleAdjusted, rectangle, false, nullptr), c.iExpected);

      EXPECT_GE(rectangleAdjusted.width(), 136) << placement_text(rectangleAdjusted);

      EXPECT_TRUE(rectangleEverywhere.holds(rectangleAdjusted)) << placement_text(rectangleAdjusted);

      ::enum_display edisplay = ::e_display_zoomed;

      ::rectangle_i32 rectangleZoned{};

      EXPECT_EQ(pdisplay->_get_best_zoneing(&edisplay, &rectangleZoned, rectangle, false), c.iExpected);

      EXPECT_EQ(edisplay, ::e_display_normal) << "far from every edge";

      EXPECT_EQ(placement_text(rectangleZoned), placement_text(rectangle));

      // At the left edge with gaps above and below alike: docked to the left, the height whole.
      EXPECT_EQ(pdisplay->_get_best_zoneing(&edisplay, &rectangleZoned, { INT_MIN + 5, 5000, INT_MIN + 505, 5500 }, false), c.iExpected);

      EXPECT_EQ(edisplay, ::e_display_left);

      EXPECT_EQ(placement_text(rectangleZoned), "(-2147483648, -2147483648, -2147483143, 2147483647)");

      ::rectangle_i32 rectangleRestore{};

      EXPECT_EQ(pdisplay->get_good_restore(&rectangleRestore, rectangle, nullptr, ::e_display_broad), c.iExpected);

      EXPECT_EQ(placement_text(rectangleRestore), "(5000, 5000, 1717991917, 1717991917)") << "four fifths of the workspace";

   }

}


TEST(DisplayPlacement, WorkspaceAndMonitorCoordinatesShiftByTheWorkspacesOffset)
{

   // The second monitor's task bar takes its top 40 pixels and its left 60.
   screen_scope screen({ { 0, 0, 1920, 1080 }, { 1920, 0, 3840, 1080 } });

   auto pdisplay = screen.m_pdisplay;

   pdisplay->m_rectangleaWorkspace = { { 0, 0, 1920, 1080 }, { 1980, 40, 3840, 1080 } };

   struct case_t { ::rectangle_i32 rectangle; bool bToMonitor; const char * pszExpected; };

   const case_t cases[] =
   {
      { { 2100, 100, 2300, 300 }, true, "(2040, 60, 2240, 260)" },
      { { 2100, 100, 2300, 300 }, false, "(2160, 140, 2360, 340)" },
      { { 100, 100, 300, 300 }, true, "(100, 100, 300, 300)" },
      { { 100, 100, 300, 300 }, false, "(100, 100, 300, 300)" },
   };

   for (const auto & c : cases)
   {

      auto rectangle = c.rectangle;

      EXPECT_TRUE(c.bToMonitor ? pdisplay->wkspace_to_monitor(rectangle) : pdisplay->monitor_to_wkspace(rectangle)) << c.pszExpected;

      EXPECT_EQ(placement_text(rectangle), c.pszExpected);

   }

   ::rectangle_i32 rectangle{ 1, 2, 3, 4 };

   // A zoomed window takes the workspace.
   EXPECT_TRUE(pdisplay->get_zoom_rectangle(1, rectangle));

   EXPECT_EQ(placement_text(rectangle), "(1980, 40, 3840, 1080)");

   rectangle = { 1, 2, 3, 4 };

   EXPECT_FALSE(pdisplay->get_zoom_rectangle(2, rectangle));

   EXPECT_FALSE(pdisplay->_wkspace_to_monitor(rectangle, 2, 2)) << "no monitor 2";

   EXPECT_FALSE(pdisplay->_monitor_to_wkspace(rectangle, 2, 1));

   EXPECT_EQ(placement_text(rectangle), "(1, 2, 3, 4)");

}


TEST(DisplayPlacement, AnEmptyRectangleOnTheSharedEdgeGoesToTheMonitorItTouchesWhateverTheListingOrder)
{

   screen_scope screen({ { 1920, 0, 3840, 1080 }, { 0, 0, 1920, 1080 } });

   auto pdisplay = screen.m_pdisplay;

   // The touch rule first; lying inside a monitor it does not touch counts only when none touches.
   struct case_t { ::rectangle_i32 rectangle; long long iExpected; };

   const case_t cases[] =
   {
      { { 1920, 100, 1920, 500 }, 0 },
      { { 100, 100, 100, 100 }, 1 },
      { { 1800, 100, 2100, 500 }, 0 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pdisplay->get_best_monitor(nullptr, c.rectangle, ::user::activation(0), nullptr), c.iExpected) << placement_text(c.rectangle);

   }

}


TEST(DisplayPlacement, RectanglesReadWhileAnotherThreadMakesTheMonitorsAgainAreTheMonitorsOwn)
{

   screen_scope screen({ { 0, 0, 1920, 1080 }, { 1920, 0, 3840, 1080 } });

   auto pdisplay = screen.m_pdisplay;

   // For a fixed time rather than a count of rounds: a missed lock shows only when a read
   // meets a re-enumeration, and how many rounds a count gives depends on the machine's load.
   std::atomic < bool > bDone{ false };

   std::atomic < int > iRounds{ 0 };

   std::thread threadEnumerating([&]()
   {

      while (!bDone)
      {

         pdisplay->clear_monitors();

         pdisplay->enumerate_monitors();

         iRounds++;

      }

   });

   const auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(1);

   int iRead = 0;

   int iWrong = 0;

   while (std::chrono::steady_clock::now() < timeEnd || iRounds == 0)
   {

      ::rectangle_i32 rectangle{};

      if (pdisplay->get_monitor_rectangle(1, rectangle) && !(rectangle == ::rectangle_i32{ 1920, 0, 3840, 1080 }))
      {

         iWrong++;

      }

      if (pdisplay->get_workspace_rectangle(0, rectangle) && !(rectangle == ::rectangle_i32{ 0, 0, 1920, 1080 }))
      {

         iWrong++;

      }

      iRead++;

   }

   bDone = true;

   threadEnumerating.join();

   EXPECT_EQ(iWrong, 0) << "of " << iRead << " reads";

}


TEST(DisplayPlacement, PointerChoosesTheMonitorForAllZeroAndUnderCursorRequests)
{

   screen_scope screen({ { 0, 0, 1920, 1080 }, { 1920, 0, 3840, 1080 } });

   auto pdisplay = screen.m_pdisplay;

   pdisplay->m_pointPointer = { 2500, 300 };

   ::rectangle_i32 rectangle{};

   EXPECT_EQ(pdisplay->get_best_monitor(&rectangle, {}, ::user::activation(0), nullptr), 1) << "all zero asks the pointer";

   EXPECT_EQ(placement_text(rectangle), "(1920, 0, 3840, 1080)");

   EXPECT_EQ(pdisplay->m_pointCursor.x, 2500);

   EXPECT_EQ(pdisplay->get_best_workspace(&rectangle, {}, ::user::activation(0), nullptr), 0) << "the workspace falls back to the main one";

   EXPECT_EQ(pdisplay->get_best_monitor(nullptr, { 10, 10, 500, 500 }, ::user::activation(8), nullptr), 1);

   EXPECT_EQ(pdisplay->get_best_workspace(nullptr, { 10, 10, 500, 500 }, ::user::activation(8), nullptr), 1);

   EXPECT_EQ(pdisplay->count_of("3 get_best_workspace ::user::e_activation_under_mouse_cursor"), 1);

   pdisplay->m_bPointerReadable = false;

   EXPECT_EQ(pdisplay->get_best_monitor(nullptr, { 10, 10, 500, 500 }, ::user::activation(8), nullptr), 0) << "the request stays";

   EXPECT_EQ(pdisplay->count_of("4 This windowing system !is_absolute_pointer_position_readily_gettable(). Is there a specific flag to set at window creation for enabling ::user::e_activation_under_mouse_cursor?"), 1);

   ::windowing::display displayPlain;

   EXPECT_THROW(displayPlain.get_cursor_position(), ::interface_only);

}


TEST(DisplayPlacement, MonitorsAreMadeOnceAndWorkspacesHonourFixedSides)
{

   screen_scope screen({ { 0, 0, 1920, 1080 }, { 1920, 0, 3200, 720 } });

   auto pdisplay = screen.m_pdisplay;

   EXPECT_EQ(placement_text(pdisplay->get_monitors_bounding_rectangle()), placement_text({ INT_MAX, INT_MAX, INT_MIN, INT_MIN })) << "no monitor made yet";

   auto pdisplayCounting = ::pointer < enumeration_counting_display >::adopt(new enumeration_counting_display());

   pdisplayCounting->m_rectangleaMonitor = { { 0, 0, 1920, 1080 } };

   EXPECT_EQ(pdisplayCounting->get_main_monitor_index(), 0);

   EXPECT_EQ(pdisplayCounting->get_main_monitor_index(), 0);

   EXPECT_EQ(pdisplayCounting->m_iEnumerations, 1) << "the main monitor's index enumerates once";

   EXPECT_EQ(pdisplay->get_monitor(-1), nullptr);

   EXPECT_EQ(pdisplay->get_monitor(2), nullptr);

   auto pmonitor = pdisplay->get_monitor(1);

   ASSERT_NE(pmonitor, nullptr);

   EXPECT_EQ(pdisplay->get_monitor(1), pmonitor);

   EXPECT_EQ(pdisplay->count_of("3 create_monitor"), 1);

   EXPECT_EQ(pmonitor->m_iIndex, 1);

   ::rectangle_i32 rectangle{};

   ASSERT_TRUE(pdisplay->get_monitor_rectangle(0, rectangle));

   ASSERT_TRUE(pdisplay->get_monitor_rectangle(1, rectangle));

   EXPECT_EQ(placement_text(pdisplay->get_monitors_bounding_rectangle()), "(0, 0, 3200, 1080)");

   pdisplay->m_rectangleaWorkspace = { { 0, 0, 1920, 1040 }, { 1920, 0, 3200, 680 } };

   // A work area inside this monitor wins over the platform's answer; one inside another does not.
   pdisplay->m_rectangleaWorkArea.add({ 0, 0, 1920, 1000 });

   pdisplay->m_rectangleaWorkArea.add({ 1920, 40, 3200, 720 });

   ASSERT_TRUE(pdisplay->get_workspace_rectangle(1, rectangle));

   EXPECT_EQ(placement_text(rectangle), "(1920, 40, 3200, 720)");

   pdisplay->m_rectangleaWorkArea.clear();

   pmonitor->set_fixed_workspace_left(2000);

   pdisplay->get_workspace_rectangle(1, rectangle);

   EXPECT_EQ(placement_text(rectangle), "(2000, 0, 3200, 680)") << "the platform work area with the left side fixed";

   pdisplay->get_workspace_rectangle(1, rectangle);

   EXPECT_EQ(placement_text(rectangle), "(1920, 0, 3200, 680)") << "once cached, answered as the platform gave it";

   pmonitor->set_fixed_workspace({ 2000, 10, 3000, 600 });

   pdisplay->get_workspace_rectangle(1, rectangle);

   EXPECT_EQ(placement_text(rectangle), "(2000, 10, 3000, 600)");

   pmonitor->set_fixed_workspace_top(::windowing::monitor::s_iUnset);

   pdisplay->get_workspace_rectangle(1, rectangle);

   EXPECT_EQ(placement_text(rectangle), "(1920, 0, 3200, 680)") << "one side unset: the cache again";

   EXPECT_TRUE(pdisplay->set_main_monitor(-1));

   EXPECT_FALSE(pdisplay->set_main_monitor(2));

   EXPECT_EQ(pdisplay->m_iMainMonitor, -1);

   EXPECT_TRUE(pdisplay->set_main_monitor(1));

   EXPECT_FALSE(pdisplay->set_main_workspace(2));

   EXPECT_FALSE(pdisplay->set_main_workspace(-2));

   EXPECT_TRUE(pdisplay->set_main_workspace(1));

   EXPECT_EQ(pdisplay->m_iMainWorkspace, 1);

   EXPECT_EQ(pdisplay->get_main_monitor(rectangle), 1);

   EXPECT_EQ(pdisplay->get_main_workspace(rectangle), 1);

   EXPECT_EQ(pdisplay->get_monitor_at({ 1920, 720 }), pdisplay->get_monitor(0)) << "edges included, the first wins";

   EXPECT_EQ(pdisplay->get_monitor_at({ 3201, 0 }), nullptr);

   pdisplay->clear_monitors();

   EXPECT_EQ(pdisplay->m_monitora.size(), 0);

}


TEST(DisplayPlacement, WithoutADisplayTheElementsPlacementQueriesAnswerMinusOne)
{

   auto pelement = new_element("alone");

   ::rectangle_i32 rectangle{ 1, 2, 3, 4 };

   ::enum_display edisplay = ::e_display_normal;

   EXPECT_EQ(pelement->get_best_zoneing(edisplay, &rectangle, { 0, 0, 10, 10 }, false), -1);
   EXPECT_EQ(pelement->get_best_workspace(&rectangle, { 0, 0, 10, 10 }, ::user::activation(0)), -1);
   EXPECT_EQ(pelement->get_best_monitor(&rectangle, { 0, 0, 10, 10 }, ::user::activation(0)), -1);
   EXPECT_EQ(pelement->get_preferred_restore(rectangle), -1) << "a plain element prefers no restore";
   EXPECT_EQ(placement_text(rectangle), "(1, 2, 3, 4)");

   release_tree(pelement);

   // The element's own monitor queries take a built-in display or none as well.
   EXPECT_EQ(::windowing::main_monitor_of(nullptr, rectangle), -1);

   EXPECT_EQ(::windowing::best_monitor_of(nullptr, rectangle, { 0, 0, 10, 10 }), -1);

   auto pdisplayPlain = ::pointer < ::veru::windowing::display >::adopt(new ::veru::windowing::display());

   EXPECT_EQ(::windowing::main_monitor_of(pdisplayPlain, rectangle), -1) << "it knows no monitor";

   auto pdisplayOne = ::pointer < one_monitor_built_in_display >::adopt(new one_monitor_built_in_display());

   EXPECT_EQ(::windowing::main_monitor_of(pdisplayOne, rectangle), 0);

   EXPECT_EQ(placement_text(rectangle), "(0, 0, 800, 600)");

   rectangle = {};

   EXPECT_EQ(::windowing::best_monitor_of(pdisplayOne, rectangle, { 900, 10, 910, 20 }), 0) << "overlapping none: the main one";

   EXPECT_EQ(placement_text(rectangle), "(0, 0, 800, 600)");

}


TEST(DisplayPlacement, WithoutMonitorsQueriesAnswerMinusOneAndLeaveOutputs)
{

   screen_scope screen(std::vector < ::rectangle_i32 > {});

   auto pdisplay = screen.m_pdisplay;

   ::rectangle_i32 rectangle{ 1, 2, 3, 4 };

   EXPECT_EQ(pdisplay->get_main_monitor(rectangle), -1);

   EXPECT_EQ(pdisplay->get_main_workspace(rectangle), -1);

   EXPECT_EQ(pdisplay->get_best_monitor(&rectangle, { 0, 0, 10, 10 }, ::user::activation(0), nullptr), -1);

   EXPECT_EQ(pdisplay->get_best_workspace(&rectangle, { 0, 0, 10, 10 }, ::user::activation(0), nullptr), -1);

   EXPECT_EQ(pdisplay->get_best_monitor_origin(rectangle, { 0, 0, 10, 10 }), -1);

   EXPECT_EQ(placement_text(rectangle), "(1, 2, 3, 4)");

   EXPECT_EQ(pdisplay->get_best_monitor_object({ 0, 0, 10, 10 }), nullptr);

   EXPECT_EQ(placement_text(pdisplay->get_monitors_bounding_rectangle()), "(2147483647, 2147483647, -2147483648, -2147483648)");

   // An element finds no workspace for its restore rectangles and says so.
   auto pelement = new_element < placed_element >("restore");

   EXPECT_LT(pelement->calculate_broad_and_compact_restore(nullptr, {}, { 0, 0, 10, 10 }), 0);

   EXPECT_EQ(pelement->count_of("3 calculate_broad_and_compact_restore no matching workspace"), 1);

   release_tree(pelement);

}


TEST(DisplayPlacement, MonitorWithoutAFactoryThrows)
{

   ::interaction_test::monitor_display display;

   display.m_rectangleaMonitor = { { 0, 0, 1920, 1080 } };

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   EXPECT_THROW(display.get_monitor(0), ::exception);

   EXPECT_EQ(display.count_of("5 No factory for type : 'windowing::monitor'"), 1);

}


TEST(DisplayPlacement, ZoomedPlacementEndsTwoPixelsAboveTheWorkspace)
{

   task_bar_screen_scope screen;

   auto pelement = new_element("zoomed");

   ::rectangle_i32 rectangle{};

   EXPECT_EQ(pelement->display_zoomed_placement(&rectangle, { 100, 100, 500, 500 }, true, ::user::activation(0), ::user::zorder()), 0);

   EXPECT_EQ(placement_text(rectangle), "(0, 0, 1920, 1038)");

   EXPECT_EQ(placement_text(pelement->m_layout.sketch().rectangle()), "(0, 0, 1920, 1038)");

   EXPECT_EQ(pelement->display_zoomed_placement(&rectangle, { 100, 100, 500, 500 }, false, ::user::activation(0), ::user::zorder()), 0);

   EXPECT_EQ(placement_text(rectangle), "(0, 0, 1920, 1040)") << "without apply the rectangle is the workspace";

   // Already zoomed, the element stays on the rectangle it stands on.
   pelement->m_layout.state(::user::e_layout_previous_design).m_edisplay = ::e_display_zoomed;

   pelement->m_layout.design().m_point = { 10, 20 };

   pelement->m_layout.design().m_size = { 300, 200 };

   EXPECT_EQ(pelement->display_zoomed_placement(&rectangle, { 100, 100, 500, 500 }, false, ::user::activation(0), ::user::zorder()), -1);

   EXPECT_EQ(placement_text(rectangle), placement_text(pelement->get_screen_rectangle(::user::e_layout_design)));

   EXPECT_NE(placement_text(rectangle), "(0, 0, 1920, 1040)");

   release_tree(pelement);

}


TEST(DisplayPlacement, AdjustToBestMonitorRebuildsRectanglesTooLargeOrTooSmall)
{

   screen_scope screen({ { 0, 0, 1920, 1080 }, { 1920, 0, 3840, 1080 } });

   auto pdisplay = screen.m_pdisplay;

   ::rectangle_i32 rectangle{ -1, -1, -1, -1 };

   EXPECT_EQ(pdisplay->adjust_to_best_monitor(rectangle, { 50, 50, 1874, 800 }, false, nullptr), 0) << "95 % of the width";

   EXPECT_EQ(placement_text(rectangle), "(274, 154, 1042, 586)");

   EXPECT_EQ(pdisplay->adjust_to_best_monitor(rectangle, { 100, 100, 900, 700 }, false, nullptr), -1);

   EXPECT_EQ(placement_text(rectangle), "(100, 100, 900, 700)") << "usable: the visible part";

   rectangle = { -1, -1, -1, -1 };

   EXPECT_EQ(pdisplay->adjust_to_best_monitor(rectangle, { 1800, 100, 2300, 700 }, true, nullptr), -1);

   EXPECT_EQ(placement_text(rectangle), "(-1, -1, -1, -1)") << "across monitors the output stays";

   EXPECT_EQ(pdisplay->adjust_to_best_monitor(rectangle, { 1900, 100, 1950, 700 }, false, nullptr), 1) << "narrower than the minimum on its monitor";

   EXPECT_EQ(placement_text(rectangle), "(2194, 154, 2962, 586)");

}


TEST(DisplayPlacement, GoodRestoreKeepsThePlacementInsideTheWorkspace)
{

   task_bar_screen_scope screen;

   auto pdisplay = screen.m_screen.m_pdisplay;

   auto pelement = new_element < placed_element >("restored");

   pelement->m_rectangleDesign = { 1500, 600, 2000, 1000 };

   ::rectangle_i32 rectangle{};

   struct case_t { const char * pszName; ::rectangle_i32 rectangleHint; ::enum_display edisplay; ::rectangle_i32 rectangleExpected; };

   const case_t cases[] =
   {
      { "inside", { 300, 200, 900, 700 }, ::e_display_normal, { 300, 200, 900, 700 } },
      { "left of the workspace", { -100, 200, 500, 700 }, ::e_display_normal, { 5, 200, 500, 700 } },
      // Outside the workspace it goes to the normal rectangle's corner, then 5 pixels inside.
      { "outside", { 1500, 200, 2100, 700 }, ::e_display_normal, { 1315, 535, 1915, 1035 } },
      { "the broad size", { 300, 200, 1836, 1032 }, ::e_display_normal, { 1415, 600, 1915, 1000 } },
      { "broad", { 300, 200, 900, 700 }, ::e_display_broad, { 192, 104, 1728, 936 } },
      { "compact", { 300, 200, 900, 700 }, ::e_display_compact, { 192, 104, 960, 520 } },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pdisplay->get_good_restore(&rectangle, c.rectangleHint, pelement, c.edisplay), 0) << c.pszName;

      EXPECT_EQ(placement_text(rectangle), placement_text(c.rectangleExpected)) << c.pszName;

   }

   EXPECT_EQ(pdisplay->get_good_restore(&rectangle, { -100, -100, 100, 100 }, nullptr, ::e_display_normal), 0);

   EXPECT_EQ(placement_text(rectangle), "(160, 86, 360, 286)") << "without an element: a twelfth in";

   EXPECT_EQ(pdisplay->get_good_restore(&rectangle, { -100, -100, 668, 316 }, nullptr, ::e_display_normal), 0);

   EXPECT_EQ(placement_text(rectangle), "(160, 86, 1312, 710)") << "the compact size asks for 3/5 of the workspace";

   EXPECT_EQ(pdisplay->get_good_restore(&rectangle, { 300, 300, 700, 700 }, nullptr, ::e_display_broad), 0);

   EXPECT_EQ(placement_text(rectangle), "(300, 203, 1836, 1035)") << "4/5 from the hint's corner, moved up inside";

   release_tree(pelement);

}


TEST(DisplayPlacement, PlaceDockingAndZoningRecordTheRectangleAndTheDisplayInSketch)
{

   task_bar_screen_scope screen;

   auto pelement = new_element < placed_element >("docked");

   pelement->m_layout.layout().m_edisplay = ::e_display_normal;

   ::rectangle_i32 rectangle{};

   auto edisplay = ::e_display_full_left;

   EXPECT_EQ(pelement->place_docking(&rectangle, { 100, 100, 500, 500 }, true, &edisplay, ::user::activation(0), ::user::zorder()), 0);

   EXPECT_EQ(placement_text(rectangle), "(0, 0, 960, 1040)");

   EXPECT_EQ(placement_text(pelement->m_layout.sketch().rectangle()), "(0, 0, 960, 1040)");

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_full_left);

   // Not a docking request: the rectangle is zoned, from the layout state's display.
   edisplay = ::e_display_zoomed;

   EXPECT_EQ(pelement->place_docking(&rectangle, { 4, 100, 600, 930 }, true, &edisplay, ::user::activation(0), ::user::zorder()), 0);

   EXPECT_EQ(edisplay, ::e_display_left);

   EXPECT_EQ(placement_text(pelement->m_layout.sketch().rectangle()), "(0, 0, 600, 1040)");

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_left);

   EXPECT_EQ(pelement->place_zoning(&rectangle, { 500, 300, 900, 700 }, false, nullptr, ::user::activation(0), ::user::zorder()), 0);

   EXPECT_EQ(placement_text(rectangle), "(500, 300, 900, 700)") << "nothing to snap to";

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_left) << "without apply nothing is recorded";

   release_tree(pelement);

}


TEST(DisplayPlacement, GoodRestorePlacesTheRestoreRectangleOrFallsBackToNormal)
{

   {

      task_bar_screen_scope screen;

      auto pelement = new_element < placed_element >("restored");

      pelement->m_rectangleDesign = { 100, 100, 900, 700 };

      ::rectangle_i32 rectangle{};

      EXPECT_EQ(pelement->good_restore(&rectangle, { 300, 200, 900, 700 }, true, ::user::activation(8), ::user::zorder(), ::e_display_compact), 0);

      EXPECT_EQ(placement_text(rectangle), "(192, 104, 960, 520)");

      EXPECT_EQ(placement_text(pelement->m_layout.sketch().rectangle()), "(192, 104, 960, 520)");

      EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_compact);

      EXPECT_EQ(pelement->m_layout.sketch().m_activation.m_iKind, 8);

      EXPECT_EQ(pelement->count_of("3 interaction::good_restore using rectangle parameter : xy(300, 200)-wh(600, 500)"), 1);

      release_tree(pelement);

   }

   screen_scope screen(std::vector < ::rectangle_i32 > {});

   auto pelement = new_element < placed_element >("restored");

   EXPECT_EQ(pelement->good_restore(nullptr, { 300, 200, 900, 700 }, true, ::user::activation(0), ::user::zorder(), ::e_display_broad), -1);

   EXPECT_EQ(placement_text(pelement->m_layout.sketch().rectangle()), "(300, 200, 900, 700)") << "no workspace: the hint as it is";

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_normal);

   release_tree(pelement);

}


TEST(DisplayPlacement, FullScreenTakesTheMonitorOrWithTheSwitchTheWorkspace)
{

   task_bar_screen_scope screen;

   auto pelement = new_element < placed_element >("full screen");

   ::rectangle_i32 rectangle{};

   EXPECT_EQ(pelement->bestmonitor(&rectangle, { 100, 100, 500, 500 }, true, ::user::activation(0), ::user::zorder()), 0);

   EXPECT_EQ(placement_text(rectangle), "(0, 0, 1920, 1080)");

   EXPECT_EQ(placement_text(pelement->m_layout.sketch().rectangle()), "(0, 0, 1920, 1080)");

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_full_screen);

   pelement->m_bBestMonitorUsesWorkspace = true;

   EXPECT_EQ(pelement->bestmonitor(&rectangle, { 100, 100, 500, 500 }, true, ::user::activation(0), ::user::zorder()), 0);

   EXPECT_EQ(placement_text(rectangle), "(0, 0, 1920, 1040)") << "the task bar left free";

   EXPECT_EQ(placement_text(pelement->m_layout.sketch().rectangle()), "(0, 0, 1920, 1040)");

   release_tree(pelement);

}


TEST(DisplayPlacement, ATopLevelRestoredToBroadOrCompactTakesItsGoodRestore)
{

   task_bar_screen_scope screen;

   auto pelement = new_element < placed_element >("restored broad");

   struct case_t { ::enum_display edisplay; const char * pszExpected; };

   const case_t cases[] =
   {
      { ::e_display_broad, "(192, 104, 1728, 936)" },
      { ::e_display_compact, "(192, 104, 960, 520)" },
   };

   for (const auto & c : cases)
   {

      pelement->m_layout.lading().m_point = { 300, 200 };

      pelement->m_layout.lading().m_size = { 600, 500 };

      pelement->design_window_normal(c.edisplay);

      EXPECT_EQ(placement_text(pelement->m_layout.sketch().rectangle()), c.pszExpected) << (int) c.edisplay;

      EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, c.edisplay);

   }

   release_tree(pelement);

}

