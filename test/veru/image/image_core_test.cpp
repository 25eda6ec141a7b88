#include "veru/image/image.h"

#include <gtest/gtest.h>


namespace
{


   ::pointer < ::image::image > numbered_image(int cx, int cy)
   {
      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());
      pimage->create({ cx, cy });
      for (int y = 0; y < cy; y++)
      {
         for (int x = 0; x < cx; x++)
         {
            *pimage->pixel_address(x, y) = (unsigned int) (y * 1000 + x + 1);
         }
      }
      return pimage;
   }


} // namespace


TEST(ImageCore, MappedCopyClipsAtBothImagesEdges)
{
   struct case_t { ::rectangle_type < int > target; ::point_type < int > source; int iCopiedWidth; int iCopiedHeight; ::point_type < int > firstTarget; ::point_type < int > firstSource; };
   const case_t cases[] =
   {
      { { 0, 0, 10, 10 }, { -2, -3 }, 8, 7, { 2, 3 }, { 0, 0 } },
      { { -4, 0, 6, 10 }, { 0, 0 }, 6, 10, { 0, 0 }, { 4, 0 } },
   };
   for (const auto & c : cases)
   {
      auto psource = numbered_image(10, 10);
      auto ptarget = ::pointer < ::image::image >::adopt(new ::image::image());
      ptarget->create({ 10, 10 });
      EXPECT_FALSE(ptarget->copy_from(c.target, psource, c.source)) << "not mapped";
      psource->map();
      ptarget->map();
      ASSERT_TRUE(ptarget->copy_from(c.target, psource, c.source));
      int iCopied = 0;
      for (int y = 0; y < 10; y++)
      {
         for (int x = 0; x < 10; x++)
         {
            iCopied += *ptarget->pixel_address(x, y) != 0;
         }
      }
      EXPECT_EQ(iCopied, c.iCopiedWidth * c.iCopiedHeight);
      EXPECT_EQ(*ptarget->pixel_address(c.firstTarget.x, c.firstTarget.y), *psource->pixel_address(c.firstSource.x, c.firstSource.y));
   }
}


TEST(ImageCore, OrientationOneAndNineLeaveTheImageAndTwoTwiceRestoresIt)
{
   auto pimage = numbered_image(3, 2);
   auto pixel = [&](int x, int y) { return *pimage->pixel_address(x, y); };
   pimage->apply_orientation(1);
   pimage->apply_orientation(9);
   EXPECT_EQ(pixel(0, 0), 1u);
   pimage->apply_orientation(2);
   EXPECT_EQ(pixel(0, 0), 3u);
   pimage->apply_orientation(2);
   EXPECT_EQ(pixel(0, 0), 1u);
   pimage->apply_orientation(6);
   ASSERT_EQ(pimage->m_size, (::size_type < int >{ 2, 3 }));
   EXPECT_EQ(pixel(0, 0), 1001u) << "a quarter turn clockwise puts the bottom-left corner on top";
   EXPECT_EQ(pixel(1, 0), 1u);
}


TEST(ImageCore, CreateKeepsTheSameSizeAndReleasesOnAnEmptyOne)
{
   auto pimage = numbered_image(4, 4);
   auto p = pimage->m_pimage32;
   pimage->create({ 4, 4 });
   EXPECT_EQ(pimage->m_pimage32, p);
   pimage->create({ 6, 2 }, 0, true);
   EXPECT_EQ(*pimage->pixel_address(3, 1), 1004u) << "preserved";
   EXPECT_EQ(*pimage->pixel_address(5, 1), 0u);
   EXPECT_EQ(pimage->m_iScan, 24);
   pimage->create({ 0, 100 });
   EXPECT_FALSE(pimage->is_ok());
   EXPECT_EQ(pimage->m_size, (::size_type < int >{ 0, 0 }));
}
