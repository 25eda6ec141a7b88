#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/draw2d/path.h"
#include "veru/collection/pointer_array.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/clip_item.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/draw2d/save_context.h"
#include "veru/exception/exception.h"
#include "veru/geometry/item_type.h"
#include "veru/write_text/font.h"
#include "veru/write_text/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>




namespace
{


   // A context without anti-aliasing, with a black pen of the width and a black brush.
   ::draw2d_gdiplus::graphics * prepared_context(::draw2d_gdiplus_test::fixture & fixture, double dPenWidth = 1.0)
   {

      auto pgraphics = dynamic_cast < ::draw2d_gdiplus::graphics * >(fixture.graphics());

      pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_none);

      auto ppen = fixture.make < ::draw2d::pen >();

      ppen->create_solid(dPenWidth, ::color::color(0, 0, 0));

      pgraphics->set(ppen.get());

      auto pbrush = fixture.make < ::draw2d::brush >();

      pbrush->create_solid(::color::color(0, 0, 0));

      pgraphics->set(pbrush.get());

      return pgraphics;

   }


   void fill_whole_image(::draw2d::graphics * pgraphics)
   {

      pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, 1000, 1000 }, ::color::color(0, 0, 0));

   }


   ::pointer < ::draw2d::clip_item > clip_rectangle_item(int l, int t, int r, int b)
   {

      return ::pointer < ::draw2d::clip_rectangle >::adopt(new ::draw2d::clip_rectangle(::rectangle_type < int >{ l, t, r, b })).get();

   }


} // namespace


TEST(Draw2dGdiplusPath, BracketStrokesTheFinishedPathAndEndsOnlyOnce)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   EXPECT_EQ(pgraphics->begin_path(), 0);

   GdipAddPathLineI(pgraphics->m_ppathBuilding, 0, 10, 40, 10);

   EXPECT_NE(pgraphics->end_path(), nullptr);

   EXPECT_EQ(pgraphics->stroke_path(), 0);

   EXPECT_EQ(fixture.alpha(20, 10), 255u);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 41);

   EXPECT_THROW(pgraphics->end_path(), ::exception);

   // Stroked and filled: the inside is filled with the brush, not only outlined.
   EXPECT_EQ(pgraphics->begin_path(), 0);

   GdipAddPathRectangleI(pgraphics->m_ppathBuilding, 10, 14, 20, 10);

   EXPECT_NE(pgraphics->end_path(), nullptr);

   EXPECT_EQ(pgraphics->stroke_and_fill_path(), 0);

   EXPECT_EQ(fixture.alpha(20, 19), 255u) << "the inside";

   EXPECT_EQ(fixture.alpha(40, 19), 0u);

}


TEST(Draw2dGdiplusPath, DrawingPathIsRealisedAndRebuiltAfterAdditions)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   auto ppath = fixture.make < ::draw2d::path >();

   ppath->add_rectangle({ 2, 2, 12, 12 });

   EXPECT_TRUE(pgraphics->fill_path(ppath.get()));

   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 100);

   // A line and a second rectangle after the first realisation reach the native path.
   ppath->add_rectangle({ 30, 2, 40, 12 });

   EXPECT_TRUE(pgraphics->fill_path(ppath.get()));

   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 200);

   // GDI+'s own hit test of the native path. (Asked after the open line below, Wine's
   // answers miss the second rectangle.)
   EXPECT_TRUE(ppath->contains(pgraphics, { 35, 7 }));
   EXPECT_FALSE(ppath->contains(pgraphics, { 20, 7 }));

   ppath->add_line({ 0, 20 }, { 50, 20 });

   EXPECT_TRUE(pgraphics->draw_path(ppath.get()));

   EXPECT_EQ(fixture.alpha(45, 20), 255u);

}


