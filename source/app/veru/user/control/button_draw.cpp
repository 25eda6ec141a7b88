#include "veru/user/control/button.h"

#include "veru/color/color_conversion.h"
#include "veru/draw2d/draw_context.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_list.h"
#include "veru/user/control/still.h"
#include "veru/write_text/font.h"

#include <limits>


namespace user
{


   namespace
   {


      constexpr long long BUTTON_ELEMENT_TEXT = 0x40000009;
      constexpr long long BUTTON_ELEMENT_BACKGROUND = 0x40000010;
      constexpr int BUTTON_ELEMENT_OBJECT_PART = 12;
      constexpr unsigned int BUTTON_DRAW_TEXT_FLAGS = 0x10;


      ::color::color adjusted(::color::color color, double dLightness, double dSaturation = 0.0)
      {

         ::color::adjust_hls(color, 0.0, dLightness, dSaturation);

         return color;

      }


      ::color::color with_alpha(::color::color color, unsigned char uchAlpha)
      {

         color.m_uchAlpha = uchAlpha;

         return color;

      }


      ::rectangle_i32 deflated(const ::rectangle_i32 & rectangle, int l, int t, int r, int b)
      {

         return { rectangle.left + l, rectangle.top + t, rectangle.right - r, rectangle.bottom - b };

      }


      bool is_valid_picture(::image::image * pimage)
      {

         if (::is_null(pimage) || !pimage->is_ok())
         {

            return false;

         }

         const auto size = pimage->image_source_size();

         return size.cx > 0 && size.cy > 0;

      }


      void draw_picture(::draw2d::graphics * pgraphics, ::image::image * pimage, const ::rectangle_i32 & rectangleTarget)
      {

         pgraphics->set_interpolation_mode(::draw2d::e_interpolation_mode_high_quality_bicubic);

         pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

         ::image::image_drawing imagedrawing;

         imagedrawing.m_rectangleTarget = ::user::to_double_rectangle(rectangleTarget);

         imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(pimage);

         pgraphics->draw(imagedrawing);

      }


   } // namespace


   double button::picture_scale(const ::size_type < int > & sizeImage, const ::size_i32 & sizeTarget)
   {

      const double sx = (double) sizeTarget.cx / (double) sizeImage.cx;

      const double sy = (double) sizeTarget.cy / (double) sizeImage.cy;

      const double s = sx - sy > std::numeric_limits < double >::epsilon() ? sy : sx;

      // Shrunk to fit, never enlarged.
      return s - 1.0 > std::numeric_limits < double >::epsilon() ? 1.0 : s;

   }


   ::image::image * button::current_picture()
   {

      if (!m_pbitmap || !m_pbitmap->m_pimage)
      {

         return nullptr;

      }

      if (is_checked() && is_valid_picture(m_pbitmap->m_pimageChecked))
      {

         return m_pbitmap->m_pimageChecked;

      }

      const bool bEnabled = is_enabled_in_tree();

      if (has_valid_hover_item() && bEnabled && is_valid_picture(m_pbitmap->m_pimageHover))
      {

         return m_pbitmap->m_pimageHover;

      }

      if (is_valid_picture(m_pbitmap->m_pimageFocus) && has_keyboard_focus())
      {

         return m_pbitmap->m_pimageFocus;

      }

      if (!bEnabled && is_valid_picture(m_pbitmap->m_pimageDisabled))
      {

         return m_pbitmap->m_pimageDisabled;

      }

      return m_pbitmap->m_pimage;

   }


   void button::draw_background(::draw2d::graphics * pgraphics)
   {

      draw_face(pgraphics);

      if (!is_checked() || !windowing_flag())
      {

         return;

      }

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      const auto color = get_color(get_style_for_graphics(pgraphics), BUTTON_ELEMENT_BACKGROUND, get_user_state());

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      const ::color::color colorBorder{ 0x33, 0x7F, 0xCC, 255 };

      pgraphics->draw_inset_3d_border(::user::to_double_rectangle(deflated(rectangleClient, -2, -2, -1, -1)), colorBorder, colorBorder, 1.0, 15);

      pgraphics->fill_rectangle(::user::to_double_rectangle(deflated(rectangleClient, -1, -1, -1, 0)), adjusted(color, -0.2));

   }


