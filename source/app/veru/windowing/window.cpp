#include "veru/windowing/window.h"

#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/function/callable_procedure.h"
#include "veru/image/image.h"
#include "veru/message/message.h"
#include "veru/task/task.h"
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


   ::user::interaction * window::host_interaction()
   {

      return m_pinteractionHost;

   }


   ::user::interaction * window::get_keyboard_focus()
   {

      return dynamic_cast < ::user::interaction * >(m_puserinteractionKeyboardFocus.m_p);

   }


   void window::call_by_kind(int iKind, const ::function < void() > & procedure)
   {

      switch (iKind)
      {
      case e_window_route_send:
      case e_window_route_user_send:
      case e_call_kind_send:
         send_procedure(procedure);
         return;
      default:
         post_procedure(procedure);
         return;
      }

   }


   void window::send_procedure(const ::function < void() > & procedure)
   {

      auto ptask = m_puserthread;

      if (!ptask || ptask->is_current_task())
      {

         procedure();

         return;

      }

      ptask->_send(procedure, nullptr, 0);

   }


   void window::post_procedure(const ::function < void() > & procedure)
   {

      auto ptask = m_puserthread;

      if (!ptask)
      {

         procedure();

         return;

      }

      ptask->post_procedure(procedure);

   }


   ::point_i32 window::client_screen_origin()
   {

      return m_rectangleWindow.top_left();

   }


   void window::client_to_screen(::point_i32 & point)
   {

      auto pointOrigin = client_screen_origin();

      point.x += pointOrigin.x;

      point.y += pointOrigin.y;

   }


   void window::screen_to_client(::point_i32 & point)
   {

      auto pointOrigin = client_screen_origin();

      point.x -= pointOrigin.x;

      point.y -= pointOrigin.y;

   }


   namespace
   {


      // The element's origin in its host's coordinates: the design origins up to the host.
      ::point_i32 host_offset_of(::user::interaction * pinteraction, ::user::interaction * pinteractionHost)
      {

         ::point_i32 point;

         for (auto p = pinteraction; ::is_set(p) && p != pinteractionHost; p = p->get_parent())
         {

            auto & state = p->m_layout.design();

            point.x += state.m_point.x;

            point.y += state.m_point.y;

         }

         return point;

      }


   } // namespace


   void window::client_to_host(::user::interaction * pinteraction, ::point_i32 & point)
   {

      auto pointOffset = host_offset_of(pinteraction, m_pinteractionHost);

      point.x += pointOffset.x;

      point.y += pointOffset.y;

   }


   void window::host_to_client(::user::interaction * pinteraction, ::point_i32 & point)
   {

      auto pointOffset = host_offset_of(pinteraction, m_pinteractionHost);

      point.x -= pointOffset.x;

      point.y -= pointOffset.y;

   }


   bool window::point_conversion(::user::interaction *, ::point_i32 &)
   {

      return false;

   }


   float window::get_dpi_value()
   {

      return 96.0f;

   }


   bool window::on_configure_timer()
   {

      return true;

   }


   bool is_private_object_message(unsigned int uMessage)
   {

      switch (uMessage)
      {
      case ::e_message_private_8811:
      case ::e_message_topic:
      case ::e_message_text_composition:
      case ::e_message_docking:
      case ::e_message_create_callback:
      case ::e_message_destroy_window:
      case ::e_message_notify_icon:
         return true;
      default:
         return false;
      }

   }


   bool window::accepts_native_message(unsigned int uMessage, long long lparam)
   {

      if (!is_private_object_message(uMessage))
      {

         return true;

      }

      // These travel in process only: as an object inside a carrier, or by address through
      // the element's channel.
      if (uMessage == ::e_message_text_composition || uMessage == ::e_message_docking)
      {

         return false;

      }

      // The carrier's and the topic's object is taken by the message factory itself.
      if (uMessage == ::e_message_private_8811 || uMessage == ::e_message_topic)
      {

         return m_postedtokentable.contains(lparam);

      }

      return m_postedtokentable.take(lparam).is_set();

   }


   long long window::add_posted_object(::particle * pparticle)
   {

      return m_postedtokentable.add(pparticle);

   }


   void window::message_handler(::message::message * pmessage)
   {

      ::channel::route_message(pmessage);

   }


} // namespace windowing
