#include "windowing_win32/windowing/window.h"

#include "windowing_win32/graphics/buffer.h"

#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/message/dispatcher.h"
#include "veru/user/interaction.h"

#include <mutex>


namespace windowing_win32
{


   void window::install_message_routing_placement(::channel * pchannel)
   {

      pchannel->add_message_handler(::e_message_show_window, ::message::dispatcher(this, &::windowing::window::on_message_show_window));

   }


   bool window::is_layered_window()
   {

      return m_hwnd && ((unsigned int) ::GetWindowLongW(m_hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;

   }


   bool window::prepare_buffer_image(const ::size_i32 & size)
   {

      auto pbuffer = is_layered_window() ? dynamic_cast < ::windowing_win32::buffer * >(defer_create_graphics()) : nullptr;

      auto pitem = pbuffer ? pbuffer->get_buffer_item() : nullptr;

      if (!pitem || !pitem->m_pimage)
      {

         return ::windowing::window::prepare_buffer_image(size);

      }

      std::lock_guard < std::recursive_mutex > lock(*pitem->m_pmutex);

      const bool bNew = m_pimageBuffer != pitem->m_pimage || pitem->m_pimage->m_size != size;

      pitem->m_size = size;

      if (pitem->m_pimage->m_size != size && !pbuffer->update_buffer(pitem))
      {

         pitem->m_pimage->create(size);

      }

      m_pimageBuffer = pitem->m_pimage;

      return bNew;

   }


   void window::update_screen(::image::image * pimage)
   {

      if (!::IsWindow(m_hwnd))
      {

         return;

      }

      auto pbuffer = is_layered_window() ? dynamic_cast < ::windowing_win32::buffer * >(get_graphics()) : nullptr;

      auto pitem = pbuffer ? pbuffer->get_buffer_item() : nullptr;

      if (pitem && pitem->m_pimage == pimage)
      {

         std::lock_guard < std::recursive_mutex > lock(*pitem->m_pmutex);

         pitem->m_pointScreen = m_rectangleWindow.top_left();

         pitem->m_sizeScreen = m_rectangleWindow.size();

         pbuffer->on_update_screen(pitem);

         return;

      }

      update_screen_device_context(pimage);

   }


} // namespace windowing_win32
