#include "../gdiplus_test_support.h"
#include "veru/draw2d/graphics.h"
#include "veru/user/interaction/redraw.h"

#include <gtest/gtest.h>


namespace
{


   void fill_all(::draw2d::graphics * pgraphics)
   {

      pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, 1000, 1000 }, ::color::color(0, 0, 0));

   }


} // namespace


TEST(RedrawClip, AFrameDrawsOnlyInsideItsRectanglesMovedByTheOrigin)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = fixture.graphics();

   auto predraw = ::pointer < ::user::redraw >::adopt(new ::user::redraw());

   predraw->m_pgraphics = pgraphics;

   predraw->m_rectanglea = { { 0, 0, 10, 10 }, { 20, 0, 30, 10 } };

   predraw->apply_clip({ 5, 7 });

   fill_all(pgraphics);

   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 200);
   EXPECT_EQ(fixture.alpha(5, 7), 255u);
   EXPECT_EQ(fixture.alpha(14, 16), 255u);
   EXPECT_EQ(fixture.alpha(20, 10), 0u);
   EXPECT_EQ(fixture.alpha(25, 7), 255u);
   EXPECT_EQ(fixture.alpha(34, 16), 255u);
   EXPECT_EQ(fixture.alpha(35, 16), 0u);
   EXPECT_EQ(fixture.alpha(4, 7), 0u);

}


TEST(RedrawClip, AnEmptyRecordLiftsAnEarlierClip)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = fixture.graphics();

   pgraphics->intersect_clip(::rectangle_type < double >{ 0, 0, 4, 4 });

   auto predraw = ::pointer < ::user::redraw >::adopt(new ::user::redraw());

   predraw->m_pgraphics = pgraphics;

   predraw->apply_clip({ 5, 7 });

   fill_all(pgraphics);

   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 64 * 32);

}


// A widget's clip to one of its frame's rectangles is given in device pixels under the
// widget's own translation, and reads back as a clip the frame's own pixel work can follow.
TEST(RedrawClip, ADeviceRectangleClipsWhateverTheTranslationAndReadsBack)
{

   ::draw2d_gdiplus_test::fixture fixture;

   auto pgraphics = fixture.graphics();

   pgraphics->offset_origin(5, 7);

   ASSERT_TRUE(pgraphics->clip_to_device_rectangle({ 10, 10, 20, 20 }));

   ::string strClip;

   EXPECT_NE(pgraphics->in_place_pixels(strClip), nullptr) << "the clip cannot be described";

   fill_all(pgraphics);

   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 100);
   EXPECT_EQ(fixture.alpha(10, 10), 255u);
   EXPECT_EQ(fixture.alpha(19, 19), 255u);
   EXPECT_EQ(fixture.alpha(20, 19), 0u);
   EXPECT_EQ(fixture.alpha(9, 10), 0u);

}
