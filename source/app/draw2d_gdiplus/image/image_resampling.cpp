#include "draw2d_gdiplus/image/image.h"

#include <windows.h>


namespace draw2d_gdiplus
{


   bool image::scales_with_resampler()
   {

      return GetThreadPriority(GetCurrentThread()) == THREAD_PRIORITY_IDLE || !get_graphics_direct();

   }


} // namespace draw2d_gdiplus
