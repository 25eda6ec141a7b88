#include "draw2d_gdiplus/draw2d/bitmap.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/exception/throw_exception.h"
#include "veru/image/pixmap.h"

#include <climits>
#include <cstdlib>


namespace draw2d_gdiplus
{


   unsigned int unpremultiply_pixel(const unsigned char * pbSource, unsigned int uPositions)
   {

      unsigned int uAlpha = pbSource[(uPositions >> 24) & 0xff];

      if (uAlpha == 0)
      {

         return 0;

      }

      unsigned int uRed = (pbSource[(uPositions >> 16) & 0xff] * 255u / uAlpha) & 0xff;

      unsigned int uGreen = (pbSource[(uPositions >> 8) & 0xff] * 255u / uAlpha) & 0xff;

      unsigned int uBlue = (pbSource[uPositions & 0xff] * 255u / uAlpha) & 0xff;

      return (uAlpha << 24) | (uRed << 16) | (uGreen << 8) | uBlue;

   }


   bitmap::bitmap() = default;


   bitmap::~bitmap()
   {

      delete_native_bitmap();

      destroy_os_data();

   }


   bool bitmap::create_bitmap(const ::size_type < int > & size)
   {

      delete_native_bitmap();

      GpBitmap * pbitmap = nullptr;

      GdipCreateBitmapFromScan0(size.cx, size.cy, 0, PixelFormat32bppPARGB, nullptr, &pbitmap);

      set_native_bitmap(pbitmap);

      return pbitmap != nullptr;

   }


   bool bitmap::create_with_memory(const ::size_type < int > & size, void ** ppdata, int * piScan)
   {

      if (size == m_size && m_pbitmap)
      {

         if (ppdata) *ppdata = m_memory.data();

         if (piScan) *piScan = m_iScan;

         return true;

      }

      delete_native_bitmap();

      if (!reaches_rows(4LL * size.cx, size.cy))
      {

         return false;

      }

      m_iScan = 4 * size.cx;

      m_memory.set_size((memsize) std::llabs((long long) size.cy * m_iScan));

      if (!m_memory.data())
      {

         return false;

      }

      GpBitmap * pbitmap = nullptr;

      GdipCreateBitmapFromScan0(std::abs(size.cx), std::abs(size.cy), m_iScan, PixelFormat32bppPARGB, m_memory.data(), &pbitmap);

      if (!pbitmap)
      {

         ::throw_plain_exception();

      }

      if (ppdata) *ppdata = m_memory.data();

      if (piScan) *piScan = m_iScan;

      set_native_bitmap(pbitmap);

      m_pimage32Native = (const unsigned int *) m_memory.data();

      m_size = size;

      return true;

   }


   bool bitmap::create_from_pixmap(const ::image::pixmap & pixmap)
   {

      // The same size over other pixels is another bitmap: the old one draws where they were.
      if (pixmap.m_sizeRaw == m_size && m_pbitmap && pixmap.m_pimage32 == m_pimage32Native && pixmap.m_iScan == m_iScan)
      {

         return true;

      }

      delete_native_bitmap();

      m_iScan = pixmap.m_iScan;

      if (!pixmap.m_pimage32 || !reaches_rows(pixmap.m_iScan, pixmap.m_sizeRaw.cy))
      {

         ::throw_plain_exception();

      }

      // The pixels stay the pixmap's: drawing changes them directly.
      GpBitmap * pbitmap = nullptr;

      GdipCreateBitmapFromScan0(pixmap.m_sizeRaw.cx, pixmap.m_sizeRaw.cy, pixmap.m_iScan, PixelFormat32bppPARGB, (BYTE *) pixmap.m_pimage32, &pbitmap);

      if (!pbitmap)
      {

         ::throw_plain_exception();

      }

      set_native_bitmap(pbitmap);

      m_pimage32Native = pixmap.m_pimage32;

      m_size = pixmap.m_sizeRaw;

      return true;

   }


   void bitmap::attach(void * posdata)
   {

      delete_native_bitmap();

      set_native_bitmap((GpBitmap *) posdata);

   }


   void * bitmap::detach()
   {

      auto pbitmap = m_pbitmap;

      m_pbitmap = nullptr;

      clear_os_data();

      return pbitmap;

   }


   bool bitmap::reaches_rows(long long iScan, long long iRows)
   {

      const long long iScanBytes = std::llabs(iScan);

      return iScanBytes <= INT_MAX && iScanBytes * std::llabs(iRows) <= INT_MAX;

   }


   ::size_type < int > bitmap::get_size() const
   {

      if (!m_pbitmap)
      {

         return {};

      }

      UINT uWidth = 0;

      UINT uHeight = 0;

      GdipGetImageWidth(m_pbitmap, &uWidth);

      GdipGetImageHeight(m_pbitmap, &uHeight);

      return { (int) uWidth, (int) uHeight };

   }


   void * bitmap::get_hbitmap()
   {

      if (!m_pbitmap)
      {

         return nullptr;

      }

      HBITMAP hbitmap = nullptr;

      GdipCreateHBITMAPFromBitmap(m_pbitmap, &hbitmap, 0);

      return hbitmap;

   }


   void bitmap::release_hbitmap(void * hbitmap)
   {

      ::DeleteObject((HBITMAP) hbitmap);

   }


   void bitmap::destroy_os_data()
   {

      clear_os_data();

   }


   void bitmap::delete_native_bitmap()
   {

      if (m_pbitmap)
      {

         GdipDisposeImage(m_pbitmap);

         m_pbitmap = nullptr;

      }

      m_pimage32Native = nullptr;

      m_osdata[0] = nullptr;

   }


   void bitmap::set_native_bitmap(::Gdiplus::GpBitmap * pbitmap)
   {

      m_pbitmap = pbitmap;

      m_osdata[0] = pbitmap;

   }


} // namespace draw2d_gdiplus
