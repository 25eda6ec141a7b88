#pragma once


namespace image
{


   struct svg_picture;


   // Draws a parsed picture into 32-bit pixels with anti-aliased coverage, source over what
   // the pixels hold. Output alpha is straight; the byte order is blue, green, red, alpha when
   // m_iByteOrder is 0, red, green, blue, alpha otherwise.
   class svg_rasterizer
   {
   public:

      int m_iByteOrder = 0;

      void rasterize(const ::image::svg_picture & picture, float fX, float fY, float fScale, unsigned char * pdata, int iWidth, int iHeight, int iStride) const;

   };


} // namespace image
