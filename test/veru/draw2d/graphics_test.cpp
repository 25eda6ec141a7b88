#include "recording_graphics.h"
#include "veru/exception/exception.h"
#include "veru/image/image.h"

#include <gtest/gtest.h>

#include <cmath>


TEST(Draw2dGraphics, NewContextHasTheInitialState)
{
   ::draw2d_test::recording_graphics graphics;
   EXPECT_EQ(graphics.get_scale(), (::size_type < double >{ 1.0, 1.0 }));
   EXPECT_EQ(graphics.get_origin(), (::point_type < double >{ 0.0, 0.0 }));
   ::geometry2d::matrix matrix;
   graphics.get(matrix);
   EXPECT_EQ(matrix.m11, 1.0);
   EXPECT_EQ(matrix.m12, 0.0);
   EXPECT_EQ(matrix.m21, 0.0);
   EXPECT_EQ(matrix.m22, 1.0);
   EXPECT_EQ(matrix.m31, 0.0);
   EXPECT_EQ(matrix.m32, 0.0);
   EXPECT_EQ(graphics.get_smoothing_mode(), ::draw2d::e_smooth_mode_none);
   EXPECT_EQ(graphics.get_dpix(), 96.0);
   EXPECT_EQ(graphics.get_dpiy(), 96.0);
   EXPECT_EQ(graphics.get_size(), (::size_type < double >{ 0.0, 0.0 }));
   EXPECT_FALSE(graphics.has_os_data());
   EXPECT_FALSE(graphics.is_ok()) << "no surface yet";
   graphics.m_osdata[0] = &graphics;
   EXPECT_TRUE(graphics.is_ok());
   graphics.m_osdata[0] = nullptr;
}


TEST(Draw2dGraphics, OriginTruncatesAndScaleMultiplies)
{
   ::draw2d_test::recording_graphics graphics;
   EXPECT_EQ(graphics.offset_origin(2.7, -1.9), (::point_type < double >{ 2.0, -1.0 }));
   graphics.set_origin(1.6, -2.4);
   EXPECT_EQ(graphics.get_origin(), (::point_type < double >{ 1.0, -2.0 }));
   graphics.set_origin(0.0, 0.0);
   EXPECT_EQ(graphics.scale(1.0, 2.0), (::size_type < double >{ 0.5, 0.5 }));
   // scale x user transform x origin reaches the back-end
   graphics.set_origin(10.0, 4.0);
   ASSERT_FALSE(graphics.m_matrixaOs.empty());
   double x = 2.0, y = 2.0;
   graphics.m_matrixaOs.back().transform(x, y);
   EXPECT_DOUBLE_EQ(x, 11.0);
   EXPECT_DOUBLE_EQ(y, 5.0);
}


TEST(Draw2dGraphics, SelectingANullPenThrowsAndKeepsThePrevious)
{
   ::draw2d_test::recording_graphics graphics;
   auto ppen = ::pointer < ::draw2d::pen >::adopt(new ::draw2d::pen());
   graphics.set(ppen.get());
   EXPECT_EQ(ppen->m_countReference, 2);
   EXPECT_THROW(graphics.set((::draw2d::pen *) nullptr), ::exception);
   EXPECT_EQ(graphics.get_current_pen(), ppen.get());
   graphics.set(ppen.get());
   EXPECT_EQ(ppen->m_countReference, 2) << "the same pen again";
   EXPECT_THROW(graphics.set((::draw2d::brush *) nullptr), ::exception);
   EXPECT_THROW(graphics.set((::draw2d::bitmap *) nullptr), ::exception);
}


TEST(Draw2dGraphics, PolyPolygonDrawsEachPolygonInTurn)
{
   ::draw2d_test::recording_graphics graphics;
   ::point_type < double > points[7] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 5, 5 }, { 6, 5 }, { 6, 6 }, { 5, 6 } };
   int counts[2] = { 3, 4 };
   graphics.draw_poly_polygon(points, counts, 2);
   ASSERT_EQ(graphics.m_calla.size(), 2u);
   EXPECT_EQ(graphics.m_calla[0].m_strName, "draw_polygon");
   EXPECT_EQ(graphics.m_calla[0].m_points, std::vector < ::point_type < double > >(points, points + 3));
   EXPECT_EQ(graphics.m_calla[1].m_points, std::vector < ::point_type < double > >(points + 3, points + 7));
   graphics.m_calla.clear();
   graphics.fill_and_draw_poly_polygon(points, counts, 2);
   ASSERT_EQ(graphics.m_calla.size(), 4u);
   EXPECT_EQ(graphics.m_calla[0].m_strName, "fill_polygon");
   EXPECT_EQ(graphics.m_calla[1].m_strName, "fill_polygon");
   EXPECT_EQ(graphics.m_calla[2].m_strName, "draw_polygon");
}