   void button::_001OnDraw(::draw2d::graphics * pgraphics)
   {

      // The element's frame does not run the background hook before the content yet.
      draw_background(pgraphics);

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      switch (m_estyle)
      {
      case e_button_style_check:
      case e_button_style_radio:
         draw_check_face(pgraphics);
         draw_image_and_content(pgraphics, false);
         break;
      case e_button_style_image_list:
         draw_image_list(pgraphics);
         draw_image_and_content(pgraphics, false);
         break;
      case e_button_style_bitmap:
         draw_bitmap(pgraphics);
         break;
      case e_button_style_image_and_text:
         draw_image_and_content(pgraphics, true);
         break;
      default:
         draw_normal(pgraphics);
         break;
      }

   }


   void button::draw_face(::draw2d::graphics * pgraphics)
   {

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      const auto color = get_color(get_style_for_graphics(pgraphics), BUTTON_ELEMENT_BACKGROUND, get_user_state());

      if (is_checked())
      {

         if (windowing_flag())
         {

            return;

         }

         const auto color1 = adjusted(color, -0.2);

         const auto colorDark = adjusted(color1, -0.65);

         const auto colorLight = adjusted(color1, 0.75);

         pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

         for (int i = 0; i < 3; i++)
         {

            pgraphics->draw_inset_3d_border(::user::to_double_rectangle(deflated(rectangleClient, i, i, i + 1, i + 1)), colorDark, colorLight, 1.0, 15);

         }

         pgraphics->fill_rectangle(::user::to_double_rectangle(deflated(rectangleClient, 3, 3, 3, 4)), color1);

         return;

      }

      if (color.m_uchAlpha != 0)
      {

         pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

         pgraphics->fill_rectangle(::user::to_double_rectangle(rectangleClient), color);

      }

   }


   void button::draw_content(::draw2d::graphics * pgraphics, const ::rectangle_i32 & rectangle)
   {

      auto pstyle = get_style_for_graphics(pgraphics);

      const auto colorText = get_color(pstyle, BUTTON_ELEMENT_TEXT, get_user_state());

      if (m_estockicon != 0)
      {

         pgraphics->set_solid_brush(colorText);

         ::pointer < ::draw2d::pen > ppen;

         ::factory::__øconstruct(this, factory_map(), ppen);

         ppen->create_solid(1.0, colorText);

         pgraphics->set(ppen.get());

         const int dx = rectangle.width() / 16;

         const int dy = rectangle.height() / 16;

         pgraphics->draw_symbol(::user::to_double_rectangle(deflated(rectangle, dx, dy, dx, dy)), m_estockicon);

         return;

      }

      ::string strText;

      get_text(strText);

      if (strText.is_empty())
      {

         return;

      }

      pgraphics->set_solid_brush(colorText);

      const int iAlign = m_ealign != 0 ? m_ealign : m_estyle == e_button_style_image_and_text ? 3 : 0x30;

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      auto rectangleText = ::user::to_double_rectangle(rectangle);

      pgraphics->draw_text(strText, rectangleText, (::enum_align) iAlign, (::enum_draw_text) BUTTON_DRAW_TEXT_FLAGS);

   }


   void button::draw_normal(::draw2d::graphics * pgraphics)
   {

      if (auto pfont = get_style_font(get_style_for_graphics(pgraphics), ::e_element_none, 0))
      {

         pgraphics->set_font(pfont.get());

      }

      draw_content(pgraphics, deflated(get_client_rectangle(::user::e_layout_design), 8, 8, 8, 8));

   }


