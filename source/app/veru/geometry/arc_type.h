#pragma once


#include "veru/geometry/rectangle_type.h"


// A piece of the ellipse inscribed in a rectangle, from a start angle sweeping by an angle
// (radians; positive turns clockwise on screen), with both of its end points.
template < typename COORDINATE >
struct arc_type
{

   ::rectangle_type < COORDINATE > rectangle;
   ::point_type < COORDINATE > pointBegin;
   ::point_type < COORDINATE > pointEnd;
   double dBeginAngle = 0.0;
   double dSweepAngle = 0.0;
   double dEndAngle = 0.0;
   // Kept for the shape's layout; nothing reads it.
   double dExtra = 0.0;

};
