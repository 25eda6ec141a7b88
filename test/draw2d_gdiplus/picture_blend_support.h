#pragma once


#include "gdiplus_test_support.h"
#include "veru/draw2d/bitmap.h"

#include <cstdio>
#include <cstdlib>
#include <string>


namespace draw2d_gdiplus_test
{


   // GDI+ under Wine converts each blended pixel out of and back into premultiplied form,
   // truncating on the way; that rounding is the tolerance of a picture blended beside it.
   constexpr int GDIPLUS_ROUNDING = 2;


   // Premultiplied pixels of every kind in bands: opaque colours, translucent, nearly and fully
   // clear (some clear pixels carry colour, which GDI+ leaves out).
   inline unsigned int banded_picture_pixel(int x, int y)
   {
      const unsigned int uaAlpha[] = { 255, 255, 200, 128, 64, 1, 0, 0 };
      const unsigned int uAlpha = uaAlpha[(x / 5 + y) % 8];
      const unsigned int uRed = (unsigned int) (x * 6) * uAlpha / 255;
      const unsigned int uGreen = (unsigned int) (y * 8) * uAlpha / 255;
      const unsigned int uBlue = (unsigned int) ((x + y) * 3) * uAlpha / 255;
      const unsigned int uColour = (uAlpha << 24) | (uRed << 16) | (uGreen << 8) | uBlue;
      return uAlpha == 0 && x % 2 ? 0x00402010u : uColour;
   }


   inline ::pointer < ::image::image > banded_picture(fixture & fixture, int cx, int cy)
   {
      auto ppicture = fixture.make < ::image::image >();
      ppicture->create({ cx, cy });
      for (int y = 0; y < cy; y++)
      {
         for (int x = 0; x < cx; x++)
         {
            *ppicture->pixel_address(x, y) = banded_picture_pixel(x, y);
         }
      }
      return ppicture;
   }


   // Below: opaque and translucent stripes, so that both kinds of target are blended over.
   inline void fill_striped_background(::image::image * pimage)
   {
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         for (int x = 0; x < pimage->m_size.cx; x++)
         {
            const bool bOpaque = (x + y / 3) % 3 != 0;
            *pimage->pixel_address(x, y) = bOpaque ? 0xFF000000u | (unsigned int) (x * 0x030201 + y * 0x010305) : 0x60303030u;
         }
      }
   }


   // The largest difference of one channel between two pictures of one size, and where.
   inline int largest_channel_difference(::image::image * pimage1, ::image::image * pimage2, std::string & strWhere)
   {
      int iLargest = 0;
      for (int y = 0; y < pimage1->m_size.cy; y++)
      {
         for (int x = 0; x < pimage1->m_size.cx; x++)
         {
            const unsigned int u1 = *pimage1->pixel_address(x, y);
            const unsigned int u2 = *pimage2->pixel_address(x, y);
            for (int iShift = 0; iShift < 32; iShift += 8)
            {
               const int iDifference = std::abs((int) ((u1 >> iShift) & 0xff) - (int) ((u2 >> iShift) & 0xff));
               if (iDifference > iLargest)
               {
                  iLargest = iDifference;
                  char sz[96];
                  std::snprintf(sz, sizeof(sz), "(%d, %d): %08x against GDI+'s %08x", x, y, u1, u2);
                  strWhere = sz;
               }
            }
         }
      }
      return iLargest;
   }


   // GDI+ itself draws the picture's source rectangle onto the target rectangle in pixels,
   // through an alpha-scaling colour matrix below full opacity, as the back-end asks it.
   inline bool draw_picture_with_gdiplus(fixture & fixture, ::image::image * pimage, const ::rectangle_type < double > & target, const ::rectangle_type < double > & source, unsigned char uOpacity)
   {
      auto pbitmap = (GpImage *) pimage->m_pbitmap->os_data(0);
      GpImageAttributes * pattributes = nullptr;
      if (uOpacity < 255)
      {
         ColorMatrix colormatrix{};
         for (int i = 0; i < 5; i++)
         {
            colormatrix.m[i][i] = 1.0f;
         }
         colormatrix.m[3][3] = (float) uOpacity / 255.0f;
         GdipCreateImageAttributes(&pattributes);
         GdipSetImageAttributesColorMatrix(pattributes, ColorAdjustTypeBitmap, TRUE, &colormatrix, nullptr, ColorMatrixFlagsDefault);
      }
      const bool bDrawn = GdipDrawImageRectRect(fixture.native_graphics(), pbitmap, (REAL) target.left, (REAL) target.top, (REAL) target.width(), (REAL) target.height(),
         (REAL) source.left, (REAL) source.top, (REAL) source.width(), (REAL) source.height(), UnitPixel, pattributes, nullptr, nullptr) == Ok;
      if (pattributes)
      {
         GdipDisposeImageAttributes(pattributes);
      }
      return bDrawn;
   }


} // namespace draw2d_gdiplus_test
