#include "nanoui_test_support.h"
#include "shape_recording_context.h"
#include "../nano2d/nano2d_test_support.h"
#include "veru/function/callable_function.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_pixel.h"
#include "veru/nanoui/color_wheel.h"

#include <gtest/gtest.h>

#include <cmath>


namespace
{


   struct wheel_fixture :
      public ::nanoui_test::fixture
   {

      ::pointer < ::nanoui::ColorWheel > m_pwheel;
      std::vector < ::color::hls > m_hlsaPicked;

      explicit wheel_fixture(const ::color::hls & hls = { 0.0, 0.5, 1.0 })
      {
         m_pwheel = ::pointer < ::nanoui::ColorWheel >::adopt(new ::nanoui::ColorWheel(m_pscreen.get(), hls));
         m_pwheel->m_size = { 100, 100 };
         m_pwheel->m_rectangle = { 0.f, 0.f, 100.f, 100.f };
         m_pwheel->m_callback = ::function_of < void(const ::color::hls &) >([this](const ::color::hls & hls) { m_hlsaPicked.push_back(hls); });
      }

      // A fresh press and its release.
      ::graphics::enum_wheel_region click(const ::point_type < int > & point)
      {
         m_pwheel->on_mouse_down(point);
         auto eregion = m_pwheel->m_eregionDrag;
         m_pwheel->on_mouse_up(point);
         return eregion;
      }

   };


   // Records where pictures are drawn.
   class image_recording_graphics :
      public ::nano2d_test::paint_recording_graphics
   {
   public:

      std::vector < ::rectangle_type < double > > m_rectangleaImage;

      void draw_image_raw(const ::image::image_drawing & imagedrawing) override
      {
         m_rectangleaImage.push_back(imagedrawing.m_rectangleTarget);
      }

   };


   struct raster_fixture :
      public ::nano2d_test::fixture
   {

      ::pointer < image_recording_graphics > m_pgraphicsImage = ::pointer < image_recording_graphics >::adopt(new image_recording_graphics());

      raster_fixture()
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();
         m_pgraphicsImage->initialize(m_psystem.get());
         m_pcontext->set_graphics(m_pgraphicsImage.get());
      }

   };


   unsigned char channel_of(::image::image * pimage, int x, int y, int iChannel)
   {
      auto prow = (unsigned char *) pimage->m_pimage32 + (long long) y * pimage->m_iScan;
      return prow[x * 4 + ::image_pixel::channel(pimage->m_uChannelMap, iChannel)];
   }


} // namespace


TEST(GraphicsColorWheel, GeometryOfTheWheelSizes)
{
   struct case_t { float m_fWidth; float m_fHeight; double m_dOuter; double m_dInner; int m_iHalf; int m_iLeft; };
   const case_t casea[] = { { 100.f, 100.f, 48.0, 36.0, 49, 0 }, { 101.f, 101.f, 48.48, 36.36, 50, 0 }, { 102.f, 102.f, 48.96, 36.72, 50, 0 }, { 400.f, 300.f, 144.0, 108.0, 149, 50 } };
   for (auto & c : casea)
   {
      ::graphics::wheel_geometry geometry({ 0.f, 0.f, c.m_fWidth, c.m_fHeight });
      EXPECT_NEAR(geometry.m_dOuterRadius, c.m_dOuter, 1e-9) << c.m_fWidth;
      EXPECT_NEAR(geometry.m_dInnerRadius, c.m_dInner, 1e-9) << c.m_fWidth;
      EXPECT_EQ(geometry.m_iHalf, c.m_iHalf) << c.m_fWidth;
      EXPECT_EQ(geometry.m_iLeft, c.m_iLeft) << c.m_fWidth;
   }
}


