#pragma once


#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


namespace nano2d
{
   class context;
}


// The largest size up to iSize at which each text, in the face, is at most iWidth wide and
// iHeight high; at least 1 (iSize itself with no text). Texts grow with their size in proportion, so one measure at
// the size asked tells the size that fits: a text far larger than where it is drawn shows
// no more of itself and costs its whole area to rasterise.
int fitting_font_size(::nano2d::context * pcontext, const ::scoped_string & scopedstrFace, int iSize, const ::string_array & stra, int iWidth, int iHeight);
