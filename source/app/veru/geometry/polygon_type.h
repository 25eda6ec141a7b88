#pragma once


#include "veru/collection/array.h"
#include "veru/geometry/point_type.h"


// The corners of a polygon, in order; the outline closes from the last back to the first.
template < typename COORDINATE >
class polygon_type :
   public ::array < ::point_type < COORDINATE > >
{
public:


   using base_array = ::array < ::point_type < COORDINATE > >;


   polygon_type() = default;
   // A copy is a new object: only the points travel, never the reference count.
   polygon_type(const polygon_type & polygon) : ::subparticle(), ::particle(), base_array(polygon) {}


   polygon_type & operator = (const polygon_type & polygon) { base_array::operator = (polygon); return *this; }


};
