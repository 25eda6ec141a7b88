#pragma once


#include "veru/geometry/segment_distance.h"


// Deepest subdivision of a cubic: 2^13 pieces at most.
constexpr int g_iCubicBezierMaximumLevel = 12;


// Flattens the cubic (x1, y1) .. (x4, y4) into straight pieces, each handed to the line_to
// callable as its end point, until a piece's midpoint lies within the tolerance of its
// chord. At the depth limit the piece's chord is taken as it is, so that a curve never
// vanishes, however small the tolerance.
template < typename LINE_TO >
void flatten_cubic_bezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float fTolerance, int iLevel, LINE_TO && lineto)
{

   if (iLevel > g_iCubicBezierMaximumLevel)
   {

      lineto(x4, y4);

      return;

   }

   float x12 = (x1 + x2) * 0.5f;
   float y12 = (y1 + y2) * 0.5f;
   float x23 = (x2 + x3) * 0.5f;
   float y23 = (y2 + y3) * 0.5f;
   float x34 = (x3 + x4) * 0.5f;
   float y34 = (y3 + y4) * 0.5f;
   float x123 = (x12 + x23) * 0.5f;
   float y123 = (y12 + y23) * 0.5f;
   float x234 = (x23 + x34) * 0.5f;
   float y234 = (y23 + y34) * 0.5f;
   float x1234 = (x123 + x234) * 0.5f;
   float y1234 = (y123 + y234) * 0.5f;

   if (::distance_squared_to_segment(x1234, y1234, x1, y1, x4, y4) <= fTolerance * fTolerance)
   {

      lineto(x4, y4);

      return;

   }

   ::flatten_cubic_bezier(x1, y1, x12, y12, x123, y123, x1234, y1234, fTolerance, iLevel + 1, lineto);

   ::flatten_cubic_bezier(x1234, y1234, x234, y234, x34, y34, x4, y4, fTolerance, iLevel + 1, lineto);

}
