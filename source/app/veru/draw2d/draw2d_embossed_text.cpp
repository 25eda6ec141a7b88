#include "veru/draw2d/draw2d.h"

#include "veru/color/color.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/construct.h"
#include "veru/image/fastblur.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/imaging.h"
#include "veru/platform/system.h"
#include "veru/write_text/font.h"

#include <climits>


namespace draw2d
{


   namespace
   {


      ::pointer < ::draw2d::brush > new_solid_brush(::particle * pparticle, const ::color::color & color)
      {

         ::pointer < ::draw2d::brush > pbrush;

         ::factory::__øconstruct(pparticle, pparticle->factory_map(), pbrush);

         pbrush->create_solid(color);

         return pbrush;

      }


      // The rectangle grown by the margin; false when an edge or a side leaves the int range or
      // no image can be that size: the halo could not be made.
      bool halo_rectangle(::rectangle_type < int > & rectangleHalo, const ::rectangle_type < int > & rectangle, long long m)
      {

         const long long left = rectangle.left - m;

         const long long top = rectangle.top - m;

         const long long right = rectangle.right + m;

         const long long bottom = rectangle.bottom + m;

         if (left < INT_MIN || top < INT_MIN || right > INT_MAX || bottom > INT_MAX || right - left > INT_MAX || bottom - top > INT_MAX)
         {

            return false;

         }

         rectangleHalo = { (int) left, (int) top, (int) right, (int) bottom };

         return ::image::image::is_creatable_size({ rectangleHalo.width(), rectangleHalo.height() });

      }


   } // namespace


   void draw2d::embossed_text_out(::pointer < ::draw2d::graphics > & pgraphics, const ::rectangle_type < int > & rectangle, const ::string & strText, ::image::fastblur & fastblur, ::pointer < ::image::image > & pimageHalo, ::write_text::font * pfont, ::enum_align ealign, ::enum_draw_text edrawtext, const ::color::color & colorText, const ::color::color & colorHalo, int iSpreadRadius, int iBlurRadius, int iBlurPasses, bool bRedraw, const ::image::color_filter & colorfilter)
   {

      if (strText.is_empty())
      {

         ::throw_plain_exception();

      }

      const ::rectangle_type < double > rectangleText{ (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom };

      auto draw_the_text = [&](::draw2d::graphics * pgraphicsText)
      {

         pgraphicsText->set_font(pfont);

         pgraphicsText->draw_text_ex(strText, rectangleText, ealign, edrawtext);

      };

      // In 64 bits: radii near INT_MAX grow the halo past the int range.
      const long long m = 2 * ((long long) iSpreadRadius + iBlurRadius + iBlurPasses + 1);

      ::rectangle_type < int > rectangleHalo;

      if (!halo_rectangle(rectangleHalo, rectangle, m))
      {

         ::throw_plain_exception();

      }

      const ::size_type < int > sizeHalo{ rectangleHalo.width(), rectangleHalo.height() };

      if (bRedraw || !pimageHalo || !pimageHalo->is_ok())
      {

         ::pointer < ::image::image > pimageWork;

         ::factory::__øconstruct(this, factory_map(), pimageWork);

         pimageWork->create(sizeHalo);

         pimageWork->fill_byte(0);

         auto pgraphicsWork = pimageWork->get_graphics();

         pgraphicsWork->set(new_solid_brush(this, ::color::color(255, 255, 255, 255)).get());

         pgraphicsWork->offset_origin((double) (m - rectangle.left), (double) (m - rectangle.top));

         draw_the_text(pgraphicsWork);

         pgraphicsWork->offset_origin((double) (rectangle.left - m), (double) (rectangle.top - m));

         if (!pimageHalo)
         {

            ::factory::__øconstruct(this, factory_map(), pimageHalo);

         }

         pimageHalo->create(sizeHalo);

         // A kept halo of the same size would otherwise add the new spread to the old one.
         pimageHalo->fill_byte(0);

         fastblur.initialize(sizeHalo.cx, sizeHalo.cy, iBlurRadius);

         auto psystem = ::platform::current_system();

         if (!psystem || !psystem->imaging())
         {

            ::throw_plain_exception();

         }

         const ::size_type < double > sizeSpread{ (double) sizeHalo.cx, (double) sizeHalo.cy };

         psystem->imaging()->halo_graphics(pimageHalo->get_graphics(), {}, sizeSpread, pgraphicsWork, {}, iSpreadRadius, ::color::color(255, 255, 255, 255));

         for (int iPass = 0; iPass < iBlurPasses; iPass++)
         {

            fastblur.blur(pimageHalo);

         }

         pimageHalo->fill_rgb(colorHalo);

         pimageHalo->premultiply();

      }

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      ::image::image_drawing imagedrawing;

      imagedrawing.m_colorfilter = colorfilter;

      imagedrawing.m_rectangleTarget = { (double) rectangleHalo.left, (double) rectangleHalo.top, (double) rectangleHalo.right, (double) rectangleHalo.bottom };

      imagedrawing.m_pimagesource = pimageHalo.get();

      pgraphics->draw(imagedrawing);

      auto colorTextDrawn = colorText;

      colorTextDrawn.m_uchAlpha = colorfilter.m_uOpacity;

      pgraphics->set(new_solid_brush(this, colorTextDrawn).get());

      draw_the_text(pgraphics);

   }


} // namespace draw2d
