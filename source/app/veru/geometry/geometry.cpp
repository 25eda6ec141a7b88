#include "veru/geometry/geometry.h"


namespace geometry
{


   geometry::geometry() = default;


   geometry::~geometry() = default;


} // namespace geometry
