#pragma once


#include <vector>


namespace image { class image; }


// One row's stretch of pixels of one opaque colour.
struct opaque_run
{
   int y;
   int xBegin;
   int xEnd;
   unsigned int uPixel;
};


// The picture's drawn (non-clear) pixels as runs. False, with no runs, when a drawn pixel
// is not opaque, or, with bInsideBorder, when one touches the picture's border (the shape
// may reach past the picture).
bool collect_opaque_runs(::image::image * pimage, std::vector < opaque_run > & runa, bool bInsideBorder);
