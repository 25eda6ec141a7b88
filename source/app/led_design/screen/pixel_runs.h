#pragma once


#include <vector>


namespace image { class image; }


// A rectangle of whole pixels in one opaque colour (0xAARRGGBB).
struct pixel_run
{
   int xLeft;
   int yTop;
   int xRight;
   int yBottom;
   unsigned int uPixel;
};


// The runs written a pixel row at a time across the runs of one band (consecutive runs that
// share their top and bottom), as the drawing back-end writes each such fill: run after run,
// each short row lands on a page of its own and the writes take several times as long.
// Clearing, every pixel no run covers is made clear on the way, as clearing the picture
// first would leave it. The picture is mapped.
void write_runs_row_by_row(::image::image * pimage, const std::vector < pixel_run > & runa, bool bClearing);
