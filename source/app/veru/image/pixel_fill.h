#pragma once


namespace image_pixel
{


   // Writes the pixel iCount times from p on, sixteen bytes at a time: the Windows lane's
   // exceptions from any instruction keep the compiler from vectorising a plain store loop.
   void fill_pixels(unsigned int * p, long long iCount, unsigned int uPixel);


} // namespace image_pixel
