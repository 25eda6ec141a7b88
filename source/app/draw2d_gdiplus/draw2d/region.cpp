#include "draw2d_gdiplus/draw2d/region.h"


namespace draw2d_gdiplus
{


   region::region() = default;


   region::~region() = default;


} // namespace draw2d_gdiplus
