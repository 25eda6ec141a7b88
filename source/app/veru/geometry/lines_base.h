#pragma once


#include "veru/collection/array.h"
#include "veru/geometry/point_type.h"


// An open poly-line through its points, in order.
template < typename COORDINATE >
class lines_base :
   public ::array < ::point_type < COORDINATE > >
{
public:


   using base_array = ::array < ::point_type < COORDINATE > >;


   lines_base() = default;
   // A copy is a new object: only the points travel, never the reference count.
   lines_base(const lines_base & lines) : ::subparticle(), ::particle(), base_array(lines) {}


   lines_base & operator = (const lines_base & lines) { base_array::operator = (lines); return *this; }


};