   void button::draw_flat(::draw2d::graphics * pgraphics)
   {

      auto pstyle = get_style_for_graphics(pgraphics);

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      const bool bEnabled = is_enabled_in_tree();

      const bool bPressed = is_pressed_element();

      const bool bHover = has_valid_hover_item();

      const bool bChecked = is_checked();

      ::color::color colorFill = !bEnabled || bPressed || bChecked ? ::color::color{ 0x7F, 0x7F, 0x7F, 255 } : bHover ? ::color::color{ 0x50, 0x50, 0x50, 255 } : ::color::color{ 0xFF, 0xFF, 0xFF, 255 };

      if (::user::style_mode(pstyle, this) >= 2)
      {

         colorFill.m_uchAlpha = 127;

      }

      pgraphics->fill_rectangle(::user::to_double_rectangle(rectangleClient), colorFill);

      const ::color::color colorFrame = !bEnabled ? ::color::color{ 0x7F, 0x7F, 0x7F, 255 } : bPressed || bChecked ? ::color::color{ 0xFF, 0xFF, 0xFF, 255 } : bHover ? ::color::color{ 0x64, 0x64, 0xC8, 255 } : ::color::color{ 0x0A, 0x0A, 0x64, 255 };

      pgraphics->draw_inset_border(::user::to_double_rectangle(rectangleClient), colorFrame, 1.0, 15);

      const auto rectangleArea = deflated(rectangleClient, 3, 3, 0, 0);

      if (auto pfont = get_style_font(pstyle, ::e_element_none, 0))
      {

         pgraphics->set_font(pfont.get());

      }

      ::size_type < double > sizeText;

      calculate_text_size(sizeText, pgraphics);

      const int x = rectangleArea.left + (int) ((rectangleArea.width() - sizeText.cx) * 0.5);

      const int y = rectangleArea.top + (int) ((rectangleArea.height() - sizeText.cy) * 0.5);

      ::rectangle_i32 rectangleText{ x, y, x + (int) sizeText.cx, y + (int) sizeText.cy };

      if (m_pbitmap && is_valid_picture(m_pbitmap->m_pimage))
      {

         rectangleText.left += ::user::draw_image_cut(pgraphics, m_pbitmap->m_pimage, { x, y }, rectangleText);

      }

      // The look names no text colour: the element's own for its state.
      pgraphics->set_solid_brush(get_color(pstyle, BUTTON_ELEMENT_TEXT, get_user_state()));

      ::string strText;

      get_text(strText);

      auto rectangleTextDouble = ::user::to_double_rectangle(rectangleText);

      pgraphics->draw_text(strText, rectangleTextDouble, (::enum_align) 3, (::enum_draw_text) 0);

   }


   void button::draw_check_face(::draw2d::graphics * pgraphics)
   {

      auto color = get_color(get_style_for_graphics(pgraphics), BUTTON_ELEMENT_BACKGROUND, 0);

      const bool bChecked = is_checked();

      if (bChecked)
      {

         color = adjusted(color, -0.2, -0.3);

      }

      if (has_valid_hover_item())
      {

         color = adjusted(color, 0.2);

      }

      const auto color1 = adjusted(color, bChecked ? -0.5 : 0.85);

      const auto color2 = adjusted(color, bChecked ? -0.2 : 0.2);

      const auto color3 = adjusted(color, bChecked ? 0.85 : -0.5);

      const auto color4 = adjusted(color, bChecked ? 0.2 : -0.2);

      auto rectangle = get_client_rectangle(::user::e_layout_design);

      const struct { ::color::color m_colorTopLeft; ::color::color m_colorBottomRight; unsigned char m_uchAlpha; } borders[] =
      {
         { color1, color3, 215 },
         { color1, color3, 210 },
         { color2, color4, 205 },
         { color2, color4, 200 },
      };

      for (auto & border : borders)
      {

         pgraphics->draw_inset_3d_border(::user::to_double_rectangle(rectangle), with_alpha(border.m_colorTopLeft, border.m_uchAlpha), with_alpha(border.m_colorBottomRight, border.m_uchAlpha), 1.0, 15);

         rectangle = deflated(rectangle, 1, 1, 1, 1);

      }

      pgraphics->fill_rectangle(::user::to_double_rectangle(rectangle), with_alpha(color, 200));

      // The state strip: raised while unchecked, sunken while checked.
      const int l = rectangle.left + 1;

      const ::rectangle_i32 rectangleStrip{ l, rectangle.top + 1, l + (rectangle.right - l - 1) / 3, rectangle.top + 6 };

      ::pointer < ::draw2d::pen > ppen;

      ::factory::__øconstruct(this, factory_map(), ppen);

      ppen->create_solid(1.0, color1);

      pgraphics->set(ppen.get());

      pgraphics->draw_inset_3d_border(::user::to_double_rectangle(rectangleStrip), with_alpha(color1, 220), with_alpha(color3, 220), 1.0, 15);

   }


