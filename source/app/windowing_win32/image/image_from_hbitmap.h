#pragma once


#include "veru/object/pointer.h"


struct HBITMAP__;
struct tagDIBSECTION;
namespace image { class image; }


namespace windowing_win32
{


   // A new upright 32-bit image of the bitmap's pixels (no alpha processing), or null when the
   // handle is no bitmap or the system gives no pixels. The handle stays the caller's.
   ::pointer < ::image::image > image_from_hbitmap(::HBITMAP__ * hbitmap);

   // The same once GetObjectW has described the handle (all zero when it did not): a packed
   // 32-bit section is copied from its memory, anything else read through GetDIBits.
   ::pointer < ::image::image > image_from_described_hbitmap(::HBITMAP__ * hbitmap, const ::tagDIBSECTION & section);


} // namespace windowing_win32
