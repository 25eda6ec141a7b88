#include "veru/geometry/matrix.h"

#include <cmath>


namespace geometry2d
{


   matrix::matrix(const matrix & a, const matrix & b) :
      m11(a.m11 * b.m11 + a.m12 * b.m21 + a.m13 * b.m31),
      m12(a.m11 * b.m12 + a.m12 * b.m22 + a.m13 * b.m32),
      m13(a.m11 * b.m13 + a.m12 * b.m23 + a.m13 * b.m33),
      m21(a.m21 * b.m11 + a.m22 * b.m21 + a.m23 * b.m31),
      m22(a.m21 * b.m12 + a.m22 * b.m22 + a.m23 * b.m32),
      m23(a.m21 * b.m13 + a.m22 * b.m23 + a.m23 * b.m33),
      m31(a.m31 * b.m11 + a.m32 * b.m21 + a.m33 * b.m31),
      m32(a.m31 * b.m12 + a.m32 * b.m22 + a.m33 * b.m32),
      m33(a.m31 * b.m13 + a.m32 * b.m23 + a.m33 * b.m33)
   {

   }


   void matrix::assign_float_elements(const float * pfa)
   {

      m11 = pfa[0];
      m12 = pfa[1];
      m21 = pfa[2];
      m22 = pfa[3];
      m31 = pfa[4];
      m32 = pfa[5];

   }


   matrix matrix::translation(double tx, double ty)
   {

      matrix matrixTranslation;

      matrixTranslation.m31 = tx;
      matrixTranslation.m32 = ty;

      return matrixTranslation;

   }


   matrix matrix::rotation(double dRadians)
   {

      matrix matrixRotation;

      matrixRotation.m11 = std::cos(dRadians);
      matrixRotation.m12 = std::sin(dRadians);
      matrixRotation.m21 = -std::sin(dRadians);
      matrixRotation.m22 = std::cos(dRadians);

      return matrixRotation;

   }


   void matrix::transform(double & x, double & y) const
   {

      auto xSource = x;

      x = xSource * m11 + y * m21 + m31;
      y = xSource * m12 + y * m22 + m32;

   }


} // namespace geometry2d
