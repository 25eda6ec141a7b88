#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/geometry/polygon_type.h"


// Polygons held by reference, so that their holders see every change.
template < typename COORDINATE >
class poly_polygon_type :
   public ::pointer_array < ::polygon_type < COORDINATE > >
{
public:


   using base_pointer_array = ::pointer_array < ::polygon_type < COORDINATE > >;


   poly_polygon_type() = default;
   // Shared polygons are handed on one by one; a member-wise copy would copy the reference count.
   poly_polygon_type(const poly_polygon_type &) = delete;
   poly_polygon_type & operator = (const poly_polygon_type &) = delete;


};
