#include "../gdiplus_test_support.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"
#include "veru/nanoui/screen.h"
#include "veru/user/interaction/interaction.h"

#include <gtest/gtest.h>


namespace
{


   struct screen_background_case
   {
      const char * m_pszName;
      float m_fTranslateX;
      float m_fTranslateY;
      bool m_bScissor;
      int m_iLeft;
      int m_iTop;
      int m_iRight;
      int m_iBottom;
   };


} // namespace


TEST(NanouiScreenGdiplus, TheBackgroundFillsTheScreenUnderTheTransformAndScissorAndKeepsThePath)
{
   const screen_background_case casea[] =
   {
      { "plain", 0.f, 0.f, false, 0, 0, 32, 16 },
      { "translated", 8.f, 4.f, false, 8, 4, 40, 20 },
      { "translated and clipped", 8.f, 4.f, true, 8, 4, 24, 12 },
   };
   for (const auto & c : casea)
   {
      SCOPED_TRACE(c.m_pszName);
      ::draw2d_gdiplus_test::fixture fixture(64, 32);
      auto phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      auto pscreen = ::pointer < ::nanoui::Screen >::adopt(new ::nanoui::Screen(phost.get(), { 32, 16 }));
      pscreen->m_point = { 0, 0 };
      pscreen->m_size = { 32, 16 };
      auto pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      pcontext->set_graphics(fixture.graphics());
      pcontext->translate(c.m_fTranslateX, c.m_fTranslateY);
      if (c.m_bScissor)
      {
         pcontext->scissor(0, 0, 16, 8);
      }
      pscreen->draw_background(pcontext.get());
      const int iArea = (c.m_iRight - c.m_iLeft) * (c.m_iBottom - c.m_iTop);
      EXPECT_EQ(fixture.lit_pixels(c.m_iLeft, c.m_iTop, c.m_iRight, c.m_iBottom), iArea);
      EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), iArea) << "nothing outside";
      EXPECT_EQ(fixture.pixel(c.m_iLeft, c.m_iTop), 0xFF514C4Cu);
      EXPECT_EQ(fixture.pixel(c.m_iRight - 1, c.m_iBottom - 1), 0xFF514C4Cu);
      // The screen's rectangle stays the current path with the background colour.
      pcontext->fill_color(::nano2d::argb(0xFF00FF00));
      pcontext->fill();
      EXPECT_EQ(fixture.pixel(c.m_iRight - 1, c.m_iBottom - 1), 0xFF00FF00u);
      EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), iArea);
      pcontext->reset_scissor();
      pscreen->dispose();
   }
}
