// The centre marks' runs taken from a picture and the picture cleared of them again.
#ifdef _WIN32


#include "../frame_build_support.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/screen/centre_marks_stamp.h"
#include "veru/image/image.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   constexpr unsigned int MARK_YELLOW = 0xFFFAFA00u;
   constexpr unsigned int MARK_RED = 0xFFFF0000u;


   struct mark_pixel
   {
      int x;
      int y;
      unsigned int u;
   };


   ::pointer < ::image::image > mark_picture(::frame_build_test::fixture & fixture, const std::vector < mark_pixel > & pixels)
   {
      auto pimage = picture_codec::create_image(fixture.m_pglobal, { 11, 5 });
      pimage->map();
      pimage->clear(0);
      for (auto & pixel : pixels)
      {
         *pimage->pixel_address(pixel.x, pixel.y) = pixel.u;
      }
      return pimage;
   }


   bool mark_picture_clear(::image::image * pimage)
   {
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         for (int x = 0; x < pimage->m_size.cx; x++)
         {
            if (*pimage->pixel_address(x, y) != 0)
            {
               return false;
            }
         }
      }
      return true;
   }


} // namespace


// Runs of every length at every place in a row, up to its last pixel, and one lone pixel
// among four clear ones: each is found, and the picture is left as clear as before them.
TEST(CentreMarksStamp, CapturedOpaqueMarksAreFoundWhereverTheyLieAndErasedToAClearPicture)
{
   ::frame_build_test::fixture fixture;
   auto pimage = mark_picture(fixture, { { 0, 0, MARK_YELLOW }, { 3, 1, MARK_YELLOW }, { 4, 1, MARK_YELLOW }, { 5, 1, MARK_RED },
      { 10, 1, MARK_YELLOW }, { 7, 2, MARK_RED }, { 1, 4, MARK_YELLOW }, { 2, 4, MARK_YELLOW }, { 3, 4, MARK_YELLOW }, { 4, 4, MARK_YELLOW },
      { 5, 4, MARK_YELLOW }, { 6, 4, MARK_YELLOW }, { 7, 4, MARK_YELLOW }, { 8, 4, MARK_YELLOW }, { 9, 4, MARK_YELLOW }, { 10, 4, MARK_YELLOW } });
   auto pstamp = ::pointer < ::centre_marks_stamp >::adopt(new ::centre_marks_stamp());
   auto & stamp = *pstamp;
   stamp.capture({ 11, 5, 1, 2, MARK_YELLOW }, pimage);
   ASSERT_TRUE(stamp.m_bWholePixels);
   const std::vector < std::vector < int > > runsExpected = { { 0, 0, 1 }, { 1, 3, 5 }, { 1, 5, 6 }, { 1, 10, 11 }, { 2, 7, 8 }, { 4, 1, 11 } };
   std::vector < std::vector < int > > runs;
   for (auto & run : stamp.m_runa)
   {
      runs.push_back({ run.y, run.xBegin, run.xEnd });
   }
   EXPECT_EQ(runs, runsExpected);
   stamp.erase(pimage);
   EXPECT_TRUE(mark_picture_clear(pimage));
}


// A translucent pixel among the marks keeps no runs: the whole picture is cleared.
TEST(CentreMarksStamp, MarksWithATranslucentPixelAreErasedByClearingThePicture)
{
   ::frame_build_test::fixture fixture;
   auto pimage = mark_picture(fixture, { { 2, 1, MARK_YELLOW }, { 3, 1, 0x80404000u }, { 9, 3, MARK_RED } });
   auto pstamp = ::pointer < ::centre_marks_stamp >::adopt(new ::centre_marks_stamp());
   auto & stamp = *pstamp;
   stamp.capture({ 11, 5, 1, 2, MARK_YELLOW }, pimage);
   EXPECT_FALSE(stamp.m_bWholePixels);
   stamp.erase(pimage);
   EXPECT_TRUE(mark_picture_clear(pimage));
}


#endif
