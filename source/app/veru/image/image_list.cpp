#include "veru/image/image_list.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/object/critical_section_lock.h"

#include <algorithm>
#include <limits>


namespace image
{


   image_list::image_list() = default;


   image_list::~image_list() = default;


   bool image_list::create(int cx, int cy, int, int iInitialCount, int iGrow)
   {

      if (cx < 1 || cy < 1 || iInitialCount < 0)
      {

         return false;

      }

      ::critical_section_lock lock(&m_pcriticalsection);

      m_iCount = 0;

      m_iGrow = std::max(iGrow, 1);

      m_size = { cx, cy };

      if (!m_pimage)
      {

         ::factory::__øconstruct(this, factory_map(), m_pimage);

      }

      return true;

   }


   bool image_list::create_simple(int cx, int cy)
   {

      return create(cx, cy, 0, 0, 0);

   }


   void image_list::forward_to_strip(long long)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

   }


   int image_list::reserve_image(int iIndex)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      if (iIndex < 0)
      {

         iIndex = m_iCount;

      }

      // The count would be one past the index: the last int is no index.
      if (iIndex == std::numeric_limits < int >::max())
      {

         return -1;

      }

      if (get_capacity() <= iIndex)
      {

         grow_strip(iIndex + 1);

         // A strip too wide to be made keeps its cells; the index beyond them is refused.
         if (m_pimage && get_capacity() <= iIndex)
         {

            return -1;

         }

      }

      m_iCount = std::max(m_iCount, iIndex + 1);

      return iIndex;

   }


   int image_list::add_image(int iIndex, const ::image::image_drawing & imagedrawing)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      iIndex = reserve_image(iIndex);

      if (iIndex < 0 || !is_strip_usable())
      {

         return -1;

      }

      auto pgraphics = m_pimage->get_graphics();

      if (!pgraphics)
      {

         return -1;

      }

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_set);

      ::image::image_drawing imagedrawingCell(imagedrawing);

      imagedrawingCell.m_rectangleTarget = cell_rectangle(iIndex);

      pgraphics->draw(imagedrawingCell);

      return iIndex;

   }


   ::pointer < ::image::image > image_list::get_image(int iIndex)
   {

      ::pointer < ::image::image > pimage;

      ::factory::__øconstruct(this, factory_map(), pimage);

      if (!pimage || !pimage->create(m_size))
      {

         return nullptr;

      }

      if (auto pgraphics = pimage->get_graphics())
      {

         draw(pgraphics, iIndex, { 0.0, 0.0 });

      }

      return pimage;

   }


   void image_list::copy_and_fill(::image::image_list * pimagelist, unsigned int uColor, unsigned char uchAlpha)
   {

      copy(pimagelist);

      if (!is_strip_usable())
      {

         return;

      }

      auto pgraphics = m_pimage->get_graphics();

      if (!pgraphics)
      {

         return;

      }

      ::color::color color((unsigned char) (uColor >> 16), (unsigned char) (uColor >> 8), (unsigned char) uColor, uchAlpha);

      pgraphics->fill_rectangle(::rectangle_type < double >{ 0.0, 0.0, (double) m_pimage->m_size.cx, (double) m_pimage->m_size.cy }, color);

   }


   void image_list::draw_part(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point, ::size_type < double > & size, const ::point_type < double > & pointOffset)
   {

      if (iIndex < 0 || iIndex >= m_iCount)
      {

         return;

      }

      ::critical_section_lock lock(&m_pcriticalsection);

      _draw_part(pgraphics, iIndex, point, size, pointOffset);

   }


   void image_list::draw_with_opacity(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point, unsigned char uchOpacity)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      if (!is_strip_usable())
      {

         return;

      }

      if (uchOpacity == 255)
      {

         draw(pgraphics, iIndex, point);

         return;

      }

      draw_cell_part(pgraphics, iIndex, point, { (double) m_size.cx, (double) m_size.cy }, uchOpacity);

   }


   void image_list::draw(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      draw_cell_part(pgraphics, iIndex, point, { (double) m_size.cx, (double) m_size.cy }, 255);

   }


   void image_list::_draw_part(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point, ::size_type < double > & size, const ::point_type < double > & pointOffset)
   {

      auto drawn_extent = [](double dCell, double dOffset, double dRequested)
      {

         double dAvailable = dCell - std::min(dCell, dOffset);

         double dDrawn = dAvailable - dRequested > std::numeric_limits < double >::epsilon() ? dRequested : dAvailable;

         return dDrawn <= 0.0 ? 0.0 : dDrawn;

      };

      size.cx = drawn_extent(m_size.cx, pointOffset.x, size.cx);

      size.cy = drawn_extent(m_size.cy, pointOffset.y, size.cy);

      draw_cell_part(pgraphics, iIndex, point, size, 255);

   }


   int image_list::get_image_count()
   {

      return m_iCount;

   }


   void image_list::copy(::image::image_list * pimagelist)
   {

      if (!pimagelist || pimagelist == this)
      {

         return;

      }

      m_pimage.release();

      if (pimagelist->m_pimage)
      {

         auto pparticle = pimagelist->m_pimage->clone();

         m_pimage = dynamic_cast < ::image::image * >(pparticle.get());

      }

      m_size = pimagelist->m_size;

      m_iCount = pimagelist->m_iCount;

      m_iGrow = pimagelist->m_iGrow;

   }


   void image_list::get_image_info(int iIndex, info & info)
   {

      if (iIndex < 0 || iIndex >= m_iCount || !is_strip_usable())
      {

         throw ::exception(::error_failed);

      }

      info.m_rectangle = { iIndex * m_size.cx, 0, (iIndex + 1) * m_size.cx, m_size.cy };

      info.m_pimage = m_pimage;

   }


   void image_list::remove_all()
   {

      m_iCount = 0;

   }


   void image_list::grow_strip(int iAddedCells)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      if (!m_pimage)
      {

         return;

      }

      const long long iCapacity = (long long) get_capacity() + m_iGrow + std::max(iAddedCells, 0);

      const long long cxStrip = iCapacity * m_size.cx;

      // Re-creating at a size no image can have would free the strip and every cell in it.
      if (cxStrip > std::numeric_limits < int >::max() || !::image::image::is_creatable_size({ (int) cxStrip, m_size.cy }))
      {

         return;

      }

      m_pimage->create({ (int) cxStrip, m_size.cy }, ::e_flag_success, true);

   }


   int image_list::get_capacity()
   {

      if (m_size.cx < 1 || !m_pimage)
      {

         return 0;

      }

      return m_pimage->m_size.cx / m_size.cx;

   }


   bool image_list::is_strip_usable()
   {

      return m_pimage && m_pimage->is_ok();

   }


   ::rectangle_type < double > image_list::cell_rectangle(int iIndex) const
   {

      return { (double) iIndex * m_size.cx, 0.0, (double) (iIndex + 1) * m_size.cx, (double) m_size.cy };

   }


   // The part of the entry from its top-left corner with the given size.
   void image_list::draw_cell_part(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point, const ::size_type < double > & size, unsigned char uchOpacity)
   {

      if (!pgraphics || !m_pimage)
      {

         return;

      }

      ::image::image_drawing imagedrawing;

      imagedrawing.m_pimagesource = m_pimage;

      imagedrawing.m_esource = ::image::e_source_pixels;

      double xLeft = (double) iIndex * m_size.cx;

      imagedrawing.m_rectangleSource = { xLeft, 0.0, xLeft + size.cx, size.cy };

      imagedrawing.m_rectangleTarget = { point.x, point.y, point.x + size.cx, point.y + size.cy };

      imagedrawing.m_colorfilter.m_uOpacity = uchOpacity;

      pgraphics->draw(imagedrawing);

   }


} // namespace image
