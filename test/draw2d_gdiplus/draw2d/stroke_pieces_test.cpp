#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/color/color.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>


namespace
{


   constexpr int STROKE_WIDTH = 512;
   constexpr int STROKE_HEIGHT = 1024;


   using point_list = std::vector < ::point_type < double > >;


   // Down one column of cabinets and up the next, through every cabinet's centre.
   point_list column_snake(int iCabinet, double dShift)
   {
      point_list points;
      for (int iColumn = 0; iColumn < STROKE_WIDTH / iCabinet; iColumn++)
      {
         for (int iRow = 0; iRow < STROKE_HEIGHT / iCabinet; iRow++)
         {
            const int iDown = (iColumn % 2) ? STROKE_HEIGHT / iCabinet - 1 - iRow : iRow;
            points.push_back({ iColumn * iCabinet + iCabinet / 2 + dShift, iDown * iCabinet + iCabinet / 2 + dShift });
         }
      }
      return points;
   }


   point_list row_snake(int iCabinet, double dShift)
   {
      point_list points;
      for (auto & point : column_snake(iCabinet, 0.0))
      {
         points.push_back({ point.y / 2.0 + dShift, point.x * 2.0 + dShift });
      }
      return points;
   }


   struct stroke_case
   {
      const char * pszName;
      point_list points;
      double dWidth;
      ::color::color color;
      std::function < void(::draw2d::graphics *) > setup;
   };


   ::pointer < ::draw2d::path > polyline(::draw2d_gdiplus_test::fixture & fixture, const point_list & points)
   {
      auto ppath = fixture.make < ::draw2d::path >();
      ppath->begin_figure();
      ppath->set_current_point(points[0]);
      for (size_t i = 1; i < points.size(); i++)
      {
         ppath->line_to(points[i]);
      }
      return ppath;
   }


   bool same_pixels(::draw2d_gdiplus_test::fixture & fixture1, ::draw2d_gdiplus_test::fixture & fixture2)
   {
      fixture1.graphics()->sync();
      fixture2.graphics()->sync();
      return std::memcmp(fixture1.m_pimage->m_pimage32, fixture2.m_pimage->m_pimage32, (size_t) fixture1.m_pimage->m_iScan * STROKE_HEIGHT) == 0;
   }


   // A picture the code under test draws on and its twin that GDI+ itself strokes.
   struct stroke_twins
   {
      ::draw2d_gdiplus_test::fixture m_fixture{ STROKE_WIDTH, STROKE_HEIGHT };
      ::draw2d_gdiplus_test::fixture m_fixtureReference{ STROKE_WIDTH, STROKE_HEIGHT };
      ::pointer < ::draw2d::pen > m_ppens[2];

      stroke_twins(const std::function < void(::draw2d::graphics *) > & setup, double dWidth, const ::color::color & color)
      {
         ::draw2d_gdiplus_test::prepare_twins(m_fixture, m_fixtureReference, setup, dWidth, color, m_ppens);
      }

      ::draw2d_gdiplus::graphics * graphics() { return dynamic_cast < ::draw2d_gdiplus::graphics * >(m_fixture.graphics()); }

      void stroke_reference(::draw2d::path * ppath)
      {
         GdipDrawPath(m_fixtureReference.native_graphics(), ::draw2d_gdiplus::native_of < GpPen >(m_ppens[1].get(), m_fixtureReference.graphics()),
            ::draw2d_gdiplus::native_of < GpPath >(ppath, m_fixtureReference.graphics()));
      }
   };


} // namespace


