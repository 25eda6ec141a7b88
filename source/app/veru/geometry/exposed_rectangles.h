#pragma once


#include "veru/geometry/rectangle_type.h"

#include <vector>


// The strips a resize from the old to the new size uncovers, at the origin: the one right of
// the old width, then the one below the old height. Only the sizes count. Without the force
// flag nothing is exposed unless a side grew, and a shrunk side gives the strip between the
// two edges; with it the strips are taken as they come, so inverted ones drop out.
::std::vector < ::rectangle_i32 > get_exposed_rectangles(const ::rectangle_i32 & rectangleNew, const ::rectangle_i32 & rectangleOld, bool bForce);
