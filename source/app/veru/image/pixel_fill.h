#pragma once


namespace image_pixel
{


   // Writes the pixel iCount times from p on, sixteen bytes at a time: the Windows lane's
   // exceptions from any instruction keep the compiler from vectorising a plain store loop.
   void fill_pixels(unsigned int * p, long long iCount, unsigned int uPixel);

   // Copies the iCount source pixels whose alpha is not zero over the target's, four at a time
   // for the same reason; the target keeps its pixels where the source is clear.
   void copy_opaque_pixels(unsigned int * pTarget, const unsigned int * pSource, long long iCount);


} // namespace image_pixel
