#include "veru/geometry/matrix.h"

#include <gtest/gtest.h>

#include <numbers>


namespace
{


   void expect_maps(const ::geometry2d::matrix & matrix, double x, double y, double xExpected, double yExpected)
   {

      matrix.transform(x, y);

      EXPECT_NEAR(xExpected, x, 1e-12);

      EXPECT_NEAR(yExpected, y, 1e-12);

   }


   void expect_same_matrix(const ::geometry2d::matrix & a, const ::geometry2d::matrix & b)
   {

      const double * pdaA = &a.m11;

      const double * pdaB = &b.m11;

      for (int i = 0; i < 9; i++)
      {

         EXPECT_DOUBLE_EQ(pdaA[i], pdaB[i]) << "element " << i;

      }

   }


} // namespace


TEST(Matrix, IdentityIsNeutralOnBothSides)
{

   ::geometry2d::matrix matrixM(::geometry2d::matrix::rotation(0.3), ::geometry2d::matrix::translation(4, -2));

   expect_same_matrix(matrixM, ::geometry2d::matrix(::geometry2d::matrix(), matrixM));

   expect_same_matrix(matrixM, ::geometry2d::matrix(matrixM, ::geometry2d::matrix()));

   EXPECT_EQ(0.0, matrixM.m13);

   EXPECT_EQ(0.0, matrixM.m23);

   EXPECT_EQ(1.0, matrixM.m33);

}


TEST(Matrix, TheLeftFactorActsFirst)
{

   auto matrixT = ::geometry2d::matrix::translation(10, 0);

   auto matrixR = ::geometry2d::matrix::rotation(std::numbers::pi / 2);

   expect_maps(::geometry2d::matrix(matrixT, matrixR), 1, 0, 0, 11);

   expect_maps(::geometry2d::matrix(matrixR, matrixT), 1, 0, 10, 1);

}


TEST(Matrix, FloatElementsComeInTheBackEndOrder)
{

   ::geometry2d::matrix matrix;

   const float fa[] = { 2, 0, 0, 2, 5, 6 };

   matrix.assign_float_elements(fa);

   expect_maps(matrix, 1, 1, 7, 8);

   EXPECT_EQ(1.0, matrix.m33);

}
