#pragma once


#include "veru/color/color.h"


namespace Halvern_VestrelPro
{


   // The rows of both right-panel lists: normal, under the mouse and current.
   inline ::color::color list_row_grey(unsigned char u) { return { u, u, u, 255 }; }


} // namespace Halvern_VestrelPro
