#include "../picture_blend_support.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "veru/draw2d/enum_mode.h"
#include "veru/draw2d/path.h"
#include "veru/geometry/matrix.h"
#include "veru/image/image_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>


namespace
{


   constexpr int TARGET_WIDTH = 64;
   constexpr int TARGET_HEIGHT = 48;
   constexpr int PICTURE_WIDTH = 40;
   constexpr int PICTURE_HEIGHT = 30;


   struct picture_case
   {
      const char * pszName;
      ::rectangle_type < double > target;
      ::rectangle_type < double > source;
      unsigned char uOpacity;
      std::function < void(::draw2d_gdiplus_test::fixture &) > setup;
      // Whether the picture is blended here rather than left to GDI+.
      bool bBlendedHere;
   };


   ::rectangle_type < double > at(double x, double y, double cx = PICTURE_WIDTH, double cy = PICTURE_HEIGHT)
   {
      return { x, y, x + cx, y + cy };
   }


   const ::rectangle_type < double > WHOLE_PICTURE = at(0, 0);
   constexpr float PICTURE_SCALING[6] = { 2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f };
   constexpr float PICTURE_HALF_SHIFT[6] = { 1.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f };


   void clip_by_path(::draw2d_gdiplus_test::fixture & fixture, const std::function < void(::draw2d::path *) > & add)
   {
      auto ppath = fixture.make < ::draw2d::path >();
      add(ppath.get());
      fixture.graphics()->intersect_clip(ppath.get());
   }


   void transform(::draw2d_gdiplus_test::fixture & fixture, const float (& fa)[6])
   {
      ::geometry2d::matrix matrix;
      matrix.assign_float_elements(fa);
      fixture.graphics()->prepend(matrix);
   }


} // namespace


