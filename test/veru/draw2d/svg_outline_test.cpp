#include "recording_graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/svg/svg_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>


namespace
{


   class outline_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:

      int m_iBegin = 0;
      int m_iEnd = 0;

      int begin_path() override { m_iBegin++; return 0; }
      void * end_path() override { m_iEnd++; return nullptr; }

      std::vector < ::point_type < double > > ends() const
      {
         std::vector < ::point_type < double > > points;
         for (auto & call : m_calla)
         {
            if (call.m_strName == "draw_line")
            {
               points.push_back(call.m_points[1]);
            }
         }
         return points;
      }

   };


   using points_t = std::vector < ::point_type < double > >;


   // A back end that fails in the middle of a drawing.
   class failing_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:

      bool draw_line(double x1, double y1, double x2, double y2, ::draw2d::pen * ppen) override
      {
         ::draw2d_test::recording_graphics::draw_line(x1, y1, x2, y2, ppen);
         throw std::runtime_error("device lost");
      }

      using ::draw2d::graphics::draw_line;

   };


   // One path: a circle of radius 5 around (10, 5) in a 20 x 10 picture, four cubics.
   ::image::svg_picture circle_picture(float fWidth, float fHeight)
   {
      ::image::svg_picture picture;
      picture.m_fWidth = fWidth;
      picture.m_fHeight = fHeight;
      const float k = 5.0f * 0.5522847f;
      ::image::svg_path path;
      path.m_faPoint =
      {
         15, 5,
         15, 5 + k, 10 + k, 10, 10, 10,
         10 - k, 10, 5, 5 + k, 5, 5,
         5, 5 - k, 10 - k, 0, 10, 0,
         10 + k, 0, 15, 5 - k, 15, 5,
      };
      path.m_bClosed = true;
      ::image::svg_shape shape;
      shape.m_patha.push_back(path);
      picture.m_shapea.push_back(shape);
      return picture;
   }


   int line_count(const ::draw2d_test::recording_graphics & graphics)
   {
      int i = 0;
      for (auto & call : graphics.m_calla)
      {
         i += call.m_strName == "draw_line";
      }
      return i;
   }


} // namespace


TEST(SvgOutline, StraightCubicIsOneLineAndASquareClosesBackToItsStart)
{
   outline_graphics graphics;
   const float straight[] = { 0, 0, 1, 0, 2, 0, 3, 0 };
   graphics.draw_svg_path(straight, 4, false, 0.0f, ::color::color());
   EXPECT_EQ(graphics.ends(), (points_t{ { 3, 0 } }));
   EXPECT_EQ(graphics.m_iBegin, 1);
   EXPECT_EQ(graphics.m_iEnd, 1);

   outline_graphics square;
   const float edges[] =
   {
      0, 0, 3, 0, 7, 0, 10, 0,
      10, 3, 10, 7, 10, 10,
      7, 10, 3, 10, 0, 10,
      0, 7, 0, 3, 0, 0,
   };
   square.draw_svg_path(edges, 13, true, 0.1f, ::color::color());
   EXPECT_EQ(square.ends(), (points_t{ { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 }, { 0, 0 } }));
}


TEST(SvgOutline, CurvesAtZeroToleranceAreStillDrawn)
{
   outline_graphics graphics;
   const float curve[] = { 0, 0, 0, 10, 10, 10, 10, 0 };
   graphics.draw_svg_path(curve, 4, false, 0.0f, ::color::color());
   auto ends = graphics.ends();
   // Pieces down at the depth limit are kept as chords (a few end earlier, exactly flat).
   ASSERT_GT(ends.size(), 4096u);
   EXPECT_LE(ends.size(), 8192u);
   EXPECT_EQ(ends.back(), (::point_type < double >{ 10, 0 }));
}


