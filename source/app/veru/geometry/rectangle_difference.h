#pragma once


#include "veru/geometry/rectangle_type.h"

#include <vector>


// The common part of two rectangles; empty when they do not meet.
::rectangle_i32 rectangle_intersection(const ::rectangle_i32 & rectangleA, const ::rectangle_i32 & rectangleB);

// The parts of the rectangle that none of the cuts covers, as rectangles without overlaps.
std::vector < ::rectangle_i32 > rectangle_difference(const ::rectangle_i32 & rectangle, const std::vector < ::rectangle_i32 > & rectangleaCut);
