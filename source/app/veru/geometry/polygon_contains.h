#pragma once


#include "veru/geometry/point_type.h"


template < typename COORDINATE >
class polygon_type;


namespace geometry2d
{


   // Both tests decide by parity: a point that the outline encloses twice is outside.


   // Counts the edges that a ray from the point to the left crosses. A point on an edge is
   // not flipped by that edge; horizontal edges never count.
   bool polygon_crossing_contains(const ::polygon_type < double > & polygon, const ::point_type < double > & point);

   // Sums the angles under which the point sees each edge.
   bool polygon_angle_contains(const ::polygon_type < double > & polygon, const ::point_type < double > & point);


} // namespace geometry2d