TEST(Draw2dGdiplusPath, NativePathTakesTheFillModeAndTheLastPoint)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   struct fill_mode_case { int iFillMode; FillMode fillmode; };

   const fill_mode_case casea[] = { { 0, FillModeWinding }, { 1, FillModeAlternate } };

   for (auto & c : casea)
   {

      auto ppath = fixture.make < ::draw2d::path >();

      ppath->set_fill_mode(c.iFillMode);

      ppath->add_line({ 10, 20 }, { 30.7, -4.2 });

      ppath->defer_update(pgraphics, 0);

      auto ppathGdiplus = dynamic_cast < ::draw2d_gdiplus::path * >(ppath.get());

      ASSERT_TRUE(ppathGdiplus && ppathGdiplus->m_ppath);

      FillMode fillmode = FillModeWinding;

      GdipGetPathFillMode(ppathGdiplus->m_ppath, &fillmode);

      EXPECT_EQ(fillmode, c.fillmode) << c.iFillMode;
      EXPECT_EQ(ppathGdiplus->last_int_point(), (::point_type < double >{ 30, -4 }));

   }

   auto ppathEmpty = fixture.make < ::draw2d::path >();

   EXPECT_THROW(dynamic_cast < ::draw2d_gdiplus::path & >(*ppathEmpty).last_int_point(), ::exception);
   EXPECT_FALSE(ppathEmpty->contains(pgraphics, { 0, 0 }));

}


namespace
{


   struct native_point { float x; float y; int iType; };


   // The native path's points as GDI+ holds them, with their point types.
   std::vector < native_point > native_points(::draw2d_gdiplus::path & path)
   {

      INT iCount = 0;

      GdipGetPointCount(path.m_ppath, &iCount);

      std::vector < PointF > pointa((size_t) iCount);

      std::vector < BYTE > typea((size_t) iCount);

      if (iCount > 0)
      {

         GdipGetPathPoints(path.m_ppath, pointa.data(), iCount);

         GdipGetPathTypes(path.m_ppath, typea.data(), iCount);

      }

      std::vector < native_point > points;

      for (INT i = 0; i < iCount; i++)
      {

         points.push_back({ pointa[(size_t) i].X, pointa[(size_t) i].Y, (int) typea[(size_t) i] });

      }

      return points;

   }


} // namespace


TEST(Draw2dGdiplusPath, LinesJoinOpenFiguresAndWholeCoordinatesTakeTheIntegerForms)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   struct native_case
   {
      const char * pszName;
      std::function < void(::draw2d_gdiplus::path &) > add;
      std::vector < native_point > points;
   };

   const native_case casea[] =
   {
      { "one line", [](auto & path) { path.add_line_native(10, 20, 30, 40); }, { { 10, 20, 0 }, { 30, 40, 1 } } },
      { "half x", [](auto & path) { path.add_line_native(10, 20, 30.5, 40); }, { { 10, 20, 0 }, { 30.5f, 40, 1 } } },
      { "half y", [](auto & path) { path.add_line_native(10, 20.5, 30, 40); }, { { 10, 20.5f, 0 }, { 30, 40, 1 } } },
      // The zero-length joint stays in the figure (GDI+ merges its repeated start).
      { "joined", [](auto & path) { path.add_line_native(10, 20, 30, 40); path.add_line_native(30, 40, 50, 60); },
         { { 10, 20, 0 }, { 30, 40, 1 }, { 30, 40, 1 }, { 50, 60, 1 } } },
      { "after start", [](auto & path) { path.add_line_native(10, 20, 30, 40); path.start_figure(); path.add_line_native(30, 40, 50, 60); },
         { { 10, 20, 0 }, { 30, 40, 1 }, { 30, 40, 0 }, { 50, 60, 1 } } },
      { "after a begin mark", [](auto & path) { path.add_line_native(10, 20, 30, 40); path.realize_figure_marker(nullptr, ::geometry2d::e_item_begin_figure); path.add_line_native(30, 40, 50, 60); },
         { { 10, 20, 0 }, { 30, 40, 1 }, { 30, 40, 0 }, { 50, 60, 1 } } },
      // Past the 32-bit range a whole value has no integer form.
      { "far whole x", [](auto & path) { path.add_line_native(-3e9, 20, 40, 20); }, { { -3e9f, 20, 0 }, { 40, 20, 1 } } },
      { "after close", [](auto & path) { path.add_line_native(10, 20, 30, 40); path.close_native_figure(); path.add_line_native(30, 40, 50, 60); },
         { { 10, 20, 0 }, { 30, 40, 0x81 }, { 30, 40, 0 }, { 50, 60, 1 } } },
      { "whole rectangle", [](auto & path) { path.add_rectangle_native(-3.004, 2, 10, 10); },
         { { -3, 2, 0 }, { 7, 2, 1 }, { 7, 12, 1 }, { -3, 12, 0x81 } } },
      { "float rectangle", [](auto & path) { path.add_rectangle_native(2.995, 2, 10, 10); },
         { { 2.995f, 2, 0 }, { 12.995f, 2, 1 }, { 12.995f, 12, 1 }, { 2.995f, 12, 0x81 } } },
   };

   for (auto & c : casea)
   {

      auto ppath = fixture.make < ::draw2d::path >();

      ppath->add_line({ 0, 0 }, { 1, 1 });

      ppath->defer_update(pgraphics, 0);

      auto & path = dynamic_cast < ::draw2d_gdiplus::path & >(*ppath);

      ASSERT_TRUE(path.m_ppath);

      GdipResetPath(path.m_ppath);

      path.m_bHasLastPoint = false;

      c.add(path);

      auto points = native_points(path);

      ASSERT_EQ(points.size(), c.points.size()) << c.pszName;

      for (size_t i = 0; i < points.size(); i++)
      {

         EXPECT_NEAR(points[i].x, c.points[i].x, 1e-4) << c.pszName << " " << i;
         EXPECT_NEAR(points[i].y, c.points[i].y, 1e-4) << c.pszName << " " << i;
         EXPECT_EQ(points[i].iType, c.points[i].iType) << c.pszName << " " << i;

      }

   }

}


