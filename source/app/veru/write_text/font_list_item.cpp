#include "veru/write_text/font_list_item.h"

#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/write_text/font_list.h"


namespace write_text
{


   font_list_box::font_list_box() = default;


   font_list_box::~font_list_box() = default;


   void font_list_box::render(::write_text::font_list * pfontlist, int iState, const ::string & strText)
   {

      if (!m_pimage)
      {

         try
         {

            ::factory::__øconstruct(pfontlist, pfontlist->factory_map(), m_pimage);

         }
         catch (const ::exception &)
         {

            return;

         }

         if (!m_pimage)
         {

            return;

         }

      }

      m_pimage->create(m_sizeImage);

      auto pgraphics = m_pimage->get_graphics();

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_set);

      pgraphics->fill_rectangle(::rectangle_type < double >{ 0.0, 0.0, (double) m_sizeImage.cx, (double) m_sizeImage.cy }, pfontlist->background_color(iState));

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      if (m_pfont)
      {

         pgraphics->set_font(m_pfont);

      }

      const auto colorText = pfontlist->text_color(iState);

      if (colorText.m_uchAlpha == 0)
      {

         pfontlist->trace_information_format("Color is transparent");

      }

      pgraphics->set_solid_brush(colorText);

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      pgraphics->set_text_rendering_hint(::draw2d::e_text_rendering_hint_anti_alias);

      pgraphics->text_out((double) pfontlist->m_rectangleMargin.left, (double) pfontlist->m_rectangleMargin.top, strText);

      m_uchState |= e_state_image_ok;

      m_uchDrawnState = (unsigned char) pfontlist->m_bDark;

   }


   font_list_item::font_list_item() :
      ::item((::enum_element) s_iElement, -1)
   {

   }


   font_list_item::~font_list_item() = default;


} // namespace write_text
