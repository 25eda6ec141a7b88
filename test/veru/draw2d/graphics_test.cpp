#include "recording_graphics.h"
#include "veru/exception/exception.h"
#include "veru/draw2d/bitmap.h"
#include "veru/image/image.h"
#include "veru/write_text/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>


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
   EXPECT_EQ(graphics.offset_origin(std::nan(""), -1e12), (::point_type < double >{ 2.0, -1.0 - 2147483648.0 })) << "a NaN offset moves nothing, a huge one stops at the int range";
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


TEST(Draw2dGraphics, BaseOperationsAnswerWithoutABackEnd)
{
   // A context that overrides nothing: what the base answers where a back-end would act.
   struct base_graphics : ::draw2d::graphics
   {
      using ::draw2d::graphics::draw_path;
      using ::draw2d::graphics::fill_path;
      using ::draw2d::graphics::get_clip_box;
      using ::draw2d::graphics::intersect_clip;
   };
   auto pgraphics = ::pointer < base_graphics >::adopt(new base_graphics());
   auto & g = *pgraphics;
   ::rectangle_type < int > rectangleInt;
   ::rectangle_type < double > rectangle{ 0.0, 0.0, 4.0, 4.0 };
   ::geometry2d::matrix matrix;
   const ::point_type < double > points[2] = { { 0.0, 0.0 }, { 1.0, 1.0 } };
   const int counts[1] = { 2 };
   struct case_t { const char * pszName; std::function < long long() > call; long long iAnswer; };
   const case_t cases[] =
   {
      { "draw_path", [&] { return (long long) g.draw_path(nullptr); }, 0 },
      { "draw_path with pen", [&] { return (long long) g.draw_path(nullptr, nullptr); }, 0 },
      { "set_alpha_mode", [&] { return (long long) g.set_alpha_mode(::draw2d::e_alpha_mode_blend); }, 1 },
      { "set_smooth_mode", [&] { return (long long) g.set_smooth_mode(::draw2d::e_smooth_mode_none); }, 1 },
      { "set_interpolation_mode", [&] { return (long long) g.set_interpolation_mode((::draw2d::enum_interpolation_mode) 0); }, 1 },
      { "set_compositing_quality", [&] { return (long long) g.set_compositing_quality((::draw2d::enum_compositing_quality) 0); }, 1 },
      { "set_text_rendering_hint", [&] { return (long long) g.set_text_rendering_hint((::draw2d::enum_text_rendering_hint) 0); }, 1 },
      { "create_memory_graphics", [&] { return (long long) g.create_memory_graphics(nullptr); }, 0 },
      { "flush", [&] { return (long long) g.flush(); }, 1 },
      { "sync", [&] { return (long long) g.sync(); }, 1 },
      { "get_clip_box int", [&] { return (long long) g.get_clip_box(rectangleInt); }, 0 },
      { "get_clip_box double", [&] { return (long long) g.get_clip_box(rectangle); }, 0 },
      { "reset_clip", [&] { return (long long) g.reset_clip(); }, 0 },
      { "intersect_clip path", [&] { return (long long) g.intersect_clip((::draw2d::path *) nullptr); }, 0 },
      { "draw_line with pen", [&] { return (long long) g.draw_line(0.0, 0.0, 1.0, 1.0, nullptr); }, 0 },
      { "draw_lines", [&] { return (long long) g.draw_lines(points, 2); }, 0 },
      { "fill_and_draw_poly_polygon", [&] { return (long long) g.fill_and_draw_poly_polygon(points, counts, 0); }, 1 },
      { "fill_rectangle with brush", [&] { return (long long) g.fill_rectangle(rectangle, (::draw2d::brush *) nullptr); }, 0 },
      { "fill_path", [&] { return (long long) g.fill_path(nullptr); }, 0 },
      { "fill_path with brush", [&] { return (long long) g.fill_path(nullptr, nullptr); }, 0 },
      { "get_os_matrix", [&] { return (long long) g.get_os_matrix(matrix); }, 0 },
      { "set_os_matrix", [&] { return (long long) g.set_os_matrix(matrix); }, 0 },
      { "begin_path", [&] { return (long long) g.begin_path(); }, 0 },
      { "close_figure", [&] { return (long long) g.close_figure(); }, 0 },
      { "fill_path of the current path", [&] { return (long long) g.fill_path(); }, 0 },
      { "flatten_path", [&] { return (long long) g.flatten_path(); }, 0 },
      { "stroke_and_fill_path", [&] { return (long long) g.stroke_and_fill_path(); }, 0 },
      { "stroke_path", [&] { return (long long) g.stroke_path(); }, 0 },
      { "widen_path", [&] { return (long long) g.widen_path(); }, 0 },
      { "start_page", [&] { return (long long) g.start_page(); }, -1 },
      { "end_page", [&] { return (long long) g.end_page(); }, -1 },
      { "abort_doc", [&] { return (long long) g.abort_doc(); }, -1 },
      { "end_doc", [&] { return (long long) g.end_doc(); }, -1 },
      { "save", [&] { return (long long) g.save(); }, -1 },
      { "restore", [&] { return (long long) g.restore(1); }, 0 },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(c.call(), c.iAnswer) << c.pszName;
   }
   g.set_default_render_modes();
   EXPECT_EQ(g.m_ealphamode, ::draw2d::e_alpha_mode_set);
}


