#include "veru/graphics/graphics.h"

#include "veru/exception/interface_only.h"
#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <cstdint>


namespace graphics
{


   graphics::graphics() = default;


   graphics::~graphics() = default;


   void graphics::initialize_graphics_graphics(::windowing::window * pwindow)
   {

      m_pwindow = pwindow;

   }


   void graphics::destroy_buffer()
   {

      for (auto & pitem : m_bufferitema)
      {

         if (!pitem)
         {

            continue;

         }

         try
         {

            pitem->finalize();

         }
         catch (...)
         {

            // One frame that fails to finish must not keep the others alive.

         }

      }

      m_bufferitema.clear();

   }


   bool graphics::is_single_buffer_mode()
   {

      return true;

   }


   bool graphics::swap_buffers()
   {

      return true;

   }


   void graphics::update_screen()
   {

   }


   void graphics::on_update_screen(::graphics::buffer_item *)
   {

   }


   void graphics::buffer_size_and_position(::graphics::buffer_item * pitem)
   {

      trace_debug() << "::graphics::graphics::buffer_size_and_position (1)";

      auto pinteraction = m_pwindow ? m_pwindow->host_interaction() : nullptr;

      if (!pinteraction)
      {

         return;

      }

      trace_debug() << "::graphics::graphics::buffer_size_and_position (2)";

      auto & state = pinteraction->m_layout.state(::user::e_layout_design);

      pitem->m_point = { state.m_point.x, state.m_point.y };

      pitem->m_size = { state.m_size.cx, state.m_size.cy };

   }


   long long graphics::_001GetTopLeftWeightedOpaqueArea(const ::rectangle_i32 & rectangle)
   {

      std::lock_guard lockBuffer(m_mutexBuffer);

      auto pitem = get_screen_item();

      if (!pitem || !pitem->m_pimage)
      {

         return 0;

      }

      std::lock_guard lockItem(*pitem->m_pmutex);

      return pitem->m_pimage->_001GetTopLeftWeightedOpaqueArea(0, rectangle);

   }


   ::graphics::buffer_item * graphics::on_begin_draw(int & iPassCode)
   {

      trace_debug() << "::graphics::graphics::on_begin_draw";

      auto pitem = get_buffer_item();

      if (!pitem)
      {

         return nullptr;

      }

      trace_debug() << "::graphics::graphics::on_begin_draw : " << (long long) (::std::uintptr_t) pitem;

      pitem->m_iBeginDrawFlags = iPassCode;

      trace_debug() << "::graphics::graphics::going to call buffer_size_and_position";

      buffer_size_and_position(pitem);

      if (pitem->m_size.cx <= 0 || pitem->m_size.cy <= 0)
      {

         if (!(iPassCode & PASS_CODE_ALLOWS_DEFAULT_SIZE))
         {

            trace_information() << "window size is zero in begin draw!!";

            return nullptr;

         }

         pitem->m_size = { 512, 256 };

      }

      return _on_begin_draw(pitem) ? pitem : nullptr;

   }


   bool graphics::_on_begin_draw(::graphics::buffer_item *)
   {

      return true;

   }


   bool graphics::on_end_draw()
   {

      return swap_buffers();

   }


   bool graphics::update_buffer(::graphics::buffer_item *)
   {

      trace_debug() << "GRAPHICS::GRAPHICS::UPDATE_BUFFER returning true...";

      return true;

   }


   bool graphics::update_bitmap_source(const ::graphics::pixel_block &)
   {

      return false;

   }


   void graphics::set_bitmap_source(const ::string &)
   {

      for (int i = 0; i < 3; i++)
      {

         trace_information() << "GRAPHICS::SET_BITMAP_SOURCE NOT Implemented";

      }

   }


   void graphics::close_bitmap_source()
   {

      throw ::interface_only();

   }


   ::string graphics::get_bitmap_source()
   {

      return {};

   }


   ::graphics::buffer_item * graphics::get_buffer_item()
   {

      return nullptr;

   }


   ::graphics::buffer_item * graphics::get_screen_item()
   {

      return nullptr;

   }


} // namespace graphics
