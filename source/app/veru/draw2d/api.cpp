#include "veru/draw2d/api.h"


namespace draw2d
{


   api::api() = default;


   api::~api() = default;


} // namespace draw2d
