#include "../gdiplus_test_support.h"
#include "../../veru/nanoui/nanoui_test_support.h"
#include "veru/color/color_conversion.h"
#include "veru/nanoui/color_wheel.h"

#include <gtest/gtest.h>

#include <cstdlib>


TEST(GraphicsColorWheelGdiplus, TheRingShowsTheColourAPressThereWouldPick)
{
   ::draw2d_gdiplus_test::fixture fixture(100, 100);
   ::nanoui_test::fixture fixtureScreen;
   auto pwheel = ::pointer < ::nanoui::ColorWheel >::adopt(new ::nanoui::ColorWheel(fixtureScreen.m_pscreen.get(), { 0.0, 0.5, 1.0 }));
   pwheel->m_rectangle = { 0.f, 0.f, 100.f, 100.f };
   pwheel->draw_wheel_on_graphics(fixture.graphics());
   // Centre (49, 49); the ring lies between 36 and 48, its middle at 42.
   const ::point_type < int > pointa[] = { { 91, 49 }, { 49, 7 }, { 7, 49 }, { 49, 91 }, { 79, 19 }, { 19, 79 }, { 19, 19 }, { 79, 79 } };
   for (auto & point : pointa)
   {
      const auto uPixel = fixture.pixel(point.x, point.y);
      ASSERT_EQ(uPixel >> 24, 255u) << point.x << "," << point.y;
      pwheel->on_mouse_down(point);
      pwheel->on_mouse_up(point);
      ::color::color color;
      ::color::from_hls(color, pwheel->m_hls.m_dHue, pwheel->m_hls.m_dLightness, pwheel->m_hls.m_dSaturation);
      EXPECT_LE(std::abs((int) ((uPixel >> 16) & 0xFF) - (int) color.m_uchRed), 12) << point.x << "," << point.y;
      EXPECT_LE(std::abs((int) ((uPixel >> 8) & 0xFF) - (int) color.m_uchGreen), 12) << point.x << "," << point.y;
      EXPECT_LE(std::abs((int) (uPixel & 0xFF) - (int) color.m_uchBlue), 12) << point.x << "," << point.y;
   }
   EXPECT_EQ(fixture.alpha(49, 49), 255u) << "the triangle covers the centre";
   EXPECT_EQ(fixture.alpha(1, 1), 0u) << "outside the ring stays clear";
   EXPECT_EQ(fixture.alpha(49, 16), 0u) << "between the triangle and the ring";
}