TEST(Draw2dGdiplusPath, ArcsTakeDegreesAndATriangleIsAClosedFigureOfItsPoints)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   auto parc = fixture.make < ::draw2d::path >();

   parc->add_arc({ 0, 0, 100, 50 }, 0.0, 3.141592653589793 / 2.0);

   parc->defer_update(pgraphics, 0);

   auto arc = native_points(dynamic_cast < ::draw2d_gdiplus::path & >(*parc));

   ASSERT_GE(arc.size(), 2u);

   EXPECT_NEAR(arc.front().x, 100.0, 1e-3);
   EXPECT_NEAR(arc.front().y, 25.0, 1e-3);
   EXPECT_NEAR(arc.back().x, 50.0, 1e-3);
   EXPECT_NEAR(arc.back().y, 50.0, 1e-3);

   auto ptriangle = fixture.make < ::draw2d::path >();

   const ::point_type < double > pointa[] = { { 5, 5 }, { 25, 5 }, { 15, 20 } };

   ptriangle->add_polygon(pointa, 3);

   ptriangle->defer_update(pgraphics, 0);

   auto triangle = native_points(dynamic_cast < ::draw2d_gdiplus::path & >(*ptriangle));

   ASSERT_EQ(triangle.size(), 3u);

   for (size_t i = 0; i < 3; i++)
   {

      EXPECT_EQ(triangle[i].x, (float) pointa[i].x) << i;
      EXPECT_EQ(triangle[i].y, (float) pointa[i].y) << i;

   }

   EXPECT_EQ(triangle[0].iType, 0);
   EXPECT_EQ(triangle[1].iType, 1);
   EXPECT_EQ(triangle[2].iType, 0x81) << "the figure is closed";

}


TEST(Draw2dGdiplusPath, TextRunBecomesOutlines)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   auto pfont = fixture.make < ::write_text::font >();

   pfont->set_family_name("DejaVu Sans");

   pfont->set_size(24.0, ::write_text::e_unit_pixel);

   auto ppath = fixture.make < ::draw2d::path >();

   ppath->add_text_out({ 2, 2 }, "H", pfont);

   ppath->add_rectangle({ 60, 0, 62, 2 });

   // A text without a native font has no outline to add: the replay stops there.
   ppath->add_text_out({ 40, 2 }, "H", nullptr);

   ppath->add_rectangle({ 60, 4, 62, 6 });

   pgraphics->fill_path(ppath.get());

   EXPECT_GT(fixture.lit_pixels(0, 0, 30, 32), 40);
   EXPECT_EQ(fixture.lit_pixels(30, 0, 60, 32), 0);
   EXPECT_EQ(fixture.lit_pixels(60, 0, 62, 2), 4);
   EXPECT_EQ(fixture.lit_pixels(60, 4, 62, 6), 0);

}