TEST(GraphicsColorWheel, ThePressPicksTheRegionByDistance)
{
   struct case_t { ::point_type < int > m_point; ::graphics::enum_wheel_region m_eregion; };
   // Centre (49, 49), r_in 36, r_out 48.
   const case_t casea[] =
   {
      { { 49, 49 }, ::graphics::e_wheel_region_triangle },
      { { 49 + 35, 49 }, ::graphics::e_wheel_region_triangle },
      { { 49 + 36, 49 }, ::graphics::e_wheel_region_ring },
      { { 49 + 48, 49 }, ::graphics::e_wheel_region_ring },
      { { 49, 49 + 48 }, ::graphics::e_wheel_region_ring },
      { { 49 + 49, 49 }, ::graphics::e_wheel_region_none },
      { { 2, 2 }, ::graphics::e_wheel_region_none },
      { { 120, 49 }, ::graphics::e_wheel_region_none },
   };
   for (auto & c : casea)
   {
      wheel_fixture fixture;
      EXPECT_EQ(fixture.click(c.m_point), c.m_eregion) << c.m_point.x << "," << c.m_point.y;
      if (c.m_eregion == ::graphics::e_wheel_region_none)
      {
         EXPECT_TRUE(fixture.m_hlsaPicked.empty());
         EXPECT_FALSE(fixture.m_pscreen->m_pwidgetCapture);
         EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dSaturation, 1.0);
      }
   }
}


TEST(GraphicsColorWheel, TheCentreIsTheTrianglesMiddleColour)
{
   wheel_fixture fixture;
   EXPECT_TRUE(fixture.m_pwheel->on_mouse_down({ 49, 49 }));
   EXPECT_EQ(fixture.m_pscreen->m_pwidgetCapture.get(), fixture.m_pwheel.get());
   EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dLightness, 0.5);
   EXPECT_NEAR(fixture.m_pwheel->m_hls.m_dSaturation, 1.0 / 3.0, 1e-12);
   EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dHue, 0.0);
   ASSERT_EQ(fixture.m_hlsaPicked.size(), 1u);
   EXPECT_TRUE(fixture.m_pwheel->on_mouse_up({ 49, 49 }));
   EXPECT_FALSE(fixture.m_pscreen->m_pwidgetCapture);
   EXPECT_FALSE(fixture.m_pwheel->on_mouse_up({ 49, 49 }));
}


TEST(GraphicsColorWheel, TheRingPicksTheHueCounterClockwise)
{
   struct case_t { ::point_type < int > m_point; double m_dHue; };
   const case_t casea[] = { { { 90, 49 }, 0.0 }, { { 49, 8 }, 0.25 }, { { 8, 49 }, 0.5 }, { { 49, 90 }, 0.75 } };
   for (auto & c : casea)
   {
      wheel_fixture fixture;
      fixture.click(c.m_point);
      EXPECT_NEAR(fixture.m_pwheel->m_hls.m_dHue, c.m_dHue, 1e-7) << c.m_point.x << "," << c.m_point.y;
      EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dLightness, 0.5);
   }
}


TEST(GraphicsColorWheel, AHuePickOnBlackOrWhiteStartsFromAMidColour)
{
   struct case_t { ::color::hls m_hls; double m_dLightness; double m_dSaturation; };
   const case_t casea[] = { { { 0.1, 0.0, 0.0 }, 0.5, 0.5 }, { { 0.1, 1.0, 0.0 }, 0.5, 0.5 }, { { 0.1, 1.0, 1.0 }, 0.5, 0.5 }, { { 0.1, 0.5, 0.0 }, 0.5, 0.0 }, { { 0.1, 0.2, 0.7 }, 0.2, 0.7 } };
   for (auto & c : casea)
   {
      wheel_fixture fixture(c.m_hls);
      fixture.click({ 8, 49 });
      EXPECT_NEAR(fixture.m_pwheel->m_hls.m_dHue, 0.5, 1e-7);
      EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dLightness, c.m_dLightness);
      EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dSaturation, c.m_dSaturation);
   }
}


