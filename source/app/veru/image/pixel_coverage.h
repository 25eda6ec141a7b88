#pragma once


namespace image_pixel
{


   // An opaque colour (0xAARRGGBB) laid over pixels by a coverage byte per pixel, as GDI+
   // blends it over opaque pixels: (colour × coverage + below × (255 − coverage)) / 255 per
   // byte. Four pixels at a time: the Windows lane's exceptions from any instruction keep the
   // compiler from vectorising the plain loops.


   // True when every pixel the coverage reaches (a byte other than zero) is opaque.
   bool covered_pixels_opaque(const unsigned int * p, const unsigned char * puchCoverage, long long iCount);

   void blend_coverage(unsigned int * p, const unsigned char * puchCoverage, long long iCount, unsigned int uColor);

   // True when every pixel the coverage reaches is opaque or clear (zero).
   bool covered_pixels_opaque_or_clear(const unsigned int * p, const unsigned char * puchCoverage, long long iCount);

   // As blend_coverage over opaque pixels; over a clear pixel GDI+ leaves the opaque colour
   // premultiplied by the coverage, each byte (colour × coverage + 127) / 255.
   void blend_coverage_over_opaque_or_clear(unsigned int * p, const unsigned char * puchCoverage, long long iCount, unsigned int uColor);


} // namespace image_pixel
