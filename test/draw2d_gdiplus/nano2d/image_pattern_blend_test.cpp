#include "../picture_blend_support.h"
#include "veru/draw2d/enum_mode.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   constexpr int PATTERN_TARGET_WIDTH = 64;
   constexpr int PATTERN_TARGET_HEIGHT = 48;


} // namespace


// The canvas's frame as the vector context fills it: moved by the context's translation by
// whole pixels, a picture pattern of the picture's size filling a rectangle path, partly past
// the target. Against GDI+ drawing the same picture at the moved place, clipped by that
// rectangle: within GDI+'s rounding.
TEST(Nano2dGdiplusImagePattern, AFrameFilledAtWholePixelsMatchesGdiplusDrawingIt)
{
   struct case_t { const char * pszName; float fTranslateX; float fTranslateY; float fAlpha; };
   const case_t cases[] =
   {
      { "moved up and right", 6.f, -4.f, 1.f },
      { "past the right and bottom edges, half opacity", 30.f, 20.f, 0.5f },
   };
   for (const auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture(PATTERN_TARGET_WIDTH, PATTERN_TARGET_HEIGHT);
      ::draw2d_gdiplus_test::fixture fixtureReference(PATTERN_TARGET_WIDTH, PATTERN_TARGET_HEIGHT);
      auto ppicture = ::draw2d_gdiplus_test::banded_picture(fixture, 40, 30);
      ::draw2d_gdiplus_test::fill_striped_background(fixture.m_pimage);
      ::draw2d_gdiplus_test::fill_striped_background(fixtureReference.m_pimage);
      auto pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      pcontext->set_graphics(fixture.graphics());
      pcontext->save();
      pcontext->translate(c.fTranslateX, c.fTranslateY);
      auto paint = pcontext->image_pattern_from_image(2, 3, 40, 30, 0.f, c.fAlpha, ppicture.get());
      pcontext->begin_path();
      pcontext->rect(2, 3, 40, 30);
      pcontext->fill_paint(paint);
      pcontext->fill();
      pcontext->restore();
      auto pgraphicsReference = fixtureReference.graphics();
      pgraphicsReference->offset_origin(c.fTranslateX, c.fTranslateY);
      pgraphicsReference->intersect_clip(::rectangle_type < double >{ 2, 3, 42, 33 });
      pgraphicsReference->set_compositing_quality(::draw2d::e_compositing_quality_high_quality);
      EXPECT_TRUE(::draw2d_gdiplus_test::draw_picture_with_gdiplus(fixtureReference, ppicture.get(), { 2, 3, 42, 33 }, { 0, 0, 40, 30 }, (unsigned char) (c.fAlpha * 255.f))) << c.pszName;
      fixture.graphics()->sync();
      pgraphicsReference->sync();
      std::string strWhere;
      EXPECT_LE(::draw2d_gdiplus_test::largest_channel_difference(fixture.m_pimage, fixtureReference.m_pimage, strWhere), ::draw2d_gdiplus_test::GDIPLUS_ROUNDING) << c.pszName << ", at " << strWhere;
   }
}
