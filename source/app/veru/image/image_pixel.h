#pragma once


#include "veru/color/color.h"
#include "veru/image/image.h"

#include <algorithm>


// Helpers the pixel operations share: channel positions, packed colour values and the
// extents of the buffer.
namespace image_pixel
{


   // The memory byte that holds component i (0 red, 1 green, 2 blue, 3 alpha).
   inline int channel(unsigned int uChannelMap, int i)
   {

      return (int) ((uChannelMap >> (i * 8)) & 0xff);

   }


   inline unsigned int place(unsigned int uChannelMap, int iRed, int iGreen, int iBlue, int iAlpha)
   {

      return ((unsigned int) (iRed & 0xff) << (channel(uChannelMap, 0) * 8))
         | ((unsigned int) (iGreen & 0xff) << (channel(uChannelMap, 1) * 8))
         | ((unsigned int) (iBlue & 0xff) << (channel(uChannelMap, 2) * 8))
         | ((unsigned int) (iAlpha & 0xff) << (channel(uChannelMap, 3) * 8));

   }


   // The colour premultiplied by its opacity and placed through the channel map.
   inline unsigned int premultiplied(unsigned int uChannelMap, const ::color::color & color)
   {

      int a = color.m_uchAlpha;

      return place(uChannelMap, color.m_uchRed * a / 255, color.m_uchGreen * a / 255, color.m_uchBlue * a / 255, a);

   }


   // Alpha 255 and bytes 0, 1, 2 = p, q, r under the standard map.
   inline unsigned int opaque_bytes(unsigned int uChannelMap, int iP, int iQ, int iR)
   {

      return place(uChannelMap, iR, iQ, iP, 255);

   }


   inline unsigned char * bytes(unsigned int * p)
   {

      return (unsigned char *) p;

   }


   inline const unsigned char * bytes(const unsigned int * p)
   {

      return (const unsigned char *) p;

   }


   // Pixels of the whole buffer as one run: height × scan / 4, row ends included.
   inline long long run_count(const ::image::image * pimage)
   {

      if (!pimage || !pimage->m_pimage32 || pimage->m_size.cy <= 0 || pimage->m_iScan <= 0)
      {

         return 0;

      }

      return (long long) pimage->m_size.cy * pimage->m_iScan / 4;

   }


   // Width × height pixels taken as one run from the first pixel: within the buffer only when
   // the rows have no gaps, so the count is bounded by the buffer run.
   inline long long area_count(const ::image::image * pimage)
   {

      if (!pimage || !pimage->m_pimage32 || pimage->m_size.cx <= 0 || pimage->m_size.cy <= 0)
      {

         return 0;

      }

      long long c = (long long) pimage->m_size.cx * pimage->m_size.cy;

      long long cRun = run_count(pimage);

      return c < cRun ? c : cRun;

   }


   inline bool is_channel(int iChannel)
   {

      return iChannel >= 0 && iChannel <= 3;

   }


   inline int clamp_byte(int i)
   {

      return i < 0 ? 0 : (i > 255 ? 255 : i);

   }


   inline int clamp_byte(double d)
   {

      return d < 0.0 ? 0 : (d > 255.0 ? 255 : (int) d);

   }


   // Columns and rows of a rectangle clipped to both images, and where each starts.
   class span
   {
   public:

      int m_xDst = 0;
      int m_yDst = 0;
      int m_xSrc = 0;
      int m_ySrc = 0;
      int m_cx = 0;
      int m_cy = 0;
      // The overhang left nothing: not an error, unlike a negative clipped count.
      bool m_bOverhangOnly = false;

      bool is_empty() const { return m_bOverhangOnly || m_cx <= 0 || m_cy <= 0; }
      bool is_negative() const { return !m_bOverhangOnly && (m_cx < 0 || m_cy < 0); }

   };


   // The destination at (x, y), the source at (xSrc, ySrc), cx × cy pixels. A negative source
   // start moves the destination on; a negative destination start shortens the extent and
   // moves the source on by the overhang, so the source's cut-off part is not drawn.
   inline span clip(long long x, long long y, long long xSrc, long long ySrc, long long cx, long long cy, const ::size_type < int > & sizeDst, const ::size_type < int > & sizeSrc)
   {

      span s;

      // In 64 bits: starts and extents at the ends of int must not wrap into the image.
      long long xD = x, yD = y, xS = xSrc, yS = ySrc, w = cx, h = cy;

      if (xS < 0) { xD -= xS; xS = 0; }
      if (yS < 0) { yD -= yS; yS = 0; }
      if (xD < 0) { xS -= xD; w += xD; xD = 0; }
      if (yD < 0) { yS -= yD; h += yD; yD = 0; }

      if (w < 0 || h < 0)
      {

         s.m_bOverhangOnly = true;

         return s;

      }

      w = std::min({ w, sizeDst.cx - xD, sizeSrc.cx - xS });
      h = std::min({ h, sizeDst.cy - yD, sizeSrc.cy - yS });

      if (w <= 0 || h <= 0)
      {

         // Nothing to visit: the count keeps its sign (a negative one is an error to some
         // callers), but no start outside the images is handed on.
         s.m_cx = w < 0 ? -1 : (int) w;
         s.m_cy = h < 0 ? -1 : (int) h;
         return s;

      }

      s.m_xDst = (int) xD;
      s.m_yDst = (int) yD;
      s.m_xSrc = (int) xS;
      s.m_ySrc = (int) yS;
      s.m_cx = (int) w;
      s.m_cy = (int) h;
      return s;

   }


   // A plain copy of the pixels, for operations that read their own image while they
   // recreate it; it needs no factory and no drawing back-end.
   inline ::pointer < ::image::image > plain_copy(::image::image * pimage)
   {

      pimage->map();

      auto pimageCopy = ::pointer < ::image::image >::adopt(new ::image::image());

      if (pimage->m_pimage32)
      {

         pimageCopy->create(pimage->m_size, pimage->m_pimage32, pimage->m_iScan, ::e_flag_success);

      }

      pimageCopy->map();

      return pimageCopy;

   }


} // namespace image_pixel