// Each case drawn both ways into two targets of the same pixels and settings: through the
// back-end's picture drawing, and by GDI+ itself. The pictures blended here match GDI+ within
// its rounding; the others go to GDI+ and match it exactly.
TEST(Draw2dGdiplusPictureBlend, UnscaledPicturesMatchGdiplusAndTheRestAreLeftToIt)
{
   const picture_case cases[] =
   {
      { "inside", at(7, 5), WHOLE_PICTURE, 255, {}, true },
      { "partial opacity", at(7, 5), WHOLE_PICTURE, 128, {}, true },
      { "low opacity", at(7, 5), WHOLE_PICTURE, 37, {}, true },
      { "no opacity", at(7, 5), WHOLE_PICTURE, 0, {}, true },
      { "part of the picture", at(20, 10, 16, 12), at(10, 6, 16, 12), 255, {}, true },
      { "past the right and bottom edges", at(40, 30), WHOLE_PICTURE, 255, {}, true },
      { "negative offset", at(-9, -6), WHOLE_PICTURE, 200, {}, true },
      { "clip rectangle cutting it", at(7, 5), WHOLE_PICTURE, 255, [](auto & f) { f.graphics()->intersect_clip(::rectangle_type < double >{ 12, 9, 30, 22 }); }, true },
      { "axis-aligned path clip", at(7, 5), WHOLE_PICTURE, 160, [](auto & f) { clip_by_path(f, [](auto p) { p->add_rectangle({ 10.5, 8.25, 33.5, 20.75 }); }); }, true },
      { "whole-pixel rectangle path under two clip rectangles", at(7, 5), WHOLE_PICTURE, 200, [](auto & f) { ::draw2d_gdiplus_test::clip_by_rectangles(f.graphics(), { { 5, 4, 20, 12 }, { 30, 20, 60, 40 } }); clip_by_path(f, [](auto p) { p->add_rectangle({ 8, 6, 40, 33 }); }); }, true },
      { "whole-pixel rectangle path under a shift and two clip rectangles", at(4, 3), WHOLE_PICTURE, 255, [](auto & f) { f.graphics()->offset_origin(3, 2); ::draw2d_gdiplus_test::clip_by_rectangles(f.graphics(), { { 0, 0, 30, 10 }, { 10, 5, 20, 40 } }); clip_by_path(f, [](auto p) { p->add_rectangle({ 2, 1, 36, 30 }); }); }, true },
      { "half-pixel rectangle path under two clip rectangles", at(7, 5), WHOLE_PICTURE, 200, [](auto & f) { ::draw2d_gdiplus_test::clip_by_rectangles(f.graphics(), { { 5, 4, 20, 12 }, { 30, 20, 60, 40 } }); clip_by_path(f, [](auto p) { p->add_rectangle({ 8.5, 6, 40, 33 }); }); }, false },
      { "clip outside the picture", at(7, 5), WHOLE_PICTURE, 255, [](auto & f) { f.graphics()->intersect_clip(::rectangle_type < double >{ 50, 40, 60, 46 }); }, true },
      { "two clip rectangles", at(7, 5), WHOLE_PICTURE, 200, [](auto & f) { ::draw2d_gdiplus_test::clip_by_rectangles(f.graphics(), { { 5, 4, 20, 12 }, { 30, 20, 60, 40 } }); }, true },
      { "overlapping clip rectangles and a shift", at(4, 3), WHOLE_PICTURE, 255, [](auto & f) { f.graphics()->offset_origin(2, 1); ::draw2d_gdiplus_test::clip_by_rectangles(f.graphics(), { { 0, 0, 30, 10 }, { 10, 5, 20, 40 } }); }, true },
      { "two clip rectangles and a whole-pixel rectangle path", at(7, 5), WHOLE_PICTURE, 200, [](auto & f) { ::draw2d_gdiplus_test::clip_by_rectangles(f.graphics(), { { 5, 4, 20, 12 }, { 30, 20, 60, 40 } }); clip_by_path(f, [](auto p) { p->add_rectangle({ 2, 1, 50, 30 }); }); }, true },
      { "two clip rectangles and a rectangle path off the pixels", at(7, 5), WHOLE_PICTURE, 200, [](auto & f) { ::draw2d_gdiplus_test::clip_by_rectangles(f.graphics(), { { 5, 4, 20, 12 }, { 30, 20, 60, 40 } }); clip_by_path(f, [](auto p) { p->add_rectangle({ 2.5, 1, 50, 30 }); }); }, false },
      { "whole-pixel origin shift", at(4, 3), WHOLE_PICTURE, 255, [](auto & f) { f.graphics()->offset_origin(5, -2); }, true },
      { "shift and clip", at(4, 3), WHOLE_PICTURE, 90, [](auto & f) { f.graphics()->offset_origin(-3, 4); f.graphics()->intersect_clip(::rectangle_type < double >{ 0, 0, 20, 20 }); }, true },
      { "nearest-neighbour interpolation", at(7, 5), WHOLE_PICTURE, 255, [](auto & f) { f.graphics()->set_interpolation_mode(::draw2d::e_interpolation_mode_nearest_neighbor); }, true },
      { "bicubic interpolation", at(7, 5), WHOLE_PICTURE, 255, [](auto & f) { f.graphics()->set_interpolation_mode(::draw2d::e_interpolation_mode_high_quality_bicubic); }, true },
      { "high-quality compositing", at(7, 5), WHOLE_PICTURE, 255, [](auto & f) { f.graphics()->set_compositing_quality(::draw2d::e_compositing_quality_high_quality); }, true },
      { "fractional offset", at(7.5, 5), WHOLE_PICTURE, 255, {}, false },
      { "half-pixel origin shift", at(7, 5), WHOLE_PICTURE, 255, [](auto & f) { transform(f, PICTURE_HALF_SHIFT); }, false },
      { "scaled target", at(7, 5, 50, 30), WHOLE_PICTURE, 255, {}, false },
      { "scaling transform", at(3, 2), WHOLE_PICTURE, 255, [](auto & f) { transform(f, PICTURE_SCALING); }, false },
      { "elliptic clip", at(7, 5), WHOLE_PICTURE, 255, [](auto & f) { clip_by_path(f, [](auto p) { p->add_ellipse({ 10, 8, 40, 30 }); }); }, false },
      { "copying alpha mode", at(7, 5), WHOLE_PICTURE, 255, [](auto & f) { f.graphics()->set_alpha_mode(::draw2d::e_alpha_mode_set); }, false },
   };
   for (const auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture(TARGET_WIDTH, TARGET_HEIGHT);
      ::draw2d_gdiplus_test::fixture fixtureReference(TARGET_WIDTH, TARGET_HEIGHT);
      auto ppicture = ::draw2d_gdiplus_test::banded_picture(fixture, PICTURE_WIDTH, PICTURE_HEIGHT);
      for (auto p : { &fixture, &fixtureReference })
      {
         ::draw2d_gdiplus_test::fill_striped_background(p->m_pimage);
         if (c.setup)
         {
            c.setup(*p);
         }
      }
      ::image::image_drawing imagedrawing;
      imagedrawing.m_rectangleTarget = c.target;
      imagedrawing.m_esource = ::image::e_source_pixels;
      imagedrawing.m_rectangleSource = c.source;
      imagedrawing.m_pimagesource = ppicture.get();
      imagedrawing.m_colorfilter.m_uOpacity = c.uOpacity;
      auto pgraphics = dynamic_cast < ::draw2d_gdiplus::graphics * >(fixture.graphics());
      ASSERT_NE(pgraphics, nullptr);
      std::vector < ::rectangle_type < int > > rectangleaDevice;
      ::point_type < int > pointSourceShift;
      EXPECT_EQ(pgraphics->unscaled_picture_place(imagedrawing, ppicture.get(), c.source, c.target, rectangleaDevice, pointSourceShift), c.bBlendedHere) << c.pszName;
      pgraphics->draw(imagedrawing);
      EXPECT_TRUE(::draw2d_gdiplus_test::draw_picture_with_gdiplus(fixtureReference, ppicture.get(), c.target, c.source, c.uOpacity)) << c.pszName;
      fixture.graphics()->sync();
      fixtureReference.graphics()->sync();
      std::string strWhere;
      const int iLargest = ::draw2d_gdiplus_test::largest_channel_difference(fixture.m_pimage, fixtureReference.m_pimage, strWhere);
      EXPECT_LE(iLargest, c.bBlendedHere ? ::draw2d_gdiplus_test::GDIPLUS_ROUNDING : 0) << c.pszName << ", at " << strWhere;
   }
}


