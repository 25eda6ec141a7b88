#pragma once


#include "veru/geometry/rectangle_type.h"


namespace draw2d
{


   // The rectangle moved inside the outer one: only one horizontal bit (left, right or the
   // centre) and one vertical bit move it; any other combination leaves that axis as it is.
   ::rectangle_type < double > align_rectangle(const ::rectangle_type < double > & rectangle, const ::rectangle_type < double > & rectangleOuter, int iAlign);


} // namespace draw2d
