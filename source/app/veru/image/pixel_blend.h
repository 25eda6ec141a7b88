#pragma once


namespace image_pixel
{


   // Premultiplied source-over of iCount pixels, each source pixel first scaled by
   // uOpacity / 255; where the scaled source is fully clear the target keeps its pixel.
   // Four pixels at a time: the Windows lane's exceptions from any instruction keep the
   // compiler from vectorising a plain loop.
   void blend_pixels(unsigned int * pTarget, const unsigned int * pSource, long long iCount, unsigned int uOpacity);


} // namespace image_pixel
