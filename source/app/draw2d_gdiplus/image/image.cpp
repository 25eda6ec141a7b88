#include "draw2d_gdiplus/image/image.h"
#include "draw2d_gdiplus/draw2d/bitmap.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/construct.h"
#include "veru/image/image_drawing.h"
#include "veru/image/pixmap.h"
#include "veru/string/string.h"

#include <algorithm>


namespace draw2d_gdiplus
{


   image::image() = default;


   image::~image() = default;


   ::draw2d::graphics * image::get_graphics_direct()
   {

      return m_pgraphics;

   }


   ::pointer < ::draw2d::bitmap > image::get_bitmap()
   {

      return m_pbitmap;

   }


   ::pointer < ::draw2d::bitmap > image::detach_bitmap()
   {

      return ::pointer < ::draw2d::bitmap >(static_cast < ::pointer < ::draw2d::bitmap > && >(m_pbitmap));

   }


   bool image::create(const ::size_type < int > & size, const unsigned int * pimage32Source, int iScanSource, unsigned long long eflagCreate, bool bPreserve)
   {

      if (!is_creatable_size(size) || !::draw2d_gdiplus::bitmap::reaches_rows(4LL * size.cx, size.cy))
      {

         release_pixels();

         return false;

      }

      if (m_pbitmap && m_pbitmap->os_data() && m_sizeRaw == size)
      {

         reset_map();

         copy_rows_in(pimage32Source, iScanSource);

         set_flag(eflagCreate);

         return true;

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

      copy_rows_in(pimage32Source, iScanSource);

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

      double w = rectangleTarget.width();

      double h = rectangleTarget.height();

      ::image::image_drawing imagedrawing;

      imagedrawing.m_rectangleTarget = { (double) rectangleTarget.left, (double) rectangleTarget.top, (double) rectangleTarget.right, (double) rectangleTarget.bottom };

      imagedrawing.m_esource = ::image::e_source_pixels;

      imagedrawing.m_rectangleSource = { (double) pointSource.x, (double) pointSource.y, pointSource.x + w, pointSource.y + h };

      imagedrawing.m_pimagesource = pimageSource;

      auto pgraphics = get_graphics();

      pgraphics->draw(imagedrawing);

      pgraphics->sync();

      return true;

   }


   void image::create_alpha_mask(::image::image_source_interface * pimagesource, int cx, int cy)
   {

      if (cx < 1 || cy < 1)
      {

         ::throw_plain_exception();

      }

      create({ cx, cy }, 1);

      ::image::image_drawing imagedrawing;

      imagedrawing.m_rectangleTarget = { 0.0, 0.0, (double) cx, (double) cy };

      imagedrawing.m_pimagesource = pimagesource;

      // The source over white, over transparent and alone: what it covers differs least
      // between the first two.
      ::pointer < ::image::image > pimagea[3];

      for (int i = 0; i < 3; i++)
      {

         ::factory::__øconstruct(this, factory_map(), pimagea[i]);

         pimagea[i]->create({ cx, cy }, 1);

      }

      auto & pimageWhite = pimagea[0];

      auto & pimageZero = pimagea[1];

      auto & pimagePlain = pimagea[2];

      pimageWhite->clear(0xFFFFFFFFu);

      pimageZero->clear(0);

      for (auto & pimage : pimagea)
      {

         auto pgraphics = pimage->get_graphics();

         pgraphics->draw(imagedrawing);

         pgraphics->sync();

         pimage->map();

      }

      map();

      for (int y = 0; y < cy; y++)
      {

         for (int x = 0; x < cx; x++)
         {

            auto pwhite = (const unsigned char *) pimageWhite->pixel_address(x, y);

            auto pzero = (const unsigned char *) pimageZero->pixel_address(x, y);

            auto pplain = (const unsigned char *) pimagePlain->pixel_address(x, y);

            unsigned char m = 0;

            if (pplain[0] != 255)
            {

               int iMax = 0;

               for (int i = 0; i < 3; i++)
               {

                  iMax = std::max(iMax, (pwhite[i] - pzero[i]) & 0xff);

               }

               m = (unsigned char) (255 - iMax);

            }

            auto p = (unsigned char *) pixel_address(x, y);

            p[0] = m;

            p[1] = m;

            p[2] = m;

         }

      }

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
