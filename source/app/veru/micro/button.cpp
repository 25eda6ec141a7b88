#include "veru/micro/button.h"

#include "veru/micro/theme.h"
#include "veru/nano/graphics/device.h"


namespace micro
{


   button::button() = default;


   button::~button() = default;


   void button::on_draw(::nano::graphics::device * pdevice)
   {

      auto ptheme = get_theme();

      auto bHighlighted = is_thread_host();

      auto bHovered = (m_uFlags & e_flag_hover) != 0;

      auto ppen = bHighlighted ? (bHovered ? ptheme->m_ppenFocusAndHover.m_p : ptheme->m_ppenFocus.m_p) : (bHovered ? ptheme->m_ppenHover.m_p : ptheme->m_ppenFrame.m_p);

      auto rectangle = m_rectangle.at_origin();

      pdevice->rectangle(rectangle, ptheme->m_pbrushBackground, ppen);

      rectangle.left += 4;
      rectangle.top += 4;
      rectangle.right -= 4;
      rectangle.bottom -= 4;

      // The device takes the caption as it is and converts it for the platform.
      pdevice->draw_text(m_strText, rectangle, (::enum_align) (::e_align_horizontal_center | ::e_align_vertical_center), ::e_draw_text_single_line, ptheme->m_pbrushBackground, ptheme->m_pbrushText, ptheme->m_pfont);

   }


   void button::on_char(int iCharacter)
   {

      if (iCharacter != 13 && iCharacter != 32)
      {

         return;

      }

      click_by_key();

   }


   bool button::is_focusable()
   {

      return true;

   }


} // namespace micro
