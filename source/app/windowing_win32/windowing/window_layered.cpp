#include "windowing_win32/windowing/window.h"

#include "windowing_win32/graphics/buffer.h"

#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/message/dispatcher.h"
#include "veru/user/interaction/interaction.h"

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


} // namespace windowing_win32
