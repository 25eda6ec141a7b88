#include "veru/exception/exception.h"
#include "veru/exception/no_memory.h"
#include "veru/image/fastblur.h"
#include "veru/image/image.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>


namespace
{


   long long fastblur_test_status(::image::fastblur & fastblur, int cx, int cy, int iRadius)
   {

      try
      {

         fastblur.initialize(cx, cy, iRadius);

      }
      catch (const ::exception & exception)
      {

         return exception.m_estatus.as_i64();

      }

      return 0;

   }


} // namespace


TEST(FastblurSetup, TheDivisionTableAveragesAWindowOfTwoRPlusOne)
{

   ::image::fastblur fastblur;

   fastblur.initialize(40, 30, 1);

   ASSERT_EQ(fastblur.m_memoryDivision.size(), 768u);

   const auto pb = fastblur.m_memoryDivision.data();

   const std::vector < unsigned char > first(pb, pb + 7);

   EXPECT_EQ(first, (std::vector < unsigned char > { 0, 0, 0, 1, 1, 1, 2 }));

   EXPECT_EQ(pb[767], 255);

   EXPECT_EQ(pb[765], 255);

   EXPECT_EQ(pb[764], 254);

   EXPECT_EQ(fastblur.m_memoryBuffer.size(), 40u * 30u * 4u) << "one 32-bit element per pixel";

   EXPECT_EQ(fastblur.m_cx, 40);

   EXPECT_EQ(fastblur.m_cy, 30);

   fastblur.initialize(40, 30, 3);

   ASSERT_EQ(fastblur.m_memoryDivision.size(), 7u * 256u);

   EXPECT_EQ(fastblur.m_memoryDivision.data()[13], 1);

   EXPECT_EQ(fastblur.m_memoryDivision.data()[14], 2);

}


TEST(FastblurSetup, NonPositiveValuesThrowAndChangeNothing)
{

   ::image::fastblur fastblur;

   fastblur.initialize(8, 6, 2);

   struct case_t { int cx; int cy; int iRadius; };

   const case_t cases[] = { { 0, 6, 2 }, { 8, 0, 2 }, { 8, 6, 0 }, { -1, 6, 2 }, { 8, 6, -3 } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(fastblur_test_status(fastblur, c.cx, c.cy, c.iRadius), -2) << c.cx << " " << c.cy << " " << c.iRadius;

      EXPECT_EQ(fastblur.m_cx, 8);

      EXPECT_EQ(fastblur.m_iRadius, 2);

      EXPECT_EQ(fastblur.m_memoryDivision.size(), 5u * 256u);

   }

}


TEST(FastblurSetup, TheSameValuesAgainLeaveTableAndBufferUntouched)
{

   ::image::fastblur fastblur;

   fastblur.initialize(16, 9, 1);

   fastblur.m_memoryDivision.data()[0] = 77;

   fastblur.m_memoryBuffer.data()[5] = 99;

   const auto pbDivision = fastblur.m_memoryDivision.data();

   const auto pbBuffer = fastblur.m_memoryBuffer.data();

   fastblur.initialize(16, 9, 1);

   EXPECT_EQ(fastblur.m_memoryDivision.data(), pbDivision);

   EXPECT_EQ(fastblur.m_memoryBuffer.data(), pbBuffer);

   EXPECT_EQ(fastblur.m_memoryDivision.data()[0], 77);

   EXPECT_EQ(fastblur.m_memoryBuffer.data()[5], 99);

   fastblur.initialize(16, 10, 1);

   EXPECT_EQ(fastblur.m_memoryDivision.data()[0], 0) << "a new size builds the table again";

}


TEST(FastblurSetup, ASizeThatCannotBeAllocatedThrowsAndKeepsThePreviousSetUpWhole)
{

   ::image::fastblur fastblur;

   fastblur.initialize(8, 6, 2);

   struct case_t { int cx; int cy; const char * pszWhy; };

   const case_t cases[] =
   {
      { 1 << 30, 1 << 30, "a work buffer of 4 EiB is refused by the heap" },
      { INT_MAX, INT_MAX, "a byte count past 64 bits would wrap to a small block" },
   };

   for (const auto & c : cases)
   {

      for (int iAttempt = 0; iAttempt < 2; iAttempt++)
      {

         EXPECT_THROW(fastblur.initialize(c.cx, c.cy, 1), ::no_memory) << c.pszWhy << ", attempt " << iAttempt;

         EXPECT_EQ(fastblur.m_cx, 8) << c.pszWhy;

         EXPECT_EQ(fastblur.m_cy, 6) << c.pszWhy;

         EXPECT_EQ(fastblur.m_iRadius, 2) << c.pszWhy;

         ASSERT_EQ(fastblur.m_memoryDivision.size(), 5u * 256u) << c.pszWhy;

         EXPECT_EQ(fastblur.m_memoryDivision.data()[5], 1) << c.pszWhy;

         EXPECT_EQ(fastblur.m_memoryBuffer.size(), 8u * 6u * 4u) << c.pszWhy;

      }

   }

   fastblur.initialize(9, 6, 1);

   EXPECT_EQ(fastblur.m_memoryDivision.size(), 768u) << "a later set-up of a size that fits is made as usual";

   EXPECT_EQ(fastblur.m_memoryBuffer.size(), 9u * 6u * 4u);

}


TEST(FastblurSetup, TheLineCopyHoldsTheLongerSideOfTallAndWideImages)
{

   struct case_t { int cx; int cy; };

   const case_t cases[] = { { 2, 9 }, { 9, 2 } };

   for (const auto & c : cases)
   {

      ::image::fastblur fastblur;

      fastblur.initialize(c.cx, c.cy, 1);

      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

      pimage->create({ c.cx, c.cy });

      pimage->map();

      pimage->clear(0x40302010u);

      // Every line is read whole into the copy before it is averaged.
      fastblur.blur(pimage);

      pimage->map();

      for (int y = 0; y < c.cy; y++)
      {

         for (int x = 0; x < c.cx; x++)
         {

            ASSERT_EQ(*pimage->pixel_address(x, y), 0x40302010u) << c.cx << "x" << c.cy << " at " << x << ", " << y;

         }

      }

   }

}