TEST(GraphicsColorWheel, AHeldRegionKeepsPickingWhereverThePointerGoes)
{
   wheel_fixture fixture;
   fixture.m_pwheel->on_mouse_down({ 90, 49 });
   // A second press without a release, inside the inner circle (a fresh press there picks
   // in the triangle): the ring is still held.
   fixture.m_pwheel->on_mouse_down({ 49, 39 });
   EXPECT_EQ(fixture.m_pwheel->m_eregionDrag, ::graphics::e_wheel_region_ring);
   EXPECT_NEAR(fixture.m_pwheel->m_hls.m_dHue, 0.25, 1e-7);
   EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dLightness, 0.5);
   EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dSaturation, 1.0);
   EXPECT_FALSE(fixture.m_pwheel->on_mouse_down({ 101, 49 })) << "outside the rectangle, even with a region held";
   EXPECT_NEAR(fixture.m_pwheel->m_hls.m_dHue, 0.25, 1e-7);
   fixture.m_pwheel->on_mouse_up({ 0, 0 });
   // A ring drag into the middle keeps changing the hue, and only the hue.
   struct drag_case { ::point_type < int > m_point; double m_dHue; };
   const drag_case dragcasea[] = { { { 55, 49 }, 0.0 }, { { 40, 49 }, 0.5 }, { { 49, 58 }, 0.75 }, { { 49, 40 }, 0.25 } };
   fixture.m_pwheel->on_mouse_down({ 8, 49 });
   for (auto & c : dragcasea)
   {
      EXPECT_TRUE(fixture.m_pwheel->on_mouse_drag(c.m_point));
      EXPECT_EQ(fixture.m_pwheel->m_eregionDrag, ::graphics::e_wheel_region_ring) << c.m_point.x << "," << c.m_point.y;
      EXPECT_NEAR(fixture.m_pwheel->m_hls.m_dHue, c.m_dHue, 1e-7) << c.m_point.x << "," << c.m_point.y;
      EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dLightness, 0.5);
      EXPECT_DOUBLE_EQ(fixture.m_pwheel->m_hls.m_dSaturation, 1.0);
   }
   fixture.m_pwheel->on_mouse_up({ 0, 0 });
   // A triangle drag out across the ring only moves lightness and saturation.
   fixture.m_pwheel->on_mouse_down({ 49, 49 });
   EXPECT_TRUE(fixture.m_pwheel->mouse_motion_event({ 200, 49 }, {}, true, 0));
   EXPECT_EQ(fixture.m_pwheel->m_eregionDrag, ::graphics::e_wheel_region_triangle);
   EXPECT_NEAR(fixture.m_pwheel->m_hls.m_dHue, 0.25, 1e-7);
   EXPECT_EQ(fixture.m_hlsaPicked.size(), 9u);
}


TEST(NanouiColorWheel, TheWidgetTakesOnlyTheLeftButtonWhenEnabled)
{
   wheel_fixture fixture;
   ::nanoui_test::shape_recording_context context;
   EXPECT_EQ(fixture.m_pwheel->preferred_size(&context, true), (::size_type < int >{ 100, 100 }));
   EXPECT_FALSE(fixture.m_pwheel->mouse_button_event({ 49, 49 }, ::nanoui::e_mouse_button_right, true, false, 0));
   fixture.m_pwheel->m_bEnabled = false;
   EXPECT_FALSE(fixture.m_pwheel->mouse_button_event({ 49, 49 }, ::nanoui::e_mouse_button_left, true, false, 0));
   EXPECT_TRUE(fixture.m_hlsaPicked.empty());
   EXPECT_FALSE(fixture.m_pwheel->mouse_motion_event({ 49, 49 }, {}, true, 0));
}


TEST(NanouiColorWheel, APressThroughTheScreenPicksAndCaptures)
{
   wheel_fixture fixture;
   fixture.m_pwheel->m_point = { 100, 50 };
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 100 + 90, 50 + 49 }, 0, false);
   EXPECT_EQ(fixture.m_pscreen->m_pwidgetCapture.get(), fixture.m_pwheel.get());
   // Captured: motion far outside still reaches the wheel, in its own coordinates.
   fixture.m_phost->m_rectanglesRedraw.clear();
   fixture.m_pscreen->on_mouse_move({ 100 + 49, 0 }, true, 0);
   EXPECT_NEAR(fixture.m_pwheel->m_hls.m_dHue, 0.25, 1e-7);
   EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw, (std::vector < ::rectangle_type < int > >{ { 100, 50, 200, 150 } })) << "the pick redraws the wheel";
   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 0, 0 }, 0);
   EXPECT_FALSE(fixture.m_pscreen->m_pwidgetCapture);
}


