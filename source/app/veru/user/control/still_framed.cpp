#include "veru/user/control/still.h"

#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/user/control/style_base.h"
#include "veru/write_text/font.h"

#include <algorithm>


namespace user
{


   namespace
   {


      constexpr long long FRAMED_ELEMENT_TEXT = 0x40000009;
      constexpr unsigned char FRAMED_TRANSLUCENT_ALPHA = 127;


      enum enum_framed_state
      {

         e_framed_state_normal,
         e_framed_state_hover,
         e_framed_state_pressed,
         e_framed_state_disabled,

      };


      struct framed_colors
      {

         ::color::color m_colorFill;
         ::color::color m_colorFrame;
         int m_iTextState;

      };


      const framed_colors & colors_of(enum_framed_state estate)
      {

         static const framed_colors s_colorsa[] =
         {
            { { 0x7F, 0x7F, 0xFA, 255 }, { 0x0A, 0x0A, 0x64, 255 }, 0 },
            { { 0xDC, 0xDC, 0xFA, 255 }, { 0x64, 0x64, 0xC8, 255 }, 2 },
            { { 0xC0, 0xC0, 0xFA, 255 }, { 0xFF, 0xFF, 0xFF, 255 }, 8 },
            { { 0xC0, 0xC0, 0xC0, 255 }, { 0x7F, 0x7F, 0x7F, 255 }, 4 },
         };

         return s_colorsa[estate];

      }


   } // namespace


   int style_mode(::user::style_base * pstyle, ::user::interaction * pinteraction)
   {

      return ::is_set(pstyle) ? pstyle->get_translucency(pinteraction) : 0;

   }


   int draw_image_cut(::draw2d::graphics * pgraphics, ::image::image * pimage, const ::point_i32 & point, const ::rectangle_i32 & rectangleLimit)
   {

      if (::is_null(pimage) || !pimage->is_ok())
      {

         return 0;

      }

      const auto sizeImage = pimage->image_source_size();

      const int cx = std::min(sizeImage.cx, rectangleLimit.right - point.x);

      const int cy = std::min(sizeImage.cy, rectangleLimit.bottom - point.y);

      if (sizeImage.cx <= 0 || sizeImage.cy <= 0)
      {

         return 0;

      }

      if (cx > 0 && cy > 0)
      {

         ::image::image_drawing imagedrawing;

         imagedrawing.m_esource = ::image::e_source_pixels;

         imagedrawing.m_rectangleSource = { 0.0, 0.0, (double) cx, (double) cy };

         imagedrawing.m_rectangleTarget = to_double_rectangle({ point.x, point.y, point.x + cx, point.y + cy });

         imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(pimage);

         pgraphics->draw(imagedrawing);

      }

      return sizeImage.cx;

   }


   ::rectangle_type < double > still::get_border(::user::style_base *)
   {

      return { -1.0, -1.0, -1.0, -1.0 };

   }


   void still::draw_framed(::draw2d::graphics * pgraphics)
   {

      auto pstyle = get_style_for_graphics(pgraphics);

      const auto rectangleClient = ::user::interaction::get_client_rectangle(::user::e_layout_design);

      auto estate = !is_enabled_in_tree() ? e_framed_state_disabled : is_pressed_element() ? e_framed_state_pressed : has_valid_hover_item() ? e_framed_state_hover : e_framed_state_normal;

      const auto & colors = colors_of(estate);

      auto colorFill = colors.m_colorFill;

      if (style_mode(pstyle, this) >= 2)
      {

         colorFill.m_uchAlpha = FRAMED_TRANSLUCENT_ALPHA;

      }

      pgraphics->fill_rectangle(to_double_rectangle(rectangleClient), colorFill);

      if (get_border(pstyle).left >= 0.0)
      {

         pgraphics->draw_inset_border(to_double_rectangle(rectangleClient), colors.m_colorFrame, 1.0, 15);

      }

      auto rectangleText = rectangleClient;

      rectangleText.left += draw_image_cut(pgraphics, m_pimage, { rectangleClient.left, rectangleClient.top }, rectangleClient);

      pgraphics->set_solid_brush(get_color(pstyle, FRAMED_ELEMENT_TEXT, colors.m_iTextState));

      if (auto pfont = m_pfont ? m_pfont : get_font(pstyle, ::e_element_none, 0))
      {

         pgraphics->set_font(pfont.get());

      }

      auto rectangleTextDouble = to_double_rectangle(rectangleText);

      pgraphics->draw_text(element_text(), rectangleTextDouble, (::enum_align) 3, (::enum_draw_text) 0);

   }


} // namespace user