TEST(SvgOutline, ParsedDocumentDrawsEveryPathAndKeepsTheOrigin)
{
   ::draw2d_test::fixture fixture;
   auto & graphics = *fixture.m_pgraphics;
   graphics.set_origin(3.0, 4.0);
   auto ppenPrevious = graphics.m_ppen;
   graphics.draw_svg("<?xml version=\"1.0\"?><svg width=\"20\" height=\"10\"><!-- a box --><rect x=\"1\" y=\"1\" width=\"4\" height=\"2\"/>"
      "<path d=\"M 0 0 L 5 0 l 0 5 z\"/></svg>", 10, 20, 40, 20);
   EXPECT_EQ(graphics.get_origin(), (::point_type < double >{ 3.0, 4.0 }));
   EXPECT_EQ(graphics.m_calla.size(), 5u + 4u) << "each closed path ends with a line back to its start";
   EXPECT_EQ(graphics.m_calla[0].m_points[1], (::point_type < double >{ 5, 1 }));
   EXPECT_EQ(graphics.m_ppen, ppenPrevious) << "the green pen is selected only while drawing";
}


TEST(SvgOutline, ParserRefusesNonSvgAndHugeDrawings)
{
   EXPECT_FALSE(::image::parse_svg("<html></html>", 96.0f));
   EXPECT_FALSE(::image::parse_svg(nullptr, 96.0f));
   EXPECT_FALSE(::image::parse_svg("<svg width=\"100000\" height=\"100000\"></svg>", 96.0f));
   auto pimage = ::image::parse_svg("<svg viewBox=\"0 0 30 40\"><circle cx=\"5\" cy=\"5\" r=\"2\"/><polygon points=\"0,0 1,0 1,1\"/></svg>", 0.0f);
   ASSERT_TRUE(pimage);
   EXPECT_EQ(pimage->m_fWidth, 30.0f);
   EXPECT_EQ(pimage->m_fHeight, 40.0f);
   ASSERT_EQ(pimage->m_shapea.size(), 2u);
   EXPECT_EQ(pimage->m_shapea[0].m_patha[0].segment_count(), 4);
   EXPECT_TRUE(pimage->m_shapea[1].m_patha[0].m_bClosed);
   auto pinches = ::image::parse_svg("<svg width=\"1in\" height=\"2pt\"></svg>", 96.0f);
   ASSERT_TRUE(pinches);
   EXPECT_EQ(pinches->m_fWidth, 96.0f);
}


TEST(SvgOutline, EveryLineIsDrawnWithTheGreenPenAtTheOffsetOrigin)
{
   ::draw2d_test::fixture fixture;
   auto & graphics = *fixture.m_pgraphics;
   graphics.set_origin(3.0, 4.0);
   auto picture = circle_picture(20.0f, 10.0f);
   graphics.draw_svg(&picture, 10, 20, 40, 20);
   ASSERT_GT(line_count(graphics), 4);
   for (auto & call : graphics.m_calla)
   {
      EXPECT_EQ(call.m_colorPen, (::color::color{ 0, 128, 0, 255 })) << "0xff008000";
      EXPECT_EQ(call.m_dPenWidth, 1.0);
      EXPECT_EQ(call.m_pointOrigin, (::point_type < double >{ 13.0, 24.0 })) << "offset by (x, y)";
   }
   EXPECT_EQ(graphics.get_origin(), (::point_type < double >{ 3.0, 4.0 }));
}


TEST(SvgOutline, TheBoxAndPictureProportionsSetTheTolerance)
{
   // m = (hw + (W / H) hh 1.2 - (hh - 1.2 hh)) / W, or with the other branch when H / hh > W / hw;
   // the tolerance m / 3 decides how finely each quarter of the circle is cut.
   struct case_t { float fWidth; float fHeight; int cx; int cy; int iLines; const char * pszWhy; };
   const case_t cases[] =
   {
      { 20.0f, 10.0f, 40, 20, 4 * 4 + 1, "as wide as the picture: m = 0.575, tolerance 0.19" },
      { 20.0f, 10.0f, 1000, 80, 4 * 8 + 1, "wider: m = 0.086, tolerance 0.029" },
      { 20.0f, 10.0f, 10, 10, 4 * 2 + 1, "taller: m = 2.9, tolerance 0.97" },
      { 20.0f, 10.0f, 4, 20, 4 * 1 + 1, "taller still: m = 19.25, tolerance 6.4" },
   };
   for (auto & c : cases)
   {
      ::draw2d_test::fixture fixture;
      auto picture = circle_picture(c.fWidth, c.fHeight);
      fixture.m_pgraphics->draw_svg(&picture, 0, 0, c.cx, c.cy);
      EXPECT_EQ(line_count(*fixture.m_pgraphics), c.iLines) << c.pszWhy;
   }
}


