#pragma once


#include "veru/object/pointer.h"


struct HBITMAP__;
namespace image { class image; }


namespace windowing_win32
{


   // A new upright 32-bit image of the bitmap's pixels (no alpha processing), or null when the
   // handle is no bitmap or the system gives no pixels. The handle stays the caller's.
   ::pointer < ::image::image > image_from_hbitmap(::HBITMAP__ * hbitmap);


} // namespace windowing_win32
