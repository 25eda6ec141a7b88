#include "recording_graphics.h"
#include "veru/draw2d/path.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_options.h"
#include "veru/factory/factory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>


namespace
{


   class shape_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:

      bool fill_path(::draw2d::path * ppath, ::draw2d::brush * pbrush) override
      {
         m_calla.push_back({ "fill_path_brush" });
         return true;
      }

      using ::draw2d_test::recording_graphics::fill_path;

      bool draw_path(::draw2d::path * ppath, ::draw2d::pen * ppen) override
      {
         m_calla.push_back({ "draw_path_pen" });
         return true;
      }

      using ::draw2d_test::recording_graphics::draw_path;

   };


   class shape_fixture
   {
   public:

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < shape_graphics > m_pgraphics = ::pointer < shape_graphics >::adopt(new shape_graphics());

      shape_fixture()
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::brush, ::draw2d::brush >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::pen, ::draw2d::pen >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::path, ::draw2d::path >();
         m_pgraphics->initialize(m_psystem.get());
      }

      std::vector < ::rectangle_type < double > > filled() const
      {
         std::vector < ::rectangle_type < double > > rectangles;
         for (auto & call : m_pgraphics->m_calla)
         {
            if (call.m_strName == "fill_rectangle")
            {
               rectangles.push_back(call.m_rectangle);
            }
         }
         return rectangles;
      }

   };


   using rectangles_t = std::vector < ::rectangle_type < double > >;


} // namespace


TEST(ShapeDrawing, InsetBordersFillPixelAlignedBands)
{
   struct case_t { int eborder; rectangles_t expected; };
   const case_t cases[] =
   {
      { 15, { { 0, 0, 11, 2 }, { 0, 2, 2, 11 }, { 2, 9, 11, 11 }, { 9, 2, 11, 9 } } },
      { 1, { { 0, 1, 2, 11 } } },
   };
   for (const auto & c : cases)
   {
      shape_fixture fixture;
      fixture.m_pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_antialias);
      fixture.m_pgraphics->draw_inset_3d_border({ 0, 0, 10, 10 }, ::color::color(1, 1, 1), ::color::color(2, 2, 2), 1.0, c.eborder);
      EXPECT_EQ(fixture.filled(), c.expected) << "edges " << c.eborder;
      EXPECT_EQ(fixture.m_pgraphics->get_smoothing_mode(), ::draw2d::e_smooth_mode_antialias) << "smoothing restored";
   }
   // A frame is the inset border of one colour on all edges, one pixel out.
   shape_fixture fixtureFrame;
   fixtureFrame.m_pgraphics->frame_rectangle({ 1, 1, 9, 9 }, ::color::color(1, 1, 1), 1);
   EXPECT_EQ(fixtureFrame.filled(), cases[0].expected);
   shape_fixture fixtureAliased;
   fixtureAliased.m_pgraphics->fill_rectangle_aliased({ 1, 2, 3, 4 }, ::color::color(1, 1, 1));
   EXPECT_EQ(fixtureAliased.filled(), (rectangles_t{ { 1, 2, 3, 4 } }));
}


TEST(ShapeDrawing, ThreeDRectangleTakesTheGivenOpacities)
{
   shape_fixture fixture;
   fixture.m_pgraphics->draw_3d_rectangle({ 0, 0, 4, 3 }, ::color::color(10, 10, 10, 255), 100, ::color::color(20, 20, 20, 255), 50);
   EXPECT_EQ(fixture.filled(), (rectangles_t{ { 0, 0, 3, 1 }, { 0, 0, 1, 2 }, { 3, 1, 4, 3 }, { 1, 2, 4, 3 } }));
   EXPECT_EQ(fixture.m_pgraphics->m_calla[0].m_color, ::color::color(10, 10, 10, 100));
   EXPECT_EQ(fixture.m_pgraphics->m_calla[3].m_color, ::color::color(20, 20, 20, 50));
}


TEST(ShapeDrawing, RoundRectanglesOutlineOnlyWhenTheRadiusFits)
{
   shape_fixture fixture;
   auto & graphics = *fixture.m_pgraphics;
   EXPECT_TRUE(graphics.draw_round_rectangle({ 0, 0, 10, 20 }, graphics.m_ppen.get(), 5.0));
   EXPECT_FALSE(graphics.draw_round_rectangle({ 0, 0, 10, 20 }, graphics.m_ppen.get(), 5.01));
   EXPECT_FALSE(graphics.draw_round_rectangle({ 0, 0, 10, 20 }, graphics.m_ppen.get(), 2.0, 0));
   EXPECT_TRUE(graphics.fill_round_rectangle({ 0, 0, 10, 20 }, ::color::color(1, 2, 3), 5.0));
   // The fill makes no size test of its own: the path refuses the corner that does not fit.
   EXPECT_THROW(graphics.fill_round_rectangle({ 0, 0, 10, 20 }, ::color::color(1, 2, 3), 5.01), ::exception);
   ASSERT_EQ(graphics.m_calla.size(), 2u);
   EXPECT_EQ(graphics.m_calla[0].m_strName, "draw_path_pen");
   EXPECT_EQ(graphics.m_calla[1].m_strName, "fill_path_brush");
}


