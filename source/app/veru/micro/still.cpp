#include "veru/micro/still.h"

#include "veru/user/input/mouse.h"
#include "veru/micro/theme.h"
#include "veru/nano/graphics/device.h"
#include "veru/nano/graphics/icon.h"
#include "veru/windowing/veru_window.h"


namespace micro
{


   still::still() = default;


   still::~still() = default;


   void still::set_icon(::nano::graphics::icon * picon)
   {

      m_picon = picon;

   }


   void still::on_draw(::nano::graphics::device * pdevice)
   {

      if (m_picon)
      {

         pdevice->draw_icon(m_picon, 0, 0, m_rectangle.width(), m_rectangle.height());

         return;

      }

      auto ptheme = get_theme();

      auto rectangle = m_rectangle.at_origin();

      rectangle.left--;
      rectangle.top--;
      rectangle.right++;
      rectangle.bottom++;

      auto pbrushText = ptheme->m_pbrushText.m_p;

      if (m_bLink)
      {

         pbrushText = has_mouse_capture() ? ptheme->m_pbrushPressedLink.m_p : ptheme->m_pbrushLink.m_p;

      }

      pdevice->draw_text(m_strText, rectangle, (::enum_align) (::e_align_horizontal_center | ::e_align_vertical_center), ::e_draw_text_single_line, ptheme->m_pbrushBackground, pbrushText, ptheme->m_pfont);

   }


   void still::on_char(int iCharacter)
   {

      if (iCharacter != 13 && iCharacter != 32)
      {

         return;

      }

      click_by_key();

   }


   void still::fit_to_text()
   {

      if (!m_picon)
      {

         ::micro::elemental::fit_to_text();

         return;

      }

      // The icons of the nano graphics answer no size of their own: 0 by 0.
      m_rectangle.right = m_rectangle.left;

      m_rectangle.bottom = m_rectangle.top;

   }


   void still::on_mouse_move(::user::mouse * pmouse)
   {

      if (!m_bLink)
      {

         return;

      }

      auto pwindow = veru_windowing_window();

      if (::is_null(pwindow))
      {

         return;

      }

      if (pwindow->m_puserinteractionHover.m_p != this)
      {

         pwindow->m_puserinteractionHover = this;

         redraw();

         return;

      }

      ::rectangle_i32 rectangleWindow;

      pwindow->get_window_rectangle(rectangleWindow);

      auto pointWindow = rectangleWindow.top_left();

      auto & point = pmouse->m_pointScreen;

      auto bInside = point.x >= m_rectangle.left + pointWindow.x && point.x <= m_rectangle.right + pointWindow.x
         && point.y >= m_rectangle.top + pointWindow.y && point.y <= m_rectangle.bottom + pointWindow.y;

      if (bInside)
      {

         return;

      }

      pwindow->m_puserinteractionHover.release();

      redraw();

   }


   bool still::is_focusable()
   {

      return m_bLink;

   }


} // namespace micro