TEST(Draw2dGdiplusStrokes, LongPolylinesStrokeTheSamePixelsAsGdiplusItself)
{
   const ::color::color colorOpaque(250, 200, 0, 255);
   point_list pointaZigzag;
   for (int i = 0; i < 40; i++)
   {
      pointaZigzag.push_back({ 20.0 + (i % 2) * 400.0, 20.0 + i * 24.0 });
      pointaZigzag.push_back({ 20.0 + (i % 2) * 400.0, 31.5 + i * 24.0 });
   }
   point_list pointaSpikes;
   for (int i = 0; i < 30; i++)
   {
      pointaSpikes.push_back({ 40.0 + i * 15.0, 900.0 });
      pointaSpikes.push_back({ 47.0 + i * 15.0, 60.0 });
   }
   const stroke_case cases[] =
   {
      { "column snake, 2 px", column_snake(64, 0.25), 2.0, colorOpaque, {} },
      { "column snake, 3 px", column_snake(64, -0.25), 3.0, colorOpaque, {} },
      { "row snake, 2 px", row_snake(64, 0.25), 2.0, colorOpaque, {} },
      { "small cabinets, 5 px", column_snake(16, 0.0), 5.0, colorOpaque, {} },
      { "slanted zigzag", pointaZigzag, 2.0, colorOpaque, {} },
      { "sharp spikes", pointaSpikes, 2.0, colorOpaque, {} },
      { "translucent", column_snake(64, 0.25), 2.0, ::color::color(250, 200, 0, 120), {} },
      { "under an origin offset", column_snake(64, 0.25), 2.0, colorOpaque, [](::draw2d::graphics * p) { p->offset_origin(3, 5); } },
      { "under a scale", column_snake(64, 0.25), 2.0, colorOpaque, [](::draw2d::graphics * p) { p->scale(3.0, 4.0); } },
   };
   for (auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture(STROKE_WIDTH, STROKE_HEIGHT);
      ::draw2d_gdiplus_test::fixture fixtureReference(STROKE_WIDTH, STROKE_HEIGHT);
      ::pointer < ::draw2d::pen > ppens[2];
      ::draw2d_gdiplus_test::prepare_twins(fixture, fixtureReference, c.setup, c.dWidth, c.color, ppens);
      auto ppath = polyline(fixture, c.points);
      fixture.graphics()->draw_path(ppath.get(), ppens[0].get());
      auto ppathReference = polyline(fixtureReference, c.points);
      GdipDrawPath(fixtureReference.native_graphics(), ::draw2d_gdiplus::native_of < GpPen >(ppens[1].get(), fixtureReference.graphics()),
         ::draw2d_gdiplus::native_of < GpPath >(ppathReference.get(), fixtureReference.graphics()));
      EXPECT_TRUE(same_pixels(fixture, fixtureReference)) << c.pszName;
   }
}


TEST(Draw2dGdiplusStrokes, AxisPolylinesWrittenStraightGiveTheSamePixelsAsGdiplusItself)
{
   struct axis_case
   {
      const char * pszName;
      point_list points;
      double dWidth;
      ::color::color color;
      std::function < void(::draw2d::graphics *) > setup;
      bool bWritten;
   };
   const ::color::color colorOpaque(0, 120, 250, 255);
   const point_list pointaTurns{ { 100, 100 }, { 300, 100 }, { 300, 400 }, { 150, 400 }, { 150, 200 }, { 220, 200 }, { 220, 300 } };
   const point_list pointaOnwards{ { 40, 60 }, { 90, 60 }, { 200, 60 }, { 200, 90 }, { 200, 500 } };
   const axis_case cases[] =
   {
      { "row snake, 8 px", row_snake(64, 0.0), 8.0, colorOpaque, {}, true },
      { "column snake a quarter off the centres, 4 px", column_snake(64, 16.0), 4.0, colorOpaque, {}, true },
      { "3 px through half pixels: left to GDI+", column_snake(64, 0.5), 3.0, colorOpaque, {}, false },
      { "turns every way, 6 px", pointaTurns, 6.0, colorOpaque, {}, true },
      { "points going on along a line", pointaOnwards, 10.0, colorOpaque, {}, true },
      { "one segment", { { 10, 700 }, { 400, 700 } }, 2.0, colorOpaque, {}, true },
      { "partly outside the picture", { { -40, 30 }, { 600, 30 }, { 600, 900 }, { 480, 900 }, { 480, 1100 } }, 12.0, colorOpaque, {}, true },
      { "under a whole-pixel origin offset", pointaTurns, 6.0, colorOpaque, [](::draw2d::graphics * p) { p->offset_origin(3, 5); }, true },
      { "edges between pixels", pointaTurns, 3.0, colorOpaque, {}, false },
      { "turning back", { { 50, 50 }, { 300, 50 }, { 100, 50 } }, 4.0, colorOpaque, {}, false },
      { "a slanted segment", { { 50, 50 }, { 300, 50 }, { 350, 80 } }, 4.0, colorOpaque, {}, false },
      { "translucent", pointaTurns, 6.0, ::color::color(0, 120, 250, 120), {}, false },
      { "under a scale", pointaTurns, 6.0, colorOpaque, [](::draw2d::graphics * p) { p->scale(2.0, 1.0); }, false },
   };
   for (auto & c : cases)
   {
      stroke_twins twins(c.setup, c.dWidth, c.color);
      auto & fixture = twins.m_fixture;
      auto & fixtureReference = twins.m_fixtureReference;
      auto pgraphics = twins.graphics();
      ASSERT_NE(pgraphics, nullptr);
      const bool bWritten = pgraphics->draw_opaque_axis_polyline(c.points.data(), (long long) c.points.size(), twins.m_ppens[0].get());
      EXPECT_EQ(bWritten, c.bWritten) << c.pszName;
      if (!bWritten)
      {
         fixture.graphics()->draw_path(polyline(fixture, c.points).get(), twins.m_ppens[0].get());
      }
      twins.stroke_reference(polyline(fixtureReference, c.points).get());
      EXPECT_TRUE(same_pixels(fixture, fixtureReference)) << c.pszName;
      int iDiff = 0;
      for (int y = 0; y < STROKE_HEIGHT; y++) for (int x = 0; x < STROKE_WIDTH; x++)
      {
         auto u1 = *fixture.m_pimage->pixel_address(x, y), u2 = *fixtureReference.m_pimage->pixel_address(x, y);
         if (u1 != u2 && iDiff++ < 12) printf("  %s: (%d,%d) ours %08x gdiplus %08x\n", c.pszName, x, y, u1, u2);
      }
      printf("%s: %d differ\n", c.pszName, iDiff);
   }
}