TEST(Draw2dGdiplusPath, MissingBrushDrawsNothingMissingPenThrows)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   auto ppath = fixture.make < ::draw2d::path >();

   ppath->add_rectangle({ 2, 2, 12, 12 });

   pgraphics->m_pbrush.release();

   EXPECT_NO_THROW(pgraphics->fill_path(ppath.get()));

   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 0);

   pgraphics->m_ppen.release();

   EXPECT_THROW(pgraphics->draw_path(ppath.get()), ::exception);

   EXPECT_THROW(pgraphics->fill_path(nullptr, nullptr), ::exception);

}


TEST(Draw2dGdiplusPath, RoundRectangleLeavesItsCornersOut)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   auto ppath = fixture.make < ::draw2d::path >();

   ppath->add_round_rectangle({ 0, 0, 41, 21 }, 8.0);

   pgraphics->fill_path(ppath.get());

   EXPECT_EQ(fixture.alpha(20, 10), 255u);
   EXPECT_EQ(fixture.alpha(0, 0), 0u);
   EXPECT_EQ(fixture.alpha(39, 19), 0u);
   EXPECT_EQ(fixture.alpha(20, 0), 255u);
   EXPECT_EQ(fixture.alpha(41, 10), 0u);

}


TEST(Draw2dGdiplusClip, ListClipsToTheUnionWithinThePreviousClip)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   pgraphics->intersect_clip(::rectangle_type < double >{ 0, 0, 30, 32 });

   ::pointer_array < ::draw2d::clip_item > clipitema;

   clipitema.add(clip_rectangle_item(5, 5, 15, 15));

   clipitema.add(clip_rectangle_item(10, 10, 40, 20));

   EXPECT_TRUE(pgraphics->intersect_clip(clipitema));

   ::rectangle_type < double > rectangleClip;

   EXPECT_TRUE(pgraphics->get_clip_box(rectangleClip));

   EXPECT_EQ(rectangleClip, (::rectangle_type < double >{ 5, 5, 30, 20 }));

   // An empty list changes nothing.
   pgraphics->intersect_clip(::pointer_array < ::draw2d::clip_item >());

   pgraphics->get_clip_box(rectangleClip);

   EXPECT_EQ(rectangleClip, (::rectangle_type < double >{ 5, 5, 30, 20 }));

   fill_whole_image(pgraphics);

   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 10 * 10 + 20 * 10 - 5 * 5);
   EXPECT_EQ(fixture.alpha(12, 12), 255u);
   EXPECT_EQ(fixture.alpha(31, 15), 0u);

}


TEST(Draw2dGdiplusClip, EllipseItemClipsToTheEllipse)
{

   ::draw2d_gdiplus_test::fixture fixture(64, 64);

   auto pgraphics = prepared_context(fixture);

   ::pointer_array < ::draw2d::clip_item > clipitema;

   clipitema.add(::pointer < ::draw2d::clip_ellipse >::adopt(new ::draw2d::clip_ellipse(::ellipse_type < double >{ { 0, 0, 40, 40 } })).get());

   pgraphics->intersect_clip(clipitema);

   fill_whole_image(pgraphics);

   EXPECT_EQ(fixture.alpha(20, 20), 255u);
   EXPECT_EQ(fixture.alpha(2, 2), 0u);
   EXPECT_EQ(fixture.alpha(45, 20), 0u);

   // A circle of radius 20: about π·400 pixels.
   auto iLit = fixture.lit_pixels(0, 0, 64, 64);

   EXPECT_NEAR(iLit, 1257, 60);

   // A polygon item winding twice round its middle: by the winding rule the middle is inside.
   ::draw2d_gdiplus_test::fixture fixtureStar(64, 64);

   auto pgraphicsStar = prepared_context(fixtureStar);

   ::polygon_type < double > polygonStar;

   for (auto & point : { ::point_type < double >{ 32, 2 }, ::point_type < double >{ 50, 60 }, ::point_type < double >{ 2, 24 }, ::point_type < double >{ 62, 24 }, ::point_type < double >{ 14, 60 } })
   {

      polygonStar.add(point);

   }

   ::pointer_array < ::draw2d::clip_item > clipitemaStar;

   clipitemaStar.add(::pointer < ::draw2d::clip_polygon >::adopt(new ::draw2d::clip_polygon(polygonStar)).get());

   pgraphicsStar->intersect_clip(clipitemaStar);

   fill_whole_image(pgraphicsStar);

   EXPECT_EQ(fixtureStar.alpha(32, 34), 255u) << "the star's middle, wound twice";

   EXPECT_EQ(fixtureStar.alpha(32, 10), 255u) << "a point of the star";

   EXPECT_EQ(fixtureStar.alpha(4, 4), 0u) << "outside the star";

}