   void button::draw_bitmap(::draw2d::graphics * pgraphics)
   {

      draw_face(pgraphics);

      auto pimage = current_picture();

      if (!is_valid_picture(pimage))
      {

         return;

      }

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      if (rectangleClient.width() <= 0 || rectangleClient.height() <= 0)
      {

         return;

      }

      const auto sizeImage = pimage->image_source_size();

      const double s = picture_scale(sizeImage, rectangleClient.size());

      const ::rectangle_i32 rectangleTarget{ 0, 0, (int) (sizeImage.cx * s), (int) (sizeImage.cy * s) };

      draw_picture(pgraphics, pimage, ::user::align_rectangle(rectangleTarget, rectangleClient, 0x30));

   }


   void button::draw_image_and_content(::draw2d::graphics * pgraphics, bool bFace)
   {

      if (bFace)
      {

         draw_face(pgraphics);

      }

      const auto r = deflated(get_client_rectangle(::user::e_layout_design), 4, 4, 4, 4);

      auto rectangleContent = r;

      auto pimage = current_picture();

      if (is_valid_picture(pimage) && r.width() > 0 && r.height() > 0)
      {

         const auto sizeImage = pimage->image_source_size();

         const double s = picture_scale(sizeImage, r.size());

         const ::rectangle_i32 rectangleTarget{ r.left, r.bottom - (int) (sizeImage.cy * s), r.left + (int) (sizeImage.cx * s), r.bottom };

         draw_picture(pgraphics, pimage, rectangleTarget);

         rectangleContent = { rectangleTarget.right + 4, r.top, r.right, r.bottom };

      }

      draw_content(pgraphics, rectangleContent);

   }


   void button::draw_image_list(::draw2d::graphics * pgraphics)
   {

      if (!m_plist)
      {

         return;

      }

      bool bHover = has_valid_hover_item();

      bool bPressed = bHover;

      if (auto pdrawcontext = pgraphics->m_pdrawcontext)
      {

         bHover = pdrawcontext->has_current_item();

         bPressed = pdrawcontext->flag_b();

      }
      else if (element_object(BUTTON_ELEMENT_OBJECT_PART))
      {

         return;

      }

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      const ::rectangle_i32 r{ rectangleClient.left + 1, rectangleClient.top + 1, rectangleClient.right, rectangleClient.bottom };

      struct entry { ::image::image_list * m_pimagelist; int m_iIndex; };

      const entry normal{ m_plist->m_pimagelistNormal, m_plist->m_iIndexNormal };

      const entry hover{ m_plist->m_pimagelistHover, m_plist->m_iIndexHover };

      const entry pressed{ m_plist->m_pimagelistPressed, m_plist->m_iIndexPressed };

      entry order[3] = { normal, hover, pressed };

      if (bPressed)
      {

         pgraphics->draw_inset_3d_border(::user::to_double_rectangle(r), ::color::color{ 0xFF, 0xFF, 0xFF, 255 }, ::color::color{ 0x9B, 0x9B, 0x69, 255 }, 1.0, 15);

         order[0] = pressed;

         order[1] = hover;

         order[2] = normal;

      }
      else if (bHover)
      {

         order[0] = hover;

         order[1] = pressed;

         order[2] = normal;

      }

      for (auto & e : order)
      {

         if (::is_set(e.m_pimagelist))
         {

            e.m_pimagelist->draw(pgraphics, e.m_iIndex, { (double) r.left, (double) r.top });

            return;

         }

      }

   }


} // namespace user