TEST(SvgOutline, AnEmptyBoxOrPictureDrawsNothing)
{
   struct case_t { float fWidth; float fHeight; int cx; int cy; };
   const case_t cases[] =
   {
      { 20.0f, 10.0f, 0, 0 }, { 20.0f, 10.0f, 40, 0 }, { 20.0f, 10.0f, 0, 20 }, { 20.0f, 10.0f, -40, 20 },
      { 0.0f, 10.0f, 40, 20 }, { 20.0f, 0.0f, 40, 20 }, { -20.0f, 10.0f, 40, 20 },
      { std::numeric_limits < float >::quiet_NaN(), 10.0f, 40, 20 },
   };
   for (auto & c : cases)
   {
      ::draw2d_test::fixture fixture;
      auto picture = circle_picture(c.fWidth, c.fHeight);
      fixture.m_pgraphics->draw_svg(&picture, 0, 0, c.cx, c.cy);
      EXPECT_EQ(fixture.m_pgraphics->m_calla.size(), 0u) << c.fWidth << " x " << c.fHeight << " into " << c.cx << " x " << c.cy;
   }
}


TEST(SvgOutline, ABackEndThatThrowsGetsItsPenBack)
{
   ::draw2d_test::fixture fixture;
   auto pgraphics = ::pointer < failing_graphics >::adopt(new failing_graphics());
   pgraphics->initialize(fixture.m_psystem.get());
   ::pointer < ::draw2d::pen > ppen;
   ::factory::__øconstruct(pgraphics.get(), pgraphics->factory_map(), ppen);
   ppen->create_solid(3.0, ::color::color(255, 0, 0, 255));
   pgraphics->set(ppen.get());
   auto picture = circle_picture(20.0f, 10.0f);
   EXPECT_THROW(pgraphics->draw_svg(&picture, 10, 20, 40, 20), std::runtime_error);
   ASSERT_EQ(pgraphics->m_calla.size(), 1u);
   EXPECT_EQ(pgraphics->m_calla[0].m_colorPen, (::color::color{ 0, 128, 0, 255 }));
   EXPECT_EQ(pgraphics->m_ppen.get(), ppen.get()) << "the caller's pen is selected again";
   EXPECT_EQ(pgraphics->get_origin(), (::point_type < double >{ 0.0, 0.0 }));
}


TEST(SvgOutline, ControlPolygonsTruncateTheirFirstTwoPointsAndSkipPointsThatCannotBeDrawn)
{
   outline_graphics graphics;
   const float fNan = std::numeric_limits < float >::quiet_NaN();
   const float fInf = std::numeric_limits < float >::infinity();
   const float points[] =
   {
      1.7f, -2.7f,
      3.9f, 4.2f, 5.5f, 6.5f, 7.25f, 8.75f,
      fNan, 0, 1, 1, 2, 2,
      3e9f, 0, 1, 1, -2.5f, -3.5f,
      4.5f, 4.5f, -3e9f, 5, 6, 6,
      7, 7, 8, fInf, 9, 9,
   };
   graphics.draw_svg_path_points(points, 16, false);
   struct line_t { ::point_type < double > from; ::point_type < double > to; };
   const std::vector < line_t > expected =
   {
      { { 1, -2 }, { 3, 4 } }, { { 3, 4 }, { 5.5, 6.5 } }, { { 5.5, 6.5 }, { 7.25, 8.75 } },
      // The second segment's NaN, the third's 3e9 (truncated) and the fifth's infinity drop them.
      { { -2, -3 }, { 4, 4 } }, { { 4, 4 }, { -3e9, 5 } }, { { -3e9, 5 }, { 6, 6 } },
   };
   ASSERT_EQ(graphics.m_calla.size(), expected.size());
   for (size_t i = 0; i < expected.size(); i++)
   {
      EXPECT_EQ(graphics.m_calla[i].m_points[0], expected[i].from) << i;
      EXPECT_EQ(graphics.m_calla[i].m_points[1], expected[i].to) << i;
   }
   EXPECT_EQ(graphics.m_iBegin, 1);
   EXPECT_EQ(graphics.m_iEnd, 1);
}
