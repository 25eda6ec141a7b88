#pragma once


#include "veru/collection/array.h"
#include "veru/geometry/point_type.h"


// Each coordinate is checked against both corners: a box that starts inverted (low at the
// largest value, high at the lowest) takes the first point as both corners.
template < typename COORDINATE >
void expand_bounding_box_by_point(::point_type < COORDINATE > & pointLow, ::point_type < COORDINATE > & pointHigh, const ::point_type < COORDINATE > & point)
{

   if (point.x < pointLow.x)
   {

      pointLow.x = point.x;

   }

   if (point.x > pointHigh.x)
   {

      pointHigh.x = point.x;

   }

   if (point.y < pointLow.y)
   {

      pointLow.y = point.y;

   }

   if (point.y > pointHigh.y)
   {

      pointHigh.y = point.y;

   }

}


template < typename COORDINATE >
void expand_bounding_box_by_points(::point_type < COORDINATE > & pointLow, ::point_type < COORDINATE > & pointHigh, const ::array < ::point_type < COORDINATE > > & pointa)
{

   for (auto & point : pointa)
   {

      ::expand_bounding_box_by_point(pointLow, pointHigh, point);

   }

}
