#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"

#include <algorithm>
#include <limits>


namespace draw2d
{


   ::size_type < int > graphics::image_drawer_size()
   {

      auto size = get_size();

      return { (int) size.cx, (int) size.cy };

   }


   bool graphics::has_alpha_blend()
   {

      return (bool) m_pimageAlphaBlend;

   }


   bool graphics::intersect_rectangle(::rectangle_type < double > & rectangle, const ::rectangle_type < double > & rectangleA, const ::rectangle_type < double > & rectangleB)
   {

      // An edge beyond the other's by less than the double epsilon is kept as it is.
      constexpr double dEpsilon = std::numeric_limits < double >::epsilon();

      double right = rectangleA.right - rectangleB.right > dEpsilon ? rectangleB.right : rectangleA.right;

      double bottom = rectangleA.bottom - rectangleB.bottom > dEpsilon ? rectangleB.bottom : rectangleA.bottom;

      double left = std::max(rectangleA.left, rectangleB.left);

      double top = std::max(rectangleA.top, rectangleB.top);

      if (left < right && top < bottom)
      {

         rectangle = { left, top, right, bottom };

         return true;

      }

      rectangle = {};

      return false;

   }


   bool graphics::draw_with_alpha_blend(const ::image::image_drawing & imagedrawing)
   {

      if (!has_alpha_blend())
      {

         throw ::exception(::error_failed);

      }

      auto pimageMask = m_pimageAlphaBlend;

      if (!pimageMask->is_ok())
      {

         return false;

      }

      auto & rectangleTarget = imagedrawing.m_rectangleTarget;

      double ax = m_pointAlphaBlend.x;

      double ay = m_pointAlphaBlend.y;

      ::rectangle_type < double > rectangleMask{ ax, ay, ax + pimageMask->m_size.cx, ay + pimageMask->m_size.cy };

      ::rectangle_type < double > rectangleOverlap;

      if (!intersect_rectangle(rectangleOverlap, rectangleMask, rectangleTarget))
      {

         return false;

      }

      ::size_type < int > size{ (int) rectangleTarget.width(), (int) rectangleTarget.height() };

      ::pointer < ::image::image > pimage;

      ::factory::__øconstruct(this, factory_map(), pimage);

      if (!pimage || !pimage->create(size))
      {

         return false;

      }

      if (auto pgraphics = pimage->get_graphics())
      {

         pgraphics->set_alpha_mode(e_alpha_mode_set);

         ::image::image_drawing imagedrawingSource(imagedrawing);

         imagedrawingSource.m_rectangleTarget = { 0.0, 0.0, (double) size.cx, (double) size.cy };

         imagedrawingSource.m_colorfilter = {};

         pgraphics->draw(imagedrawingSource);

      }

      pimage->mask_by_alpha_of(
         { (int) (rectangleOverlap.left - rectangleTarget.left), (int) (rectangleOverlap.top - rectangleTarget.top) },
         pimageMask,
         { (int) std::max(0.0, rectangleTarget.left - ax), (int) std::max(0.0, rectangleTarget.top - ay) },
         { (int) rectangleOverlap.width(), (int) rectangleOverlap.height() },
         255);

      set_alpha_mode(e_alpha_mode_blend);

      ::image::image_drawing imagedrawingMasked;

      imagedrawingMasked.m_rectangleTarget = rectangleTarget;

      imagedrawingMasked.m_pimagesource = ::pointer < ::image::image_source_interface >(pimage.get());

      draw_image_raw(imagedrawingMasked);

      return true;

   }


   void graphics::draw_drawing(const ::image::image_drawing & imagedrawing)
   {

      if (has_alpha_blend() && draw_with_alpha_blend(imagedrawing))
      {

         return;

      }

      draw_image_raw(imagedrawing);

   }


} // namespace draw2d