// The same picture and target blended again where nothing is drawn: the written rectangles are
// exactly the picture's parts inside the target and each rectangle of the clip, and a device
// pixel's source follows the shift.
TEST(Draw2dGdiplusPictureBlend, ThePlaceIsThePartInsideTheTargetAndTheClip)
{
   struct case_t { const char * pszName; ::rectangle_type < double > target; std::function < void(::draw2d::graphics *) > setup; std::vector < ::rectangle_type < int > > device; ::point_type < int > source; };
   const case_t cases[] =
   {
      { "inside", at(7, 5), {}, { { 7, 5, 47, 35 } }, { 0, 0 } },
      { "negative offset", at(-9, -6), {}, { { 0, 0, 31, 24 } }, { 9, 6 } },
      { "past the edges", at(40, 30), {}, { { 40, 30, 64, 48 } }, { 0, 0 } },
      { "clipped", at(7, 5), [](auto p) { p->intersect_clip(::rectangle_type < double >{ 12, 9, 30, 22 }); }, { { 12, 9, 30, 22 } }, { 5, 4 } },
      { "shifted and clipped", at(4, 3), [](auto p) { p->offset_origin(-3, 4); p->intersect_clip(::rectangle_type < double >{ 0, 0, 20, 20 }); }, { { 1, 7, 17, 24 } }, { 0, 0 } },
      { "two clip rectangles", at(7, 5), [](auto p) { ::draw2d_gdiplus_test::clip_by_rectangles(p, { { 0, 0, 10, 10 }, { 40, 30, 64, 48 } }); }, { { 7, 5, 10, 10 }, { 40, 30, 47, 35 } }, { 0, 0 } },
      { "clip rectangles beside the picture", at(7, 5), [](auto p) { ::draw2d_gdiplus_test::clip_by_rectangles(p, { { 0, 0, 5, 5 }, { 50, 40, 60, 46 } }); }, {}, { 0, 0 } },
      { "outside", at(70, 5), {}, {}, { 0, 0 } },
   };
   for (const auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture(TARGET_WIDTH, TARGET_HEIGHT);
      auto ppicture = fixture.make < ::image::image >();
      ppicture->create({ PICTURE_WIDTH, PICTURE_HEIGHT });
      if (c.setup)
      {
         c.setup(fixture.graphics());
      }
      ::image::image_drawing imagedrawing;
      imagedrawing.m_rectangleTarget = c.target;
      imagedrawing.m_pimagesource = ppicture.get();
      auto pgraphics = dynamic_cast < ::draw2d_gdiplus::graphics * >(fixture.graphics());
      std::vector < ::rectangle_type < int > > rectangleaDevice{ { -1, -1, -1, -1 } };
      ::point_type < int > pointSourceShift{ -1000, -1000 };
      ASSERT_TRUE(pgraphics->unscaled_picture_place(imagedrawing, ppicture.get(), WHOLE_PICTURE, c.target, rectangleaDevice, pointSourceShift)) << c.pszName;
      ASSERT_EQ(rectangleaDevice.size(), c.device.size()) << c.pszName;
      for (size_t i = 0; i < c.device.size(); i++)
      {
         EXPECT_EQ(rectangleaDevice[i].left, c.device[i].left) << c.pszName << " " << i;
         EXPECT_EQ(rectangleaDevice[i].top, c.device[i].top) << c.pszName << " " << i;
         EXPECT_EQ(rectangleaDevice[i].right, c.device[i].right) << c.pszName << " " << i;
         EXPECT_EQ(rectangleaDevice[i].bottom, c.device[i].bottom) << c.pszName << " " << i;
      }
      if (!c.device.empty())
      {
         EXPECT_EQ(c.device.front().left + pointSourceShift.x, c.source.x) << c.pszName;
         EXPECT_EQ(c.device.front().top + pointSourceShift.y, c.source.y) << c.pszName;
      }
   }
}
