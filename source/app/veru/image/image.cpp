#include "veru/image/image.h"
#include "veru/image/pixel_fill.h"
#include "veru/draw2d/bitmap.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/no_memory.h"
#include "veru/factory/construct.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_extension.h"
#include "veru/image/image_frame.h"
#include "veru/image/image_pixel.h"
#include "veru/image/pixmap.h"

#include <algorithm>
#include <cstring>
#include <limits>


namespace image
{


   image::image() = default;


   image::~image()
   {

      ::draw2d::draw2d::unregister_image(this);

   }


   void image::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

      ::draw2d::draw2d::register_image(this);

   }


   long long image::finalize()
   {

      m_size = {};

      m_sizeRaw = {};

      m_sizeStored = {};

      m_pimage32 = m_pimage32Raw;

      clear_flag(::e_flag_success | ::e_flag_failure);

      if (m_pgraphics)
      {

         m_pgraphics->finalize();

         m_pgraphics.release();

      }

      if (m_pbitmap)
      {

         m_pbitmap->finalize();

         m_pbitmap.release();

      }

      return ::object::finalize();

   }


   ::draw2d::graphics * image::get_graphics()
   {

      unmap();

      // Whatever is drawn next changes the pixels.
      m_iChange++;

      return get_graphics_direct();

   }


   ::draw2d::graphics * image::get_graphics_direct()
   {

      return nullptr;

   }


   ::pointer < ::draw2d::bitmap > image::get_bitmap()
   {

      throw ::interface_only();

   }


   ::pointer < ::draw2d::bitmap > image::detach_bitmap()
   {

      throw ::interface_only();

   }


   bool image::create(const ::size_type < int > & size, const unsigned int * pimage32Source, int iScanSource, unsigned long long eflagCreate, bool bPreserve)
   {

      if (!is_creatable_size(size))
      {

         release_pixels();

         return false;

      }

      reset_map();

      if (!m_pimage32 || m_sizeRaw != size)
      {

         ::memory memory;

         memory.set_size((memsize) size.cx * size.cy * 4);

         auto pimage32 = (unsigned int *) memory.data();

         std::memset(pimage32, 0, (size_t) memory.size());

         if (bPreserve && m_pimage32)
         {

            int w = std::min(size.cx, m_sizeRaw.cx);

            for (int y = 0; y < std::min(size.cy, m_sizeRaw.cy); y++)
            {

               std::memcpy(pimage32 + (long long) y * size.cx, pixel_address(0, y), (size_t) w * 4);

            }

         }

         m_memory = static_cast < ::memory && >(memory);

         set_pixels(size, (unsigned int *) m_memory.data(), size.cx * 4);

      }

      copy_rows_in(pimage32Source, iScanSource);

      set_flag(eflagCreate);

      return true;

   }


   bool image::create(const ::size_type < int > & size, unsigned long long eflagCreate, bool bPreserve)
   {

      return create(size, nullptr, 0, eflagCreate, bPreserve);

   }


   bool image::create(const ::size_type < int > & size, const unsigned int * pimage32Source, int iScanSource, unsigned long long eflagCreate)
   {

      return create(size, pimage32Source, iScanSource, eflagCreate, false);

   }


   bool image::is_creatable_size(const ::size_type < int > & size)
   {

      // The scan is a 32-bit byte count, and so are the offsets of the rows: the whole buffer must fit one.
      const long long iMax = std::numeric_limits < int >::max();

      return size.cx >= 1 && size.cy >= 1 && (long long) size.cx * 4 <= iMax && (long long) size.cx * 4 * size.cy <= iMax;

   }


   void image::reset_map()
   {

      m_pointMap = {};

      if (m_pimage32Raw)
      {

         m_pimage32 = m_pimage32Raw;

      }

      m_bMapped = false;

   }


   bool image::create_over(const ::image::pixmap * ppixmap)
   {

      if (!ppixmap || ppixmap->m_size.cx <= 0 || ppixmap->m_size.cy <= 0
         || (long long) ppixmap->m_size.cx * ppixmap->m_size.cy <= 0)
      {

         return false;

      }

      return create_from_pixmap(*ppixmap);

   }


   bool image::create_from_pixmap(const ::image::pixmap & pixmap)
   {

      throw ::interface_only();

   }


   bool image::create_from_graphics(::draw2d::graphics * pgraphics)
   {

      if (pgraphics && pgraphics->m_pbitmap)
      {

         throw ::interface_only();

      }

      throw ::exception(::error_failed);

   }


   bool image::copy_from(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource)
   {

      // A missing source is an image of 0 x 0: nothing to copy.
      if (!pimageSource)
      {

         return true;

      }

      if (!m_bMapped || !pimageSource->m_bMapped)
      {

         return false;

      }

      auto span = ::image_pixel::clip((long long) rectangleTarget.left + m_point.x, (long long) rectangleTarget.top + m_point.y, pointSource.x, pointSource.y,
         (long long) rectangleTarget.right - rectangleTarget.left, (long long) rectangleTarget.bottom - rectangleTarget.top, m_size, pimageSource->m_size);

      if (span.is_empty())
      {

         return true;

      }

      int xSrc = span.m_xSrc;

      int ySrc = span.m_ySrc;

      int xDst = span.m_xDst;

      int yDst = span.m_yDst;

      int w = span.m_cx;

      int h = span.m_cy;

      for (int y = 0; y < h; y++)
      {

         auto pSrc = pimageSource->pixel_address(xSrc, ySrc + y);

         auto pDst = pixel_address(xDst, yDst + y);

         if (pSrc != pDst)
         {

            std::memmove(pDst, pSrc, (size_t) w * 4);

         }

      }

      return true;

   }


   void image::release_pixels()
   {

      m_pgraphics.release();

      m_pbitmap.release();

      m_memory.set_size(0);

      m_pimage32 = nullptr;

      m_pimage32Raw = nullptr;

      m_size = {};

      m_sizeRaw = {};

      m_sizeStored = {};

      m_iScan = 0;

      m_pointMap = {};

      m_bMapped = false;

      m_iChange++;

   }


   void image::map()
   {

      if (m_bMapped)
      {

         return;

      }

      on_map();

      if (m_pimage32Raw)
      {

         // The scan counts bytes: rows advance by it, columns by four bytes.
         m_pimage32 = (unsigned int *) ((unsigned char *) m_pimage32Raw + (long long) m_pointMap.y * m_iScan + (long long) m_pointMap.x * 4);

      }

      m_bMapped = true;

      // Mapped pixels may be written directly.
      m_iChange++;

   }


   void image::map_pixels()
   {

      map();

   }


   void image::unmap()
   {

      if (!m_bMapped)
      {

         return;

      }

      on_unmap();

      if (m_pgraphics)
      {

         m_pgraphics->set_origin(0.0, 0.0);

      }

      m_bMapped = false;

   }


   void image::on_map()
   {

      m_pointMap = {};

      if (m_pimage32Raw)
      {

         m_pimage32 = m_pimage32Raw;

      }

   }


   void image::on_unmap()
   {

   }


   void image::clear_mapped()
   {

      m_bMapped = false;

   }


   void image::set_origin(const ::point_type < int > & point)
   {

      m_point = point;

      if (!m_bMapped && m_pgraphics)
      {

         m_pgraphics->set_origin((double) point.x, (double) point.y);

      }

   }


   void image::set_drawing_factor(double dDrawingFactor)
   {

      m_dDrawingFactor = dDrawingFactor;

      if (!m_bMapped && m_pgraphics)
      {

         m_pgraphics->m_dDrawingFactor = dDrawingFactor;

      }

   }


   ::collection::count image::frame_count()
   {

      ::collection::count cFrames = 0;

      if (auto pframea = ::image::get_frame_array(this))
      {

         cFrames = pframea->m_framea.get_count();

      }

      return std::max < ::collection::count >(is_ok() ? 1 : 0, cFrames);

   }


   ::pointer < ::particle > image::get_frame(::collection::index iFrame)
   {

      auto pframea = ::image::get_frame_array(this);

      if (!pframea || pframea->m_framea.is_empty())
      {

         return ::pointer < ::particle >(this);

      }

      if (iFrame < 0 || iFrame >= pframea->m_framea.get_count())
      {

         return {};

      }

      return ::pointer < ::particle >(pframea->m_framea[iFrame].get());

   }


   void image::update_from_source()
   {

      auto pframea = ::image::get_frame_array(this);

      if (!pframea)
      {

         return;

      }

      // The frame the animation state stands at.
      auto iFrame = m_pextension->m_animationstate.m_iFrame;

      if (iFrame < 0 || iFrame >= pframea->m_framea.get_count() || !pframea->m_framea[iFrame])
      {

         return;

      }

      ::pointer < ::image::image > pimageFrame = pframea->m_framea[iFrame]->m_pimage;

      if (!pimageFrame || pimageFrame->m_pgraphics == m_pgraphics || pimageFrame->m_pbitmap == m_pbitmap)
      {

         return;

      }

      unmap();

      pimageFrame->unmap();

      m_pgraphics = pimageFrame->m_pgraphics;

      m_pbitmap = pimageFrame->m_pbitmap;

      m_size = pimageFrame->m_size;

      m_iScan = pimageFrame->m_iScan;

      m_pimage32 = pimageFrame->m_pimage32;

      m_pointMap = pimageFrame->m_pointMap;

      m_pimage32Raw = pimageFrame->m_pimage32Raw;

      m_sizeRaw = pimageFrame->m_sizeRaw;

      m_uChannelMap = pimageFrame->m_uChannelMap;

      m_bMapped = pimageFrame->m_bMapped;

      m_iChange++;

   }


   bool image::hook_a()
   {

      return false;

   }


   void image::hook_b(long long iA)
   {

   }


   void image::hook_c()
   {

   }


   bool image::hook_d(long long iA, long long iB, long long iC)
   {

      return true;

   }


   bool image::run_hooks(long long iA, long long iB, long long iC)
   {

      if (hook_d(iA, iB, iC))
      {

         return true;

      }

      hook_b(iA);

      return false;

   }


   void image::reserved_1()
   {

   }


   void image::reserved_2()
   {

      throw ::interface_only();

   }


   void image::reserved_3(long long iA, long long iB)
   {

      if (iB == 123)
      {

         throw ::exception(::error_failed);

      }

   }


   void image::reserved_4()
   {

   }


   void image::render_from(::image::image * pimageSource, int cx, int cy)
   {

   }


   bool image::is_ok()
   {

      return m_size.cx > 0 && m_size.cy > 0 && (long long) m_size.cx * m_size.cy > 0 && has_flag(::e_flag_success);

   }


   bool image::is_inside(int x, int y) const
   {

      return x >= 0 && y >= 0 && x < m_size.cx && y < m_size.cy;

   }


   unsigned int * image::pixel_address(int x, int y) const
   {

      // The scan counts bytes per row.
      return (unsigned int *) ((unsigned char *) m_pimage32 + (long long) y * m_iScan + (long long) x * 4);

   }


   void image::clear(unsigned int uPixel)
   {

      for (int y = 0; y < m_size.cy; y++)
      {

         ::image_pixel::fill_pixels(pixel_address(0, y), m_size.cx, uPixel);

      }

   }


   ::pointer < ::image::image > image::create_image()
   {

      ::pointer < ::image::image > pimage;

      ::factory::__øconstruct(this, factory_map(), pimage);

      return pimage;

   }


   ::pointer < ::subparticle > image::clone()
   {

      auto pimage = create_image();

      if (is_ok())
      {

         pimage->create(m_size, 1);

         map();

         pimage->map();

         pimage->copy_from({ 0, 0, m_size.cx, m_size.cy }, this, { 0, 0 });

      }

      return ::pointer < ::subparticle >(pimage.get());

   }


   ::image::image_extension * image::get_extension()
   {

      if (!m_pextension)
      {

         m_pextension = ::pointer < ::image::image_extension >::adopt(new ::image::image_extension());

         if (!m_pextension)
         {

            throw ::no_memory();

         }

         m_pextension->m_pimage = this;

      }

      return m_pextension;

   }


   void image::reset_frames(::image::image * pimageOwner)
   {

      auto pframea = ::pointer < ::image::image_frame_array >::adopt(new ::image::image_frame_array());

      if (!pframea)
      {

         throw ::no_memory();

      }

      pframea->m_pimageOwner = pimageOwner;

      get_extension()->m_pframea = pframea;

   }


   ::size_type < int > image::image_drawer_size()
   {

      return m_size;

   }


   bool image::draw(const ::image::image_drawing & imagedrawing)
   {

      // An animated source is copied as an animation: every frame scaled to this image.
      if (imagedrawing.m_bFrames)
      {

         auto pframeaSource = ::image::get_frame_array(imagedrawing.get_image());

         if (pframeaSource && pframeaSource->m_framea.has_element())
         {

            reset_frames(this);

            auto pframea = m_pextension->m_pframea;

            pframea->m_size = m_size;

            pframea->copy_scaled_from(this, imagedrawing);

            return true;

         }

      }

      if (!imagedrawing.m_pimagesource)
      {

         return false;

      }

      auto pgraphics = get_graphics();

      if (!pgraphics)
      {

         return false;

      }

      return pgraphics->draw(imagedrawing);

   }


   ::pointer < ::image::image > image::image_source_image(const ::size_type < int > & size)
   {

      return ::pointer < ::image::image >(this);

   }


   ::size_type < int > image::image_source_size()
   {

      return m_size;

   }


   void image::set_pixels(const ::size_type < int > & size, unsigned int * pimage32, int iScan)
   {

      m_size = size;

      m_sizeRaw = size;

      m_sizeStored = size;

      m_pimage32 = pimage32;

      if (pimage32)
      {

         m_pimage32Raw = pimage32;

      }

      m_iScan = iScan;

      m_pointMap = {};

      m_bMapped = false;

      m_iChange++;

      if (m_pgraphics)
      {

         m_pgraphics->m_pimage = this;

      }

   }


   void image::copy_rows_in(const unsigned int * pimage32Source, int iScanSource)
   {

      if (!pimage32Source || !m_pimage32)
      {

         return;

      }

      int iRowBytes = m_size.cx * 4;

      int iScan = iScanSource > 0 ? iScanSource : iRowBytes;

      // The image's own rows handed back, as a context holding this very image is given them:
      // every pixel is in place already, and only the change is counted.
      if (pimage32Source == pixel_address(0, 0) && iScan == m_iScan)
      {

         m_iChange++;

         return;

      }

      for (int y = 0; y < m_size.cy; y++)
      {

         std::memcpy(pixel_address(0, y), (const unsigned char *) pimage32Source + (long long) y * iScan, (size_t) iRowBytes);

      }

      m_iChange++;

   }


} // namespace image