// A large stroke's pixels come from its widened outline's region: segments corner to corner,
// shallow and steep, at part pixels, reaching past the picture, in several widths, and a circle.
TEST(Draw2dGdiplusStrokes, LargeOpaqueStrokesWrittenFromTheirRegionGiveTheSamePixelsAsGdiplusItself)
{
   struct segment_case
   {
      const char * pszName;
      std::function < ::pointer < ::draw2d::path >(::draw2d_gdiplus_test::fixture &) > path;
      double dWidth;
      ::color::color color;
      std::function < void(::draw2d::graphics *) > setup;
      bool bWritten;
      // Large enough that drawing the path takes this way.
      bool bLarge;
   };
   const ::color::color colorOpaque(255, 255, 255, 255);
   const auto segment = [](point_list points) { return [points](::draw2d_gdiplus_test::fixture & f) { return polyline(f, points); }; };
   const auto circle = [](::draw2d_gdiplus_test::fixture & f)
   {
      auto ppath = f.make < ::draw2d::path >();
      ppath->add_ellipse({ 56.0, 312.0, 456.0, 712.0 });
      return ppath;
   };
   const segment_case cases[] =
   {
      { "corner to corner, 2 px", segment({ { 0, 0 }, { 512, 1024 } }), 2.0, colorOpaque, {}, true, true },
      { "the other diagonal, 2 px", segment({ { 512, 0 }, { 0, 1024 } }), 2.0, colorOpaque, {}, true, true },
      { "part pixels, 3 px", segment({ { 3.25, 7.75 }, { 500.5, 1010.25 } }), 3.0, colorOpaque, {}, true, true },
      { "shallow, 5 px", segment({ { 0, 480 }, { 512, 620 } }), 5.0, colorOpaque, {}, true, true },
      { "steep, 1.5 px", segment({ { 250, 0 }, { 262, 1024 } }), 1.5, colorOpaque, {}, true, false },
      { "short: GDI+ fills its small box", segment({ { 10, 10 }, { 90, 70 } }), 2.0, colorOpaque, {}, true, false },
      { "past the picture, 7.5 px", segment({ { -100, -50 }, { 600, 1100 } }), 7.5, colorOpaque, {}, true, true },
      { "under a whole-pixel origin offset", segment({ { 0, 0 }, { 512, 1024 } }), 2.0, colorOpaque, [](::draw2d::graphics * p) { p->offset_origin(3, 5); }, true, true },
      { "a circle, 2 px", circle, 2.0, colorOpaque, {}, true, true },
      { "translucent: left to GDI+", segment({ { 0, 0 }, { 512, 1024 } }), 2.0, ::color::color(255, 255, 255, 120), {}, false, false },
      { "under a scale: left to GDI+", segment({ { 0, 0 }, { 256, 512 } }), 2.0, colorOpaque, [](::draw2d::graphics * p) { p->scale(2.0, 1.0); }, false, false },
   };
   for (auto & c : cases)
   {
      stroke_twins twins(c.setup, c.dWidth, c.color);
      auto pgraphics = twins.graphics();
      ASSERT_NE(pgraphics, nullptr);
      auto ppath = c.path(twins.m_fixture);
      auto ppen = twins.m_ppens[0].get();
      const bool bWritten = pgraphics->draw_opaque_stroke_by_region(ppath.get(), ppen);
      EXPECT_EQ(bWritten, c.bWritten) << c.pszName;
      if (!bWritten)
      {
         pgraphics->draw_path(ppath.get(), ppen);
      }
      // Opaque pixels written again are the same pixels.
      EXPECT_EQ(pgraphics->draw_large_opaque_stroke(ppath.get(), ppen), c.bLarge) << c.pszName;
      twins.stroke_reference(c.path(twins.m_fixtureReference).get());
      EXPECT_TRUE(same_pixels(twins.m_fixture, twins.m_fixtureReference)) << c.pszName;
   }
}