TEST(NanouiColorWheel, DrawingPlacesTheTriangleAndTheMarker)
{
   wheel_fixture fixture({ 0.25, 0.0, 0.3 });
   ::nanoui_test::shape_recording_context context;
   fixture.m_pwheel->draw(&context);
   EXPECT_EQ(context.calls("translate"), (std::vector < std::string >{ "translate 49 49" }));
   EXPECT_EQ(context.calls("rotate").size(), 1u);
   EXPECT_NEAR(std::stof(context.calls("rotate")[0].substr(7)), -1.5708f, 1e-5);
   const std::vector < std::string > expectedCircles = { "circle 0 0 35.5", "circle 0 0 48.5", "circle -15 -25.9808 3" };
   EXPECT_EQ(context.calls("circle"), expectedCircles);
   EXPECT_EQ(context.calls("move_to"), (std::vector < std::string >{ "move_to 30 0" }));
   EXPECT_EQ(context.calls("line_to"), (std::vector < std::string >{ "line_to -15 25.9808", "line_to -15 -25.9808" }));
   // The line width follows the size between its two bounds.
   struct case_t { int m_iSide; const char * m_pszWidth; };
   for (auto c : { case_t{ 100, "stroke_width 1.5" }, case_t{ 300, "stroke_width 2.88" }, case_t{ 500, "stroke_width 4" } })
   {
      ::nanoui_test::shape_recording_context contextSized;
      fixture.m_pwheel->m_size = { c.m_iSide, c.m_iSide };
      fixture.m_pwheel->draw(&contextSized);
      EXPECT_EQ(contextSized.calls("stroke_width").front(), c.m_pszWidth) << c.m_iSide;
   }
}


TEST(NanouiColorWheel, TheRingRasterIsMadeOncePerSize)
{
   raster_fixture fixtureDrawing;
   wheel_fixture fixture;
   fixture.m_pwheel->m_point = { 10, 20 };
   fixture.m_pwheel->draw(fixtureDrawing.m_pcontext.get());
   ::pointer < ::image::image > pimage = fixture.m_pwheel->m_pimageRing;
   ASSERT_TRUE(pimage);
   EXPECT_EQ(pimage->m_size, (::size_type < int >{ 98, 98 }));
   // Unscaled, at the square's top-left.
   ASSERT_EQ(fixtureDrawing.m_pgraphicsImage->m_rectangleaImage.size(), 1u);
   EXPECT_EQ(fixtureDrawing.m_pgraphicsImage->m_rectangleaImage[0], (::rectangle_type < double >{ 10, 20, 108, 118 }));
   fixture.m_pwheel->m_hls = { 0.6, 0.3, 0.3 };
   fixture.m_pwheel->draw(fixtureDrawing.m_pcontext.get());
   EXPECT_EQ(fixture.m_pwheel->m_pimageRing.get(), pimage.get());
   fixture.m_pwheel->m_size = { 101, 101 };
   fixture.m_pwheel->draw(fixtureDrawing.m_pcontext.get());
   ::pointer < ::image::image > pimage101 = fixture.m_pwheel->m_pimageRing;
   EXPECT_NE(pimage101.get(), pimage.get());
   EXPECT_EQ(pimage101->m_size.cx, 100);
   fixture.m_pwheel->m_size = { 102, 102 };
   fixture.m_pwheel->draw(fixtureDrawing.m_pcontext.get());
   EXPECT_EQ(fixture.m_pwheel->m_pimageRing.get(), pimage101.get());
}


TEST(NanouiColorWheel, TheRingRasterFadesAtBothEdges)
{
   raster_fixture fixtureDrawing;
   wheel_fixture fixture;
   fixture.m_pwheel->draw(fixtureDrawing.m_pcontext.get());
   auto pimage = fixture.m_pwheel->m_pimageRing.get();
   pimage->map();
   // Centre 49: r_out 48 is opaque, r_in 36 too (fade-in complete), 35 is already clear.
   struct case_t { int m_iX; int m_iY; int m_iRed; int m_iGreen; int m_iBlue; int m_iAlpha; };
   const case_t casea[] = { { 97, 49, 255, 0, 0, 255 }, { 85, 49, 255, 0, 0, 255 }, { 84, 49, 0, 0, 0, 0 }, { 49, 9, 127, 255, 0, 255 }, { 49, 49, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0 } };
   for (auto & c : casea)
   {
      EXPECT_EQ(channel_of(pimage, c.m_iX, c.m_iY, 0), c.m_iRed) << c.m_iX << "," << c.m_iY;
      EXPECT_EQ(channel_of(pimage, c.m_iX, c.m_iY, 1), c.m_iGreen) << c.m_iX << "," << c.m_iY;
      EXPECT_EQ(channel_of(pimage, c.m_iX, c.m_iY, 2), c.m_iBlue) << c.m_iX << "," << c.m_iY;
      EXPECT_EQ(channel_of(pimage, c.m_iX, c.m_iY, 3), c.m_iAlpha) << c.m_iX << "," << c.m_iY;
   }
}
