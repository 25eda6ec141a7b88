#pragma once


#include "veru/geometry/point_type.h"


// A straight segment between two end points.
template < typename COORDINATE >
struct line_type
{

   ::point_type < COORDINATE > p1;
   ::point_type < COORDINATE > p2;

   constexpr bool operator == (const line_type &) const = default;

};
