#include "veru/function/pixel_rows.h"

#include <gtest/gtest.h>


namespace
{


   // 4 pixels per row (16-byte stride), 4 rows; source pixels number row * 16 + column.
   struct images
   {

      unsigned int m_uaSource[16];
      unsigned int m_uaDestination[16];


      images()
      {

         for (unsigned int u = 0; u < 16; u++)
         {

            m_uaSource[u] = (u / 4) * 16 + u % 4 + 1;

            m_uaDestination[u] = 0xDEADBEEF;

         }

      }


   };


} // namespace


TEST(CopyPixelRows, BlockAsWideAsBothStridesIsCopiedWhole)
{

   images images;

   ::copy_pixel_rows(images.m_uaDestination, 4, 2, 16, images.m_uaSource, 16);

   for (int i = 0; i < 16; i++)
   {

      EXPECT_EQ(images.m_uaDestination[i], i < 8 ? images.m_uaSource[i] : 0xDEADBEEF) << "pixel " << i;

   }

}


TEST(CopyPixelRows, NarrowBlockCopiesEachRowAndLeavesTheRest)
{

   images images;

   ::copy_pixel_rows(images.m_uaDestination, 2, 4, 16, images.m_uaSource, 16);

   for (int i = 0; i < 16; i++)
   {

      EXPECT_EQ(images.m_uaDestination[i], i % 4 < 2 ? images.m_uaSource[i] : 0xDEADBEEF) << "pixel " << i;

   }

}


TEST(CopyPixelRows, SourceStrideZeroMeansPackedRows)
{

   images images;

   ::copy_pixel_rows(images.m_uaDestination, 3, 2, 16, images.m_uaSource, 0);

   // Source rows are read 12 bytes (3 pixels) apart.
   const unsigned int uaExpected[8] = { 1, 2, 3, 0xDEADBEEF, 4, 17, 18, 0xDEADBEEF };

   for (int i = 0; i < 8; i++)
   {

      EXPECT_EQ(images.m_uaDestination[i], uaExpected[i]) << "pixel " << i;

   }

}


TEST(CopyPixelRows, BottomUpPutsTheFirstSourceRowLast)
{

   // A top-down copy over a negative destination stride, from the last row, walks the same way.
   for (bool bNegativeStride : { false, true })
   {

      images images;

      if (bNegativeStride)
      {

         ::copy_pixel_rows(images.m_uaDestination + 8, 4, 3, -16, images.m_uaSource, 16);

      }
      else
      {

         ::copy_pixel_rows_bottom_up(images.m_uaDestination, 4, 3, 16, images.m_uaSource, 16);

      }

      for (int iRow = 0; iRow < 3; iRow++)
      {

         for (int iColumn = 0; iColumn < 4; iColumn++)
         {

            EXPECT_EQ(images.m_uaDestination[iRow * 4 + iColumn], images.m_uaSource[(2 - iRow) * 4 + iColumn]) << "negative stride " << bNegativeStride << ", row " << iRow << " column " << iColumn;

         }

      }

      for (int i = 12; i < 16; i++)
      {

         EXPECT_EQ(images.m_uaDestination[i], 0xDEADBEEF) << "negative stride " << bNegativeStride << ", pixel " << i;

      }

   }

}


TEST(CopyPixelRows, EmptyBlocksAndNullPixelsCopyNothing)
{

   struct case_t { const char * pszCase; int iWidth; int iHeight; bool bNullSource; };

   const case_t cases[] =
   {
      { "height 0", 4, 0, false },
      { "width 0", 0, 4, false },
      { "negative width and height", -1, -1, false },
      { "null source", 4, 2, true },
   };

   for (const auto & c : cases)
   {

      images images;

      const unsigned int * pSource = c.bNullSource ? nullptr : images.m_uaSource;

      ::copy_pixel_rows(images.m_uaDestination, c.iWidth, c.iHeight, c.iWidth * 4, pSource, c.iWidth * 4);

      ::copy_pixel_rows_bottom_up(images.m_uaDestination, c.iWidth, c.iHeight, 16, pSource, 16);

      for (int i = 0; i < 16; i++)
      {

         EXPECT_EQ(images.m_uaDestination[i], 0xDEADBEEF) << c.pszCase << ", pixel " << i;

      }

   }

}
