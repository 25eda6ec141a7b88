#pragma once


namespace geometry2d
{


   // The 2D affine transform. A point is a row vector (x, y, 1) multiplied from the left, so
   // the translation is the third row and A x B applies A first, then B.
   class matrix
   {
   public:


      double m11 = 1.0, m12 = 0.0, m13 = 0.0;
      double m21 = 0.0, m22 = 1.0, m23 = 0.0;
      double m31 = 0.0, m32 = 0.0, m33 = 1.0;


      matrix() = default;
      matrix(const matrix & matrix) = default;
      // The product a x b.
      matrix(const matrix & a, const matrix & b);
      virtual ~matrix() = default;

      matrix & operator = (const matrix & matrix) = default;


      // The six elements in the drawing back-end's order: m11, m12, m21, m22, dx, dy.
      virtual void assign_float_elements(const float * pfa);


      static matrix translation(double tx, double ty);
      static matrix rotation(double dRadians);

      void transform(double & x, double & y) const;


   };


} // namespace geometry2d
