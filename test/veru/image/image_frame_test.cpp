#include "image_context_test_support.h"

#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_extension.h"
#include "veru/image/image_frame.h"

#include <gtest/gtest.h>


namespace
{


   // Two frames of 100 and 300 ms, each a 1 x 1 picture of its index plus one.
   ::pointer < ::image::image_frame_array > frame_two_frame_array(image_context_test::fixture & f)
   {
      auto pframea = ::pointer < ::image::image_frame_array >::adopt(new ::image::image_frame_array());
      const long long iaDelay[] = { 100, 300 };
      for (int i = 0; i < 2; i++)
      {
         auto pframe = ::pointer < ::image::image_frame >::adopt(new ::image::image_frame());
         pframe->m_timeDelay = { 0, iaDelay[i] * 1'000'000 };
         pframe->m_pimage = f.image_of(1, 1, (unsigned int) i + 1);
         pframea->m_framea.add(pframe);
         pframea->m_timeTotal = ::image::add_time(pframea->m_timeTotal, pframe->m_timeDelay);
      }
      return pframea;
   }


   // The frame shown when the animation started that many milliseconds ago.
   unsigned int frame_shown_after(::image::image_frame_array * pframea, long long iMilliseconds)
   {
      ::image::animation_state state;
      state.m_bStarted = true;
      long long iStart = ::veru::time::now_in_nanoseconds() - iMilliseconds * 1'000'000;
      state.m_timeStart = { iStart / 1'000'000'000, iStart % 1'000'000'000 };
      auto pimage = pframea->current_frame_image(state);
      EXPECT_EQ(*pimage->pixel_address(0, 0), (unsigned int) state.m_iFrame + 1);
      return (unsigned int) state.m_iFrame;
   }


} // namespace


TEST(ImageFrameArray, ElapsedTimeSelectsTheFrameAndCountsLoops)
{
   image_context_test::fixture f;
   auto pframea = frame_two_frame_array(f);
   EXPECT_EQ(frame_shown_after(pframea, 50), 0u);
   EXPECT_EQ(frame_shown_after(pframea, 150), 1u);
   EXPECT_EQ(frame_shown_after(pframea, 450), 0u);
   EXPECT_EQ(pframea->m_iLoopsCompleted, 1);
   pframea->m_iLoopLimit = 2;
   EXPECT_EQ(frame_shown_after(pframea, 850), 1u) << "after two loops the last frame stays";
   EXPECT_EQ(frame_shown_after(pframea, 1250), 1u);
}


TEST(ImageFrameArray, ThePlaybackRateScalesTheDelays)
{
   image_context_test::fixture f;
   auto pframea = frame_two_frame_array(f);
   auto powner = f.image_of(1, 1, 0);
   pframea->m_pimageOwner = powner;
   powner->get_extension()->m_dRate = 2.0;
   EXPECT_EQ(frame_shown_after(pframea, 75), 1u) << "75 ms at double speed is 150 ms in";
}


TEST(ImageFrameArray, ZeroOrOverlongTotalsStillShowAFrame)
{
   image_context_test::fixture f;
   auto pframea = frame_two_frame_array(f);
   pframea->m_timeTotal = {};
   EXPECT_EQ(frame_shown_after(pframea, 150), 0u) << "total 0: the first frame";
   pframea->m_timeTotal = { 10, 0 };
   EXPECT_EQ(frame_shown_after(pframea, 5000), 1u) << "past the delays: the last frame";
}


TEST(ImageFrame, DisposalKeepsOneToThreeAndZeroesTheRest)
{
   struct case_t { int iDisposal; int iStored; };
   const case_t cases[] = { { -1, 0 }, { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 0 }, { 7, 0 } };
   for (auto & c : cases)
   {
      ::image::image_frame frame;
      frame.set_disposal(c.iDisposal);
      EXPECT_EQ(frame.m_iDisposal, c.iStored) << c.iDisposal;
   }
}