TEST(Draw2dGdiplusClip, SetClipReplacesAndIntersectAfterResetMatches)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   auto ppath = fixture.make < ::draw2d::path >();

   ppath->add_rectangle({ 20, 4, 30, 14 });

   pgraphics->intersect_clip(::rectangle_type < double >{ 0, 0, 10, 10 });

   pgraphics->set_clip(ppath.get());

   ::rectangle_type < double > rectangleSet;

   pgraphics->get_clip_box(rectangleSet);

   EXPECT_EQ(rectangleSet, (::rectangle_type < double >{ 20, 4, 30, 14 }));

   pgraphics->reset_clip();

   pgraphics->intersect_clip(ppath.get());

   ::rectangle_type < double > rectangleIntersect;

   pgraphics->get_clip_box(rectangleIntersect);

   EXPECT_EQ(rectangleIntersect, rectangleSet);

   EXPECT_THROW(pgraphics->intersect_clip((::draw2d::path *) nullptr), ::exception);

}


TEST(Draw2dGdiplusTransform, WorldTransformReadsBackAsSet)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   ::geometry2d::matrix matrix;

   matrix.m11 = 2;
   matrix.m22 = 3;
   matrix.m31 = 10;
   matrix.m32 = 20;

   pgraphics->set_os_matrix(matrix);

   ::geometry2d::matrix matrixRead;

   matrixRead.m13 = 7;

   ASSERT_TRUE(pgraphics->get_os_matrix(matrixRead));

   EXPECT_EQ(matrixRead.m11, 2);
   EXPECT_EQ(matrixRead.m12, 0);
   EXPECT_EQ(matrixRead.m21, 0);
   EXPECT_EQ(matrixRead.m22, 3);
   EXPECT_EQ(matrixRead.m31, 10);
   EXPECT_EQ(matrixRead.m32, 20);
   EXPECT_EQ(matrixRead.m13, 0);
   EXPECT_EQ(matrixRead.m23, 0);
   EXPECT_EQ(matrixRead.m33, 1);

   // Drawn through the transform: the unit square at (1, 1) lands at (12, 23) .. (14, 26).
   pgraphics->fill_rectangle(::rectangle_type < double >{ 1, 1, 2, 2 }, ::color::color(0, 0, 0));

   EXPECT_EQ(fixture.alpha(13, 24), 255u);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 6);

   // The shear terms read back in their places.
   ::geometry2d::matrix matrixShear;

   matrixShear.m12 = 0.5;
   matrixShear.m21 = 0.25;

   pgraphics->set_os_matrix(matrixShear);

   ASSERT_TRUE(pgraphics->get_os_matrix(matrixRead));

   EXPECT_EQ(matrixRead.m11, 1);
   EXPECT_EQ(matrixRead.m12, 0.5);
   EXPECT_EQ(matrixRead.m21, 0.25);
   EXPECT_EQ(matrixRead.m22, 1);

}


// Scale, user transform and origin reach GDI+ as one world transform, and a saved context
// brings the previous one back.
TEST(Draw2dGdiplusTransform, PathsDrawThroughTheComposedTransformUntilRestored)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   auto ppath = fixture.make < ::draw2d::path >();

   ppath->add_rectangle({ 1, 1, 2, 2 });

   {

      ::draw2d::save_context savecontext(pgraphics);

      pgraphics->scale(2.0, 1.0);

      pgraphics->set_origin(10.0, 0.0);

      pgraphics->fill_path(ppath.get());

   }

   EXPECT_EQ(fixture.alpha(12, 2), 255u);
   EXPECT_EQ(fixture.alpha(13, 3), 255u);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 4);

   pgraphics->fill_path(ppath.get());

   EXPECT_EQ(fixture.alpha(1, 1), 255u);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 5);

}