TEST(ShapeDrawing, SymbolsDrawThroughOtherOperationsAndUnknownKindsRefuse)
{
   {
      // Kind 5: the pen's sides start anew at the top band, not where the last line ended.
      shape_fixture fixtureSides;
      auto & graphicsSides = *fixtureSides.m_pgraphics;
      graphicsSides.set_solid_pen(1.0, ::color::color(1, 2, 3));
      graphicsSides.m_calla.clear();
      graphicsSides.draw_symbol({ 0, 0, 14, 14 }, 5);
      const std::vector < ::point_type < double > > side = { { 0, 3 }, { 0, 12 - 10.0 / 3.0 } };
      bool bSide = false;
      for (auto & call : graphicsSides.m_calla)
      {
         bSide = bSide || (call.m_strName == "draw_line" && call.m_points == side);
      }
      EXPECT_TRUE(bSide) << "the left side from below the top band";
   }
   shape_fixture fixture;
   auto & graphics = *fixture.m_pgraphics;
   graphics.draw_symbol({ 0, 0, 14, 14 }, 4);
   ASSERT_EQ(graphics.m_calla.size(), 1u);
   EXPECT_EQ(graphics.m_calla[0].m_points, (std::vector < ::point_type < double > >{ { 0, 12 }, { 14, 12 } }));
   graphics.draw_symbol({ 0, 0, 14, 14 }, 8);
   EXPECT_EQ(graphics.m_calla.size(), 1u);
   EXPECT_THROW(graphics.draw_symbol({ 0, 0, 14, 14 }, 10), ::interface_only);
   graphics.draw_error_line(0, 5, 20, false);
   EXPECT_EQ(graphics.m_calla.back().m_points, (std::vector < ::point_type < double > >{ { 0, 5 }, { 20, 5 } }));
}


TEST(ShapeDrawing, MaskRectanglesIntersectWithinTheEpsilonAndNotWhenTheyTouch)
{
   ::rectangle_type < double > rectangle;
   EXPECT_TRUE(::draw2d::graphics::intersect_rectangle(rectangle, { 0, 0, 1e-16, 1 }, { -1, 0, 0, 1 }));
   EXPECT_EQ(rectangle, (::rectangle_type < double >{ 0, 0, 1e-16, 1 }));
   EXPECT_FALSE(::draw2d::graphics::intersect_rectangle(rectangle, { 0, 0, 5, 5 }, { 5, 0, 9, 5 }));
   EXPECT_EQ(rectangle, (::rectangle_type < double >{}));
   EXPECT_TRUE(::draw2d::graphics::intersect_rectangle(rectangle, { 10, 10, 30, 30 }, { 0, 0, 20, 20 }));
   EXPECT_EQ(rectangle, (::rectangle_type < double >{ 10, 10, 20, 20 }));
   // Beyond by exactly the epsilon is not beyond it.
   const double dShort = 1.0 - std::numeric_limits < double >::epsilon();
   EXPECT_TRUE(::draw2d::graphics::intersect_rectangle(rectangle, { 0, 0, 1, 1 }, { 0, 0, dShort, dShort }));
   EXPECT_EQ(rectangle, (::rectangle_type < double >{ 0, 0, 1, 1 }));
}


TEST(ShapeDrawing, MaskedDrawingWithoutAMaskRefusesAndOutsideItAnswersFalse)
{
   shape_fixture fixture;
   auto & graphics = *fixture.m_pgraphics;
   ::image::image_drawing imagedrawing;
   imagedrawing.m_rectangleTarget = { 0, 0, 5, 5 };
   EXPECT_THROW(graphics.draw_with_alpha_blend(imagedrawing), ::exception);
   graphics.m_pimageAlphaBlend = ::pointer < ::image::image >::adopt(new ::image::image());
   graphics.m_pimageAlphaBlend->create({ 4, 4 });
   graphics.m_pointAlphaBlend = { 10, 10 };
   EXPECT_FALSE(graphics.draw_with_alpha_blend(imagedrawing)) << "the target lies outside the mask";
   // A mask that failed to load masks nothing, whatever size it names.
   graphics.m_pointAlphaBlend = { 0, 0 };
   ::image::mark_failed(graphics.m_pimageAlphaBlend);
   imagedrawing.m_rectangleTarget = { 0, 0, 5, 5 };
   EXPECT_FALSE(graphics.draw_with_alpha_blend(imagedrawing)) << "an invalid mask";
}