TEST(Draw2dGraphics, FillAndDrawRectangleFillsBeforeItOutlines)
{
   ::draw2d_test::recording_graphics graphics;
   graphics.fill_and_draw_rectangle({ 1, 2, 3, 4 });
   ASSERT_EQ(graphics.m_calla.size(), 2u);
   EXPECT_EQ(graphics.m_calla[0].m_strName, "fill_rectangle");
   EXPECT_EQ(graphics.m_calla[1].m_strName, "draw_rectangle");
   EXPECT_EQ(graphics.m_calla[1].m_rectangle, (::rectangle_type < double >{ 1, 2, 3, 4 }));
}


TEST(Draw2dGraphics, ColourFillGoesThroughAFactoryBrush)
{
   ::draw2d_test::fixture fixture;
   auto & graphics = *fixture.m_pgraphics;
   graphics.fill_inset_rectangle({ 0, 0, 10, 10 }, ::color::color(1, 2, 3, 4));
   ASSERT_EQ(graphics.m_calla.size(), 1u);
   EXPECT_EQ(graphics.m_calla[0].m_rectangle, (::rectangle_type < double >{ 1, 1, 9, 9 }));
   EXPECT_EQ(graphics.m_calla[0].m_color, ::color::color(1, 2, 3, 4));
   graphics.set_solid_pen(2.0, ::color::color(9, 9, 9));
   ASSERT_NE(graphics.get_current_pen(), nullptr);
   EXPECT_EQ(graphics.get_current_pen()->m_dWidth, 2.0);
}


TEST(Draw2dGraphics, ArcThroughTwoPointsAndLineFromTheCurrentPoint)
{
   ::draw2d_test::recording_graphics graphics;
   graphics.draw_arc(::rectangle_type < double >{ 0, 0, 10, 10 }, ::point_type < double >{ 10, 5 }, ::point_type < double >{ 5, 0 });
   ASSERT_EQ(graphics.m_calla.size(), 1u);
   EXPECT_EQ(graphics.m_calla[0].m_rectangle, (::rectangle_type < double >{ 0, 0, 10, 10 }));
   EXPECT_DOUBLE_EQ(graphics.m_calla[0].m_dStart, 0.0);
   EXPECT_DOUBLE_EQ(graphics.m_calla[0].m_dSweep, 3.141592653589793 / 2.0);
   graphics.m_calla.clear();
   graphics.draw_line(0, 0, 5, 5);
   graphics.line_to(10, 10);
   ASSERT_EQ(graphics.m_calla.size(), 2u);
   EXPECT_EQ(graphics.m_calla[1].m_points[0], (::point_type < double >{ 5, 5 }));
}


TEST(Draw2dGraphics, SizeIsTheTargetImagesSize)
{
   ::draw2d_test::recording_graphics graphics;
   auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());
   pimage->create({ 30, 20 });
   graphics.m_pimage = pimage.get();
   EXPECT_EQ(graphics.get_size(), (::size_type < double >{ 30.0, 20.0 }));
   graphics.m_pimage = nullptr;
}


TEST(Draw2dGraphics, EffectiveTransformIsScaleThenUserThenOrigin)
{
   ::draw2d_test::recording_graphics graphics;
   graphics.scale(2.0, 1.0);
   graphics.set_origin(10.0, 0.0);
   double x = 1.0, y = 1.0;
   graphics.m_matrixaOs.back().transform(x, y);
   EXPECT_DOUBLE_EQ(x, 12.0);
   EXPECT_DOUBLE_EQ(y, 2.0);
   ::draw2d_test::recording_graphics graphics2;
   graphics2.append(::geometry2d::matrix::translation(5.0, 0.0));
   ::geometry2d::matrix matrixScale;
   matrixScale.m11 = 2.0;
   matrixScale.m22 = 2.0;
   graphics2.prepend(matrixScale);
   x = 1.0;
   y = 0.0;
   graphics2.m_matrixaOs.back().transform(x, y);
   EXPECT_DOUBLE_EQ(x, 7.0);
   EXPECT_DOUBLE_EQ(y, 0.0);
   EXPECT_EQ(graphics2.start_page(), -1);
   EXPECT_EQ(graphics2.save(), -1);
}
