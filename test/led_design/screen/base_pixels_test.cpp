#include "led_design/screen/base_pixels.h"
#include "veru/image/image.h"

#include <gtest/gtest.h>


namespace
{


   ::pointer < ::image::image > numbered_picture(int cx, int cy, unsigned int uFirst)
   {

      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

      if (!pimage->create({ cx, cy }))
      {

         return {};

      }

      pimage->map();

      for (int y = 0; y < cy; y++)
      {

         for (int x = 0; x < cx; x++)
         {

            *pimage->pixel_address(x, y) = uFirst + (unsigned int) (y * cx + x);

         }

      }

      return pimage;

   }


} // namespace


// The kept pixels come back exactly, and only for the key and the size they were kept with.
// The rows are wider than the slack the picture's memory keeps: a row past the last would
// land outside it.
TEST(BasePixels, KeptPixelsComeBackExactlyForTheirKeyAndSize)
{

   auto pimageKept = numbered_picture(1100, 2, 0xFF000001u);

   ASSERT_TRUE(pimageKept);

   ::base_pixels basepixels;

   EXPECT_FALSE(basepixels.holds("base", pimageKept));

   basepixels.keep("base", pimageKept);

   auto pimageRestored = numbered_picture(1100, 2, 0x80000000u);

   auto pimageOtherSize = numbered_picture(1100, 3, 0);

   ASSERT_TRUE(pimageRestored && pimageOtherSize);

   EXPECT_TRUE(basepixels.holds("base", pimageRestored));

   EXPECT_FALSE(basepixels.holds("other", pimageRestored));

   EXPECT_FALSE(basepixels.holds("base", pimageOtherSize));

   basepixels.restore(pimageRestored);

   int iDiffering = 0;

   for (int y = 0; y < 2; y++)
   {

      for (int x = 0; x < 1100; x++)
      {

         iDiffering += *pimageRestored->pixel_address(x, y) != *pimageKept->pixel_address(x, y) ? 1 : 0;

      }

   }

   EXPECT_EQ(iDiffering, 0);

}