TEST(Draw2dGraphics, ShapeOverloadsAnswerWhatTheBackEndAnswers)
{
   ::draw2d_test::fixture fixture;
   auto & g = *fixture.m_pgraphics;
   const ::rectangle_type < double > rectangle{ 0.0, 0.0, 4.0, 4.0 };
   struct case_t { const char * pszName; std::function < bool() > call; };
   const case_t cases[] =
   {
      { "line_to point", [&] { return g.line_to(::point_type < double >{ 1.0, 1.0 }); } },
      { "line_to", [&] { return g.line_to(2.0, 2.0); } },
      { "draw_line", [&] { return g.draw_line(0.0, 0.0, 1.0, 1.0); } },
      { "draw_arc rectangle", [&] { return g.draw_arc(rectangle, 0.0, 90.0); } },
      { "draw_arc extent", [&] { return g.draw_arc(0.0, 0.0, 4.0, 4.0, 0.0, 90.0); } },
      { "draw_arc points", [&] { return g.draw_arc(rectangle, ::point_type < double >{ 4.0, 2.0 }, ::point_type < double >{ 2.0, 0.0 }); } },
      { "draw_arc edges and points", [&] { return g.draw_arc(0.0, 0.0, 4.0, 4.0, 4.0, 2.0, 2.0, 0.0); } },
      { "fill_and_draw_rectangle", [&] { return g.fill_and_draw_rectangle(rectangle); } },
      { "draw_rectangle", [&] { return g.draw_rectangle(rectangle); } },
      { "fill_rectangle", [&] { return g.fill_rectangle(rectangle); } },
      { "fill_and_draw_path", [&] { return g.fill_and_draw_path(nullptr); } },
      { "set_solid_pen", [&] { return g.set_solid_pen(2.0, ::color::color(1, 2, 3, 255)); } },
   };
   for (const auto & c : cases)
   {
      EXPECT_TRUE(c.call()) << c.pszName;
   }
   EXPECT_TRUE(g.set(::geometry2d::matrix()));
   EXPECT_TRUE(g.append(::geometry2d::matrix::translation(5.0, 0.0)));
   EXPECT_TRUE(g.prepend(::geometry2d::matrix::translation(0.0, 5.0)));
   g.reset_state();
   double x = 1.0, y = 1.0;
   g.m_matrixaOs.back().transform(x, y);
   EXPECT_EQ(x, 1.0) << "the state's reset puts the identity";
   EXPECT_EQ(y, 1.0);
   auto pbitmap = ::pointer < ::draw2d::bitmap >::adopt(new ::draw2d::bitmap());
   EXPECT_TRUE(g.set(pbitmap.get()));
   auto pfont = ::pointer < ::write_text::font >::adopt(new ::write_text::font());
   g.set(pfont.get());
   EXPECT_EQ(g.get_font(), pfont.get());
   const ::point_type < double > points[2] = { { 0.0, 0.0 }, { 1.0, 1.0 } };
   g.m_calla.clear();
   g.fill_and_draw_polygon(points, 2);
   ASSERT_EQ(g.m_calla.size(), 2u);
   EXPECT_EQ(g.m_calla[0].m_strName, "fill_polygon");
   EXPECT_EQ(g.m_calla[1].m_strName, "draw_polygon");
   g.set_solid_brush(::color::color(1, 2, 3, 255));
   ASSERT_TRUE(g.m_pbrush);
   g.finalize();
   EXPECT_FALSE(g.m_ppen) << "the context lets go of its objects";
   EXPECT_FALSE(g.m_pbrush);
}


TEST(Draw2dGraphics, EllipseOverloadsReachTheRectangleFormsOfTheBackEnd)
{
   // A back-end supplies the rectangle forms; every other form comes to them.
   struct ellipse_graphics : ::draw2d_test::recording_graphics
   {
      using ::draw2d::graphics::draw_ellipse;
      using ::draw2d::graphics::fill_ellipse;
      bool draw_ellipse(const ::rectangle_type < double > & rectangle) override
      {
         m_calla.push_back({ "draw_ellipse" });
         m_calla.back().m_rectangle = rectangle;
         return true;
      }
      bool fill_ellipse(const ::rectangle_type < double > & rectangle) override
      {
         m_calla.push_back({ "fill_ellipse" });
         m_calla.back().m_rectangle = rectangle;
         return true;
      }
   };
   auto pgraphics = ::pointer < ellipse_graphics >::adopt(new ellipse_graphics());
   auto & g = *pgraphics;
   EXPECT_TRUE(g.draw_ellipse(1.0, 2.0, 3.0, 4.0));
   EXPECT_TRUE(g.fill_ellipse(1.0, 2.0, 3.0, 4.0));
   EXPECT_TRUE(g.fill_and_draw_ellipse(1.0, 2.0, 3.0, 4.0));
   EXPECT_TRUE(g.fill_and_draw_ellipse(::rectangle_type < double >{ 1.0, 2.0, 3.0, 4.0 }));
   const std::vector < ::string > expected = { "draw_ellipse", "fill_ellipse", "fill_ellipse", "draw_ellipse", "fill_ellipse", "draw_ellipse" };
   ASSERT_EQ(g.m_calla.size(), expected.size());
   for (size_t i = 0; i < expected.size(); i++)
   {
      EXPECT_EQ(g.m_calla[i].m_strName, expected[i]) << i;
      EXPECT_EQ(g.m_calla[i].m_rectangle, (::rectangle_type < double >{ 1.0, 2.0, 3.0, 4.0 })) << i;
   }
}
