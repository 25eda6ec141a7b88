#include "draw2d_gdiplus/image/image.h"
#include "draw2d_gdiplus/draw2d/bitmap.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/construct.h"
#include "veru/image/pixmap.h"
#include "veru/string/string.h"

#include <algorithm>


namespace draw2d_gdiplus
{


   image::image() = default;


   image::~image() = default;


   bool image::create(const ::size_type < int > & size, unsigned long long eflagCreate, bool bPreserve)
   {

      if (m_pbitmap && m_pbitmap->os_data() && m_sizeRaw == size)
      {

         return true;

      }

      if (size.cx < 1 || size.cy < 1)
      {

         release_pixels();

         return false;

      }

      ::pointer < ::draw2d::bitmap > pbitmap;

      ::pointer < ::draw2d::graphics > pgraphics;

      ::factory::__øconstruct(this, factory_map(), pbitmap);

      ::factory::__øconstruct(this, factory_map(), pgraphics);

      void * pdata = nullptr;

      int iScan = 0;

      pbitmap->create_with_memory(size, &pdata, &iScan);

      if (!pbitmap->os_data())
      {

         ::throw_plain_exception();

      }

      pgraphics->set(pbitmap.get());

      pgraphics->set_origin(0.0, 0.0);

      if (bPreserve && m_pbitmap && m_pgraphics && m_pbitmap->os_data())
      {

         int w = std::min(size.cx, m_sizeRaw.cx);

         int h = std::min(size.cy, m_sizeRaw.cy);

         auto pgraphicsNative = (GpGraphics *) pgraphics->os_data(0);

         GdipSetCompositingMode(pgraphicsNative, CompositingModeSourceCopy);

         GdipDrawImageRectRectI(pgraphicsNative, (GpImage *) m_pbitmap->os_data(), 0, 0, w, h, 0, 0, w, h, UnitPixel, nullptr, nullptr, nullptr);

         GdipSetCompositingMode(pgraphicsNative, CompositingModeSourceOver);

         GdipFlush(pgraphicsNative, FlushIntentionSync);

      }

      m_pbitmap = pbitmap;

      m_pgraphics = pgraphics;

      m_memory.set_size(0);

      set_pixels(size, (unsigned int *) pdata, iScan);

      set_flag(eflagCreate);

      return true;

   }


   bool image::create_from_pixmap(const ::image::pixmap & pixmap)
   {

      if (pixmap.m_size.cx <= 0 || pixmap.m_size.cy <= 0 || !pixmap.m_pimage32)
      {

         ::throw_plain_exception();

      }

      if (m_pbitmap && m_pbitmap->os_data() && pixmap.m_sizeRaw == m_sizeRaw
         && pixmap.m_pimage32 == m_pimage32 && pixmap.m_iScan == m_iScan)
      {

         m_size = pixmap.m_size;

         return true;

      }

      if (!m_pbitmap)
      {

         ::factory::__øconstruct(this, factory_map(), m_pbitmap);

      }

      if (!m_pgraphics)
      {

         ::factory::__øconstruct(this, factory_map(), m_pgraphics);

      }

      m_pbitmap->create_from_pixmap(pixmap);

      m_memory.set_size(0);

      set_pixels(pixmap.m_sizeRaw, pixmap.m_pimage32, pixmap.m_iScan);

      m_size = pixmap.m_size;

      m_pgraphics->set(m_pbitmap.get());

      m_pgraphics->m_pimage = this;

      m_pgraphics->set_origin(0.0, 0.0);

      set_flag(::e_flag_success);

      clear_flag(::e_flag_timed_out | ::e_flag_failure);

      return true;

   }


   bool image::create_from_graphics(::draw2d::graphics * pgraphicsParam)
   {

      auto pgraphics = dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphicsParam);

      if (!pgraphics || !pgraphics->m_pbitmap)
      {

         ::throw_plain_exception();

      }

      create(pgraphics->m_pbitmap->get_size(), 1);

      auto pimageSource = pgraphics->m_pimage;

      if (!pimageSource)
      {

         return true;

      }

      return copy_from(::rectangle_type < int >{ 0, 0, m_size.cx, m_size.cy }, pimageSource, ::point_type < int >{ 0, 0 });

   }


   bool image::copy_from(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource)
   {

      if (::image::image::copy_from(rectangleTarget, pimageSource, pointSource))
      {

         return true;

      }

      if (!m_pgraphics || !pimageSource->m_pbitmap || !pimageSource->m_pbitmap->os_data())
      {

         return false;

      }

      int w = rectangleTarget.width();

      int h = rectangleTarget.height();

      auto pgraphicsNative = (GpGraphics *) m_pgraphics->os_data(0);

      GdipDrawImageRectRectI(pgraphicsNative, (GpImage *) pimageSource->m_pbitmap->os_data(), rectangleTarget.left, rectangleTarget.top, w, h,
         pointSource.x, pointSource.y, w, h, UnitPixel, nullptr, nullptr, nullptr);

      GdipFlush(pgraphicsNative, FlushIntentionSync);

      return true;

   }


   bool image::draw_file_thumbnail(const ::scoped_string & scopedstrPath)
   {

      ::wstring wstrPath(::string(scopedstrPath).c_str());

      GpImage * pimageFile = nullptr;

      GdipLoadImageFromFile((const WCHAR *) wstrPath.c_str(), &pimageFile);

      if (!pimageFile || !m_pgraphics)
      {

         if (pimageFile)
         {

            GdipDisposeImage(pimageFile);

         }

         return true;

      }

      GpImage * pimageThumbnail = nullptr;

      GdipGetImageThumbnail(pimageFile, (UINT) m_size.cx, (UINT) m_size.cy, &pimageThumbnail, nullptr, nullptr);

      if (pimageThumbnail)
      {

         UINT uWidth = 0;

         UINT uHeight = 0;

         GdipGetImageWidth(pimageThumbnail, &uWidth);

         GdipGetImageHeight(pimageThumbnail, &uHeight);

         GdipDrawImageRectI((GpGraphics *) m_pgraphics->os_data(0), pimageThumbnail, 0, 0, (INT) uWidth, (INT) uHeight);

         GdipDisposeImage(pimageThumbnail);

      }

      GdipDisposeImage(pimageFile);

      return true;

   }


} // namespace draw2d_gdiplus
