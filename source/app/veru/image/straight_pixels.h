#pragma once


#include <vector>


namespace image
{


   class image;


   // The image's pixels with the colours divided by alpha (straight), rows packed, in
   // blue, green, red, alpha order, or red, green, blue, alpha when bRedFirst.
   std::vector < unsigned int > straight_pixels(::image::image * pimage, bool bRedFirst);

   bool has_translucent_pixel(::image::image * pimage);


} // namespace image
