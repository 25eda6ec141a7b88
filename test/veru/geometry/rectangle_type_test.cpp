#include "veru/geometry/rectangle_type.h"

#include <gtest/gtest.h>

#include <climits>


TEST(RectangleType, ASpanPastTheIntEndsStopsThereInsteadOfWrapping)
{

   struct case_t { ::rectangle_i32 rectangle; int iWidth; int iHeight; bool bEmpty; };

   const case_t cases[] =
   {
      { { 10, 20, 110, 70 }, 100, 50, false },
      { { INT_MIN, INT_MIN, INT_MAX, INT_MAX }, INT_MAX, INT_MAX, false },
      { { -1, -1, INT_MAX, INT_MAX }, INT_MAX, INT_MAX, false },
      { { 0, 0, INT_MAX, INT_MAX }, INT_MAX, INT_MAX, false },
      // Inverted across the whole range: as far below zero as an int goes.
      { { INT_MAX, INT_MAX, INT_MIN, INT_MIN }, INT_MIN, INT_MIN, true },
      { { INT_MAX, 0, -2, 0 }, INT_MIN, 0, true },
   };

   for (const auto & c : cases)
   {

      const auto & r = c.rectangle;

      EXPECT_EQ(c.iWidth, r.width()) << r.left << " " << r.right;
      EXPECT_EQ(c.iHeight, r.height()) << r.top << " " << r.bottom;
      EXPECT_EQ(c.bEmpty, r.is_empty()) << r.left << " " << r.top;
      EXPECT_EQ((::rectangle_i32 { 0, 0, c.iWidth, c.iHeight }), r.at_origin()) << r.left << " " << r.top;

   }

   // Wider coordinates keep their own ends; floating ones subtract plainly.
   EXPECT_EQ(LLONG_MAX, (::rectangle_type < long long > { LLONG_MIN, 0, LLONG_MAX, 1 }).width());
   EXPECT_DOUBLE_EQ(4.0e9, (::rectangle_type < double > { -2.0e9, 0.0, 2.0e9, 1.0 }).width());

}
