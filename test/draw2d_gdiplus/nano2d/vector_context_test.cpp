#include "../gdiplus_test_support.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"

#include <gtest/gtest.h>


namespace
{


   ::pointer < ::nano2d::draw2d_context > vector_context_over(::draw2d::graphics * pgraphics)
   {
      auto pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      pcontext->set_graphics(pgraphics);
      return pcontext;
   }


} // namespace


TEST(Nano2dGdiplus, RoundedRectangleFillsItsInsideAndLeavesTheCorners)
{
   ::draw2d_gdiplus_test::fixture fixture(64, 32);
   auto pcontext = vector_context_over(fixture.graphics());
   pcontext->begin_path();
   pcontext->rounded_rect(8, 4, 40, 20, 8);
   pcontext->fill_color(::nano2d::argb(0xFFC81E0A));
   pcontext->fill();
   EXPECT_EQ(fixture.pixel(28, 14), 0xFFC81E0Au) << "opaque fill inside (B, G, R, A premultiplied)";
   EXPECT_EQ(fixture.alpha(8, 4), 0u) << "the rounded corner stays clear";
   EXPECT_EQ(fixture.alpha(60, 14), 0u);
}


TEST(Nano2dGdiplus, LinearGradientPaintRunsFromTheFirstColourToTheSecond)
{
   ::draw2d_gdiplus_test::fixture fixture(64, 16);
   auto pcontext = vector_context_over(fixture.graphics());
   auto paint = pcontext->linear_gradient(0, 0, 64, 0, ::nano2d::argb(0xFFFF0000), ::nano2d::argb(0xFF0000FF));
   pcontext->begin_path();
   pcontext->rect(0, 0, 64, 16);
   pcontext->fill_paint(paint);
   pcontext->fill();
   auto uLeft = fixture.pixel(1, 8);
   auto uRight = fixture.pixel(62, 8);
   EXPECT_GT((uLeft >> 16) & 0xFF, 230u) << "red at the start";
   EXPECT_LT(uLeft & 0xFF, 25u);
   EXPECT_GT(uRight & 0xFF, 230u) << "blue at the end";
   EXPECT_LT((uRight >> 16) & 0xFF, 25u);
}


TEST(Nano2dGdiplus, ScissorClipsWhatIsFilled)
{
   ::draw2d_gdiplus_test::fixture fixture(64, 32);
   auto pcontext = vector_context_over(fixture.graphics());
   pcontext->scissor(0, 0, 32, 32);
   pcontext->begin_path();
   pcontext->rect(0, 0, 64, 32);
   pcontext->fill_color(::nano2d::argb(0xFF00FF00));
   pcontext->fill();
   EXPECT_EQ(fixture.lit_pixels(0, 0, 32, 32), 32 * 32);
   EXPECT_EQ(fixture.lit_pixels(32, 0, 64, 32), 0);
   pcontext->reset_scissor();
}


TEST(Nano2dGdiplus, SaveTranslateRestoreReturnsTheTransform)
{
   ::draw2d_gdiplus_test::fixture fixture(64, 32);
   auto pcontext = vector_context_over(fixture.graphics());
   pcontext->fill_color(::nano2d::argb(0xFFFFFFFF));
   pcontext->save();
   pcontext->translate(32, 0);
   pcontext->begin_path();
   pcontext->rect(0, 0, 8, 8);
   pcontext->fill();
   pcontext->restore();
   pcontext->begin_path();
   pcontext->rect(0, 0, 8, 8);
   pcontext->fill();
   EXPECT_EQ(fixture.lit_pixels(32, 0, 40, 8), 64);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 8, 8), 64);
   EXPECT_EQ(fixture.lit_pixels(8, 0, 32, 32), 0);
}