TEST(Draw2dGdiplusClip, EveryClipFormAnswersAndClipsWhereItSays)
{

   ::draw2d_gdiplus_test::fixture fixture(64, 32);

   auto pgraphics = prepared_context(fixture);

   EXPECT_TRUE(pgraphics->intersect_clip(::rectangle_type < double >{ 2, 3, 40, 30 }));

   ::rectangle_type < int > rectangleInt;

   EXPECT_EQ(pgraphics->get_clip_box(rectangleInt), 1);
   EXPECT_EQ(rectangleInt, (::rectangle_type < int >{ 2, 3, 40, 30 }));

   // A region of another kind is none: the clip stays.
   pgraphics->set_clip_region(nullptr);

   pgraphics->get_clip_box(rectangleInt);

   EXPECT_EQ(rectangleInt, (::rectangle_type < int >{ 2, 3, 40, 30 }));

   EXPECT_TRUE(pgraphics->reset_clip());

   pgraphics->get_clip_box(rectangleInt);

   EXPECT_LT(rectangleInt.left, 0) << "no clip after the reset";

   EXPECT_TRUE(pgraphics->intersect_clip(::ellipse_type < double >{ { 0, 0, 20, 20 } }));

   fill_whole_image(pgraphics);

   EXPECT_EQ(fixture.alpha(10, 10), 255u);
   EXPECT_EQ(fixture.alpha(1, 1), 0u) << "outside the ellipse, inside its box";
   EXPECT_EQ(fixture.alpha(30, 10), 0u);

   ::draw2d_gdiplus_test::fixture fixtureTriangle(64, 32);

   auto pgraphicsTriangle = prepared_context(fixtureTriangle);

   ::polygon_type < double > polygon;

   for (auto & point : { ::point_type < double >{ 0, 0 }, ::point_type < double >{ 30, 0 }, ::point_type < double >{ 0, 30 } })
   {

      polygon.add(point);

   }

   EXPECT_TRUE(pgraphicsTriangle->intersect_clip(polygon));

   fill_whole_image(pgraphicsTriangle);

   EXPECT_EQ(fixtureTriangle.alpha(5, 5), 255u);
   EXPECT_EQ(fixtureTriangle.alpha(25, 25), 0u) << "past the triangle's long side";

   auto ppath = fixture.make < ::draw2d::path >();

   ppath->add_rectangle({ 20, 4, 30, 14 });

   EXPECT_TRUE(pgraphics->set_clip(ppath.get()));

   // A path of two rectangles clips to both, not to one of them.
   ::draw2d_gdiplus_test::fixture fixtureTwo(64, 32);

   auto pgraphicsTwo = prepared_context(fixtureTwo);

   auto ppathTwo = fixtureTwo.make < ::draw2d::path >();

   ppathTwo->add_rectangle({ 2, 2, 10, 10 });

   ppathTwo->add_rectangle({ 20, 2, 30, 10 });

   EXPECT_TRUE(pgraphicsTwo->intersect_clip(ppathTwo.get()));

   fill_whole_image(pgraphicsTwo);

   EXPECT_EQ(fixtureTwo.alpha(5, 5), 255u);
   EXPECT_EQ(fixtureTwo.alpha(25, 5), 255u);
   EXPECT_EQ(fixtureTwo.lit_pixels(0, 0, 64, 32), 8 * 8 + 10 * 8);

   // An item added to a path of the caller's: a rectangle, and nothing for a kind it does not know.
   GpPath * ppathItems = nullptr;

   GdipCreatePath(FillModeAlternate, &ppathItems);

   ::draw2d::clip_rectangle cliprectangle(::rectangle_type < int >{ 2, 3, 12, 15 });

   pgraphics->add_clip_item_to_path(ppathItems, &cliprectangle);

   GpRectF rectf{};

   GdipGetPathWorldBounds(ppathItems, &rectf, nullptr, nullptr);

   EXPECT_EQ(rectf.X, 2.f);
   EXPECT_EQ(rectf.Y, 3.f);
   EXPECT_EQ(rectf.Width, 10.f);
   EXPECT_EQ(rectf.Height, 12.f);

   GdipDeletePath(ppathItems);

}


