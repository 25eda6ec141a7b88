#include "veru/geometry/cubic_bezier.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   struct bezier_end_point { float x; float y; };


   std::vector < bezier_end_point > flatten_into_points(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float fTolerance)
   {

      std::vector < bezier_end_point > pointa;

      ::flatten_cubic_bezier(x1, y1, x2, y2, x3, y3, x4, y4, fTolerance, 0, [&](float x, float y) { pointa.push_back({ x, y }); });

      return pointa;

   }


} // namespace


TEST(CubicBezier, StraightCubicIsOneLine)
{

   auto pointa = flatten_into_points(0, 0, 10, 0, 20, 0, 30, 0, 0.25f);

   ASSERT_EQ(pointa.size(), 1u);
   EXPECT_FLOAT_EQ(pointa[0].x, 30.0f);
   EXPECT_FLOAT_EQ(pointa[0].y, 0.0f);

}


// At the depth limit a piece is taken as its chord: with tolerance 0 the curve is drawn in
// up to 2^13 pieces ending at its end point, not dropped.
TEST(CubicBezier, DepthLimitKeepsTheCurve)
{

   auto pointa = flatten_into_points(0, 0, 0, 100, 100, 100, 100, 0, 0.0f);

   ASSERT_GT(pointa.size(), 1000u);
   EXPECT_LE(pointa.size(), 8192u);
   EXPECT_FLOAT_EQ(pointa.back().x, 100.0f);
   EXPECT_FLOAT_EQ(pointa.back().y, 0.0f);

   int iHalfway = 0;

   for (auto & point : pointa)
   {
      iHalfway += point.x == 50.0f && point.y == 75.0f;
   }

   EXPECT_EQ(iHalfway, 1);

}


TEST(CubicBezier, CoarseToleranceGivesFewPiecesEndingAtTheEnd)
{

   auto pointa = flatten_into_points(0, 0, 0, 100, 100, 100, 100, 0, 1.0f);

   EXPECT_GT(pointa.size(), 4u);
   EXPECT_LT(pointa.size(), 64u);
   EXPECT_FLOAT_EQ(pointa.back().x, 100.0f);

}


TEST(CubicBezier, DistanceToSegmentClampsToItsEnds)
{

   struct segment_distance_case { float x; float y; float fExpected; };

   const segment_distance_case casea[] = { { 5, 3, 9 }, { -3, 4, 25 }, { 13, 4, 25 } };

   for (auto & c : casea)
   {

      EXPECT_FLOAT_EQ(::distance_squared_to_segment(c.x, c.y, 0.0f, 0.0f, 10.0f, 0.0f), c.fExpected) << c.x << ", " << c.y;

   }

   EXPECT_FLOAT_EQ(::distance_squared_to_segment(3.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f), 25.0f);

}