TEST(ImageFrame, ComposeDrawsPartialFramesAtTheirPlaceAndDisposesAfterShowing)
{
   image_context_test::fixture f;
   struct case_t { int iDisposal; unsigned int uCornerFrame1; unsigned int uPartFrame1; unsigned int uPartAfter; };
   // Frame 0 covers the 4 x 4 screen in red; frame 1 is 2 x 2 blue at (2, 2).
   const case_t cases[] =
   {
      { 1, 0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u },
      { 0, 0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u },
      { 2, 0xFF0000FFu, 0xFFFF0000u, 0u },
      { 3, 0xFF0000FFu, 0xFFFF0000u, 0xFF0000FFu },
   };
   for (auto & c : cases)
   {
      auto pframea = ::pointer < ::image::image_frame_array >::adopt(new ::image::image_frame_array());
      pframea->m_size = { 4, 4 };
      auto pcanvas = f.m_pcontext->new_image();
      auto pframe0 = ::pointer < ::image::image_frame >::adopt(new ::image::image_frame());
      pframe0->m_rectangle = { 0, 0, 4, 4 };
      pframe0->set_disposal(1);
      pframe0->m_timeDelay = { 0, 100'000'000 };
      pframe0->compose(pcanvas, f.image_of(4, 4, 0xFF0000FFu), pframea);
      auto pframe1 = ::pointer < ::image::image_frame >::adopt(new ::image::image_frame());
      pframe1->m_rectangle = { 2, 2, 4, 4 };
      pframe1->m_iFrame = 1;
      pframe1->set_disposal(c.iDisposal);
      pframe1->m_timeDelay = { 0, 300'000'000 };
      pframe1->compose(pcanvas, f.image_of(2, 2, 0xFFFF0000u), pframea);
      EXPECT_EQ(*pframe0->m_pimage->pixel_address(3, 3), 0xFF0000FFu) << c.iDisposal;
      EXPECT_EQ(*pframe1->m_pimage->pixel_address(0, 0), c.uCornerFrame1) << "the rest of the screen stays: " << c.iDisposal;
      EXPECT_EQ(*pframe1->m_pimage->pixel_address(3, 3), c.uPartFrame1) << c.iDisposal;
      EXPECT_EQ(*pcanvas->pixel_address(3, 3), c.uPartAfter) << "the canvas for the next frame: " << c.iDisposal;
      EXPECT_EQ(pframea->m_timeTotal.m_iNanosecond, 400'000'000);
   }
}


TEST(ImageFrame, APartlyTransparentFrameBlendsOverTheCanvas)
{
   image_context_test::fixture f;
   auto pframea = ::pointer < ::image::image_frame_array >::adopt(new ::image::image_frame_array());
   pframea->m_size = { 2, 1 };
   auto pcanvas = f.m_pcontext->new_image();
   ::image::image_frame frame0;
   frame0.m_rectangle = { 0, 0, 2, 1 };
   frame0.set_disposal(1);
   frame0.compose(pcanvas, f.image_of(2, 1, 0xFF0000FFu), pframea);
   ::image::image_frame frame1;
   frame1.m_rectangle = { 0, 0, 1, 1 };
   frame1.m_iFrame = 1;
   frame1.set_disposal(1);
   frame1.compose(pcanvas, f.image_of(1, 1, 0x80800000u), pframea);
   EXPECT_EQ(*frame1.m_pimage->pixel_address(0, 0), 0xFF80007Fu) << "half red over blue";
   EXPECT_EQ(*frame1.m_pimage->pixel_address(1, 0), 0xFF0000FFu) << "beside the frame's rectangle the canvas stays";
}