TEST(Draw2dGdiplusPath, TheBracketsOwnStepsThrowWithoutAPathAndAnswerZeroWithOne)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   EXPECT_THROW(pgraphics->close_figure(), ::exception);
   EXPECT_THROW(pgraphics->flatten_path(), ::exception);
   EXPECT_THROW(pgraphics->fill_path(), ::exception);

   EXPECT_EQ(pgraphics->begin_path(), 0);

   GdipAddPathRectangleI(pgraphics->m_ppathBuilding, 4, 4, 10, 10);

   EXPECT_EQ(pgraphics->close_figure(), 0);
   EXPECT_EQ(pgraphics->flatten_path(), 0);
   EXPECT_EQ(pgraphics->fill_path(), 0);

   EXPECT_EQ(fixture.alpha(8, 8), 255u) << "the path under construction is filled";

   pgraphics->abort_path();

   EXPECT_EQ(pgraphics->m_ppathBuilding, nullptr);
   EXPECT_THROW(pgraphics->end_path(), ::exception) << "nothing left to end after the abort";

   EXPECT_NO_THROW(pgraphics->check_path_target());

   // A line a wide opaque pen draws by its own steps answers as drawn too.
   auto ppenWide = fixture.make < ::draw2d::pen >();

   ppenWide->create_solid(4.0, ::color::color(0, 0, 0));

   pgraphics->set(ppenWide.get());

   auto ppathLine = fixture.make < ::draw2d::path >();

   ppathLine->add_line({ 2, 20 }, { 40, 20 });

   EXPECT_TRUE(pgraphics->draw_path(ppathLine.get()));
   EXPECT_EQ(fixture.alpha(20, 20), 255u);

   auto pgraphicsBare = fixture.make < ::draw2d::graphics >();

   EXPECT_THROW(dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphicsBare.get())->check_path_target(), ::exception);

}


TEST(Draw2dGdiplusPath, EveryItemKindKeepsTheReplayGoingAndNothingIsAddedWithoutANativePath)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = prepared_context(fixture);

   auto ppath = fixture.make < ::draw2d::path >();

   ppath->add_ellipse({ 2, 2, 14, 14 });

   ppath->add_rectangle({ 16.5, 2, 26.5, 12 });

   const ::point_type < double > pointaTriangle[] = { { 30, 2 }, { 40, 2 }, { 30, 12 } };

   ppath->add_polygon(pointaTriangle, 3);

   const ::point_type < double > pointaLines[] = { { 44, 2 }, { 54, 2 }, { 54, 12 } };

   ppath->add_lines(pointaLines, 3);

   ppath->close_figure();

   ppath->end_figure();

   ppath->add_rectangle({ 56, 20, 62, 28 });

   pgraphics->fill_path(ppath.get());

   for (auto [x, y] : { std::pair { 8, 8 }, { 21, 7 }, { 32, 4 }, { 52, 4 }, { 59, 24 } })
   {

      EXPECT_EQ(fixture.alpha(x, y), 255u) << "every item is filled, the last too: " << x << ", " << y;

   }

   EXPECT_TRUE(ppath->contains(pgraphics, { 59, 24 }));
   EXPECT_FALSE(ppath->contains(pgraphics, { 59, 15 }));

   // The native objects let go: the words are cleared, and the next use builds them again.
   ppath->destroy_os_data();

   EXPECT_EQ(ppath->os_data(0), nullptr);
   EXPECT_FALSE(ppath->is_current(0));
   EXPECT_TRUE(ppath->contains(pgraphics, { 8, 8 }));

   // A path with no native path yet adds nothing and says so, but for text in a box.
   auto ppathBare = fixture.make < ::draw2d::path >();

   auto & pathBare = dynamic_cast < ::draw2d_gdiplus::path & >(*ppathBare);

   EXPECT_FALSE(pathBare.add_line_native(0, 0, 1, 1));
   EXPECT_FALSE(pathBare.add_arc_native({ 0, 0, 10, 10 }, 0, 1));
   EXPECT_FALSE(pathBare.start_figure());
   EXPECT_FALSE(pathBare.close_native_figure());
   EXPECT_FALSE(pathBare.realize_lines(pgraphics, ::lines_base < double >()));
   EXPECT_TRUE(pathBare.realize_draw_text(pgraphics, ::write_text::draw_text()));

   // With one, starting a figure answers yes.
   ppath->defer_update(pgraphics, 0);

   EXPECT_TRUE(dynamic_cast < ::draw2d_gdiplus::path & >(*ppath).start_figure());

}
