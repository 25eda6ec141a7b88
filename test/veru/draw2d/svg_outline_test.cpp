#include "recording_graphics.h"
#include "veru/image/svg/svg_picture.h"

#include <gtest/gtest.h>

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