TEST(ImageFrameArray, DrawingAnAnimationCopiesEveryFrameStretchedToTheTarget)
{
   image_context_test::fixture f;
   auto psource = f.image_of(1, 2, 0);
   auto pframeaSource = ::pointer < ::image::image_frame_array >::adopt(new ::image::image_frame_array());
   struct frame_t { ::rectangle_type < int > rectangle; long long iMilliseconds; int iDisposal; unsigned int uPixel; };
   const frame_t frames[] = { { { 0, 0, 1, 2 }, 100, 2, 0xFF0000FFu }, { { 0, 1, 1, 2 }, 300, 3, 0xFFFF0000u } };
   for (int i = 0; i < 2; i++)
   {
      auto pframe = ::pointer < ::image::image_frame >::adopt(new ::image::image_frame());
      pframe->m_rectangle = frames[i].rectangle;
      pframe->m_timeDelay = { 0, frames[i].iMilliseconds * 1'000'000 };
      pframe->m_iFrame = i;
      pframe->set_disposal(frames[i].iDisposal);
      pframe->m_uchFlagA = (unsigned char) (i + 5);
      pframe->m_pimage = f.image_of(1, 2, frames[i].uPixel);
      pframeaSource->m_framea.add(pframe);
   }
   *pframeaSource->m_framea[0]->m_pimage->pixel_address(0, 0) = 0xFF00FF00u;
   psource->get_extension()->m_pframea = pframeaSource;
   auto powner = f.image_of(4, 4, 0);
   ::image::image_drawing imagedrawing;
   imagedrawing.m_pimagesource = psource;
   imagedrawing.m_rectangleTarget = { 0.0, 0.0, 4.0, 4.0 };
   imagedrawing.m_bFrames = true;
   ASSERT_TRUE(powner->draw(imagedrawing));
   auto pframea = ::image::get_frame_array(powner);
   ASSERT_TRUE(pframea);
   ASSERT_EQ(pframea->m_framea.get_count(), 2);
   EXPECT_EQ(pframea->m_timeTotal.m_iNanosecond, 400'000'000);
   EXPECT_EQ(powner->m_size, (::size_type < int >{ 4, 4 }));
   for (int i = 0; i < 2; i++)
   {
      auto pframe = pframea->m_framea[i];
      auto rectangle = frames[i].rectangle;
      EXPECT_EQ(pframe->m_rectangle, (::rectangle_type < int >{ 4 * rectangle.left, 2 * rectangle.top, 4 * rectangle.right, 2 * rectangle.bottom })) << i;
      EXPECT_EQ(pframe->m_timeDelay.m_iNanosecond, frames[i].iMilliseconds * 1'000'000) << i;
      EXPECT_EQ(pframe->m_iFrame, i);
      EXPECT_EQ(pframe->m_iDisposal, frames[i].iDisposal);
      EXPECT_EQ(pframe->m_uchFlagA, i + 5);
      ASSERT_TRUE(pframe->m_pimage);
      EXPECT_EQ(pframe->m_pimage->m_size, (::size_type < int >{ 4, 4 })) << i;
      EXPECT_EQ(*pframe->m_pimage->pixel_address(0, 3), frames[i].uPixel) << i;
   }
   // Each source pixel covers four by two of the copy.
   auto pimage0 = pframea->m_framea[0]->m_pimage;
   EXPECT_EQ(*pimage0->pixel_address(0, 0), 0xFF00FF00u);
   EXPECT_EQ(*pimage0->pixel_address(3, 1), 0xFF00FF00u);
   EXPECT_EQ(*pimage0->pixel_address(0, 2), 0xFF0000FFu);
   EXPECT_EQ(*pimage0->pixel_address(3, 2), 0xFF0000FFu);
   // A frame whose picture was never made copies as transparent.
   pframeaSource->m_framea[1]->m_pimage = f.m_pcontext->new_image();
   ASSERT_TRUE(powner->draw(imagedrawing));
   pframea = ::image::get_frame_array(powner);
   ASSERT_EQ(pframea->m_framea.get_count(), 2);
   EXPECT_EQ(*pframea->m_framea[1]->m_pimage->pixel_address(3, 3), 0u);
}
