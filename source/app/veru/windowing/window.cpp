#include "veru/windowing/window.h"

#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/function/callable_procedure.h"
#include "veru/image/image.h"
#include "veru/user/interaction.h"
#include "veru/windowing/graphics_thread.h"


namespace windowing
{


   window::window() = default;


   window::~window() = default;


   bool window::is_shown_display(::enum_display edisplay)
   {

      return edisplay != ::e_display_none && edisplay != ::e_display_hide && edisplay != ::e_display_iconic;

   }


   void window::create_host_window(::user::interaction * pinteraction, const ::rectangle_i32 & rectangle)
   {

      m_pinteractionHost = pinteraction;

      m_rectangleWindow = rectangle;

      pinteraction->set_size({ rectangle.width(), rectangle.height() });

      create_window();

      set_flag(0x8000);

      m_pgraphicsthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([this]() { do_graphics(); }));

   }


   void window::post_redraw()
   {

      if (m_pgraphicsthread)
      {

         m_pgraphicsthread->post_redraw();

      }

   }


   void window::do_graphics()
   {

      auto pinteraction = m_pinteractionHost;

      if (!pinteraction)
      {

         return;

      }

      ::user::interaction_lock lock(pinteraction);

      const auto size = pinteraction->m_sizeClient;

      if (size.cx <= 0 || size.cy <= 0)
      {

         return;

      }

      if (!m_pimageBuffer)
      {

         ::factory::__øconstruct(this, factory_map(), m_pimageBuffer);

      }

      if (m_pimageBuffer->m_size != size)
      {

         m_pimageBuffer->create(size);

         // A new buffer holds no earlier frame to keep: all of it is drawn.
         pinteraction->set_need_redraw({}, {});

      }

      auto pgraphics = m_pimageBuffer->get_graphics();

      pinteraction->draw_frame(pgraphics);

      pgraphics->sync();

      update_screen(m_pimageBuffer);

   }


   void window::update_screen(::image::image *)
   {

   }


   void window::destroy_host_window()
   {

      m_pgraphicsthread.reset();

      m_pinteractionHost = nullptr;

      m_pimageBuffer.release();

   }


   void window::display(::enum_display edisplay, ::user::activation_token *)
   {

      m_edisplay = edisplay;

   }


   bool window::is_window_visible()
   {

      return is_shown_display(m_edisplay);

   }


} // namespace windowing
