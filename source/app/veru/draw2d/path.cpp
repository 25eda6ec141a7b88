#include "veru/draw2d/path.h"


namespace draw2d
{


   path::path() = default;


   path::~path() = default;


} // namespace draw2d
