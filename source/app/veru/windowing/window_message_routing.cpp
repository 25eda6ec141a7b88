#include "veru/windowing/window.h"

#include "veru/function/callable_procedure.h"
#include "veru/graphics/graphics.h"
#include "veru/message/dispatcher.h"
#include "veru/message/geometry_message.h"
#include "veru/message/window_message.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/user/interaction/interaction_scaler.h"
#include "veru/windowing/placement_log.h"

#include <climits>


namespace windowing
{


   namespace
   {


      void request_whole_redraw_of(::user::interaction * pinteraction)
      {

         pinteraction->set_need_redraw(std::vector < ::rectangle_i32 >{}, ::function < void() >{});

         pinteraction->post_redraw(true);

      }


      void mark_need_layout_upwards(::user::interaction * pinteraction)
      {

         for (auto p = pinteraction; ::is_set(p); p = p->get_parent())
         {

            p->m_optionalNeedLayout.set(true);

         }

      }


      // The sketch takes what the native window shows; the element's own set_position would
      // carry it back to the native window.
      void set_state_position(::user::interaction * pinteraction, ::user::enum_layout elayout, const ::point_i32 & point)
      {

         pinteraction->m_layout.state(elayout).m_point = point;

      }


      void set_state_size(::user::interaction * pinteraction, ::user::enum_layout elayout, const ::size_i32 & size)
      {

         pinteraction->m_layout.state(elayout).m_size = size;

      }


      // The native window may stand at the ends of the integers: its far side stops there
      // instead of wrapping around.
      int far_side(int iNear, long long iExtent)
      {

         return ::saturated_number < int >(iNear + iExtent);

      }


      bool is_positive_shown_or_undefined(::enum_display edisplay)
      {

         return edisplay == ::e_display_undefined || (edisplay > 0 && edisplay != ::e_display_iconic);

      }


   } // namespace


   void window::install_message_routing(::channel * pchannel)
   {

      if (::is_null(pchannel))
      {

         return;

      }

      install_message_routing_placement(pchannel);

      pchannel->add_message_handler(::e_message_kill_focus, ::message::dispatcher(this, &window::on_message_kill_keyboard_focus));

      pchannel->add_message_handler(::e_message_destroy_window, ::message::dispatcher(this, &window::on_message_destroy_window));

      pchannel->add_message_handler(::e_message_destroy, ::message::dispatcher(this, &window::on_message_destroy));

      pchannel->add_message_handler(::e_message_capture_changed, ::message::dispatcher(this, &window::on_message_capture_changed));

      install_message_routing_creation(pchannel);

   }


   void window::install_message_routing_placement(::channel * pchannel)
   {

      pchannel->add_message_handler(::e_message_reposition, ::message::dispatcher(this, &window::on_message_reposition));

      pchannel->add_message_handler(::e_message_size, ::message::dispatcher(this, &window::on_message_size));

      pchannel->add_message_handler(::e_message_show_window, ::message::dispatcher(this, &window::on_message_show_window));

   }


   void window::install_message_routing_creation(::channel * pchannel)
   {

      pchannel->add_message_handler(::e_message_show_window, ::message::dispatcher(this, &window::on_message_show_window));

      pchannel->add_message_handler(::e_message_destroy, ::message::dispatcher(this, &window::on_message_destroy));

      pchannel->add_message_handler(::e_message_non_client_destroy, ::message::dispatcher(this, &window::on_message_non_client_destroy));

      pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &window::on_message_create));

      pchannel->add_message_handler(::e_message_create_callback, ::message::dispatcher(this, &window::on_message_after_create));

      pchannel->add_message_handler(::e_message_set_focus, ::message::dispatcher(this, &window::on_message_set_keyboard_focus));

   }


   bool window::is_user_moving_or_sizing()
   {

      if (m_bSystemMove || m_bSystemSize)
      {

         return true;

      }

      auto pinteraction = m_pinteractionHost;

      return ::is_set(pinteraction) && (pinteraction->is_client_item_dragged() || pinteraction->is_resize_item_dragged());

   }


   void window::on_message_reposition(::message::message * pmessage)
   {

      auto preposition = dynamic_cast < ::message::reposition * >(pmessage);

      auto pinteraction = m_pinteractionHost;

      if (::is_null(preposition) || ::is_null(pinteraction))
      {

         return;

      }

      if (pinteraction->m_pinteractionscaler)
      {

         pinteraction->m_pinteractionscaler->scale_to_monitor(pinteraction);

      }

      if (m_bSkipNextReposition)
      {

         m_bSkipNextReposition = false;

         return;

      }

      if (m_bDestroyImplOnly)
      {

         return;

      }

      auto point = preposition->m_pointPosition;

      const long long iWidth = (long long) m_rectangleWindow.right - m_rectangleWindow.left;

      const long long iHeight = (long long) m_rectangleWindow.bottom - m_rectangleWindow.top;

      m_rectangleWindow = { point.x, point.y, far_side(point.x, iWidth), far_side(point.y, iHeight) };

      if (m_edisplay == ::e_display_iconic || placement_log()->has_recent_point(point))
      {

         return;

      }

      if (is_user_moving_or_sizing())
      {

         return;

      }

      trace_information_format("window::on_message_reposition %d, %d", point.x, point.y);

      set_state_position(pinteraction, ::user::e_layout_sketch, point);

      pinteraction->m_bReposition = true;

      request_whole_redraw_of(pinteraction);

   }


   void window::on_message_size(::message::message * pmessage)
   {

      auto psize = dynamic_cast < ::message::size * >(pmessage);

      auto pinteraction = m_pinteractionHost;

      if (::is_null(psize) || ::is_null(pinteraction))
      {

         return;

      }

      if (m_bSkipNextSize)
      {

         m_bSkipNextSize = false;

         return;

      }

      if (m_bDestroyImplOnly)
      {

         return;

      }

      auto size = psize->m_size;

      m_rectangleWindow.right = far_side(m_rectangleWindow.left, size.cx);

      m_rectangleWindow.bottom = far_side(m_rectangleWindow.top, size.cy);

      if (placement_log()->has_recent_size(size))
      {

         return;

      }

      if (!is_positive_shown_or_undefined(pinteraction->m_layout.design().m_edisplay) || is_user_moving_or_sizing())
      {

         return;

      }

      trace_information_format("window::on_message_size %d, %d", size.cx, size.cy);

      set_state_size(pinteraction, ::user::e_layout_sketch, size);

      mark_need_layout_upwards(pinteraction);

      request_whole_redraw_of(pinteraction);

   }


   void window::on_configure(const ::rectangle_i32 & rectangle)
   {

      if (is_user_moving_or_sizing())
      {

         return;

      }

      ::pointer < window > pwindowHold(this);

      post_procedure(::procedure_of([pwindowHold, rectangle]() { pwindowHold->_on_configure(rectangle); }));

   }


   void window::_on_configure(const ::rectangle_i32 & rectangle)
   {

      auto pinteraction = m_pinteractionHost;

      if (::is_null(pinteraction) || pinteraction->m_layout.sketch().m_edisplay == ::e_display_iconic)
      {

         return;

      }

      auto & stateDesign = pinteraction->m_layout.design();

      auto & stateWindow = pinteraction->m_layout.window();

      const ::point_i32 point{ rectangle.left, rectangle.top };

      const ::size_i32 size{ rectangle.width(), rectangle.height() };

      if (rectangle == stateDesign.rectangle())
      {

         if (rectangle == stateWindow.rectangle())
         {

            return;

         }

         trace_information_format("on configure; setting to window rectangle (2) : %d, %d, %d, %d", rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);

         if (stateWindow.m_point != point)
         {

            set_state_position(pinteraction, ::user::e_layout_window, point);

         }

         if (stateWindow.m_size != size)
         {

            set_state_size(pinteraction, ::user::e_layout_window, size);

         }

         return;

      }

      trace_information_format("on configure; setting to window rectangle : %d, %d, %d, %d", rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);

      if (stateDesign.m_point != point)
      {

         set_state_position(pinteraction, ::user::e_layout_window, point);

         set_state_position(pinteraction, ::user::e_layout_sketch, point);

         pinteraction->m_bReposition = true;

      }

      if (stateDesign.m_size != size)
      {

         set_state_size(pinteraction, ::user::e_layout_window, size);

         set_state_size(pinteraction, ::user::e_layout_sketch, size);

         mark_need_layout_upwards(pinteraction);

      }

      request_whole_redraw_of(pinteraction);

   }


   void window::on_message_show_window(::message::message * pmessage)
   {

      auto pshowwindow = dynamic_cast < ::message::show_window * >(pmessage);

      auto pinteraction = m_pinteractionHost;

      if (::is_null(pshowwindow) || ::is_null(pinteraction))
      {

         return;

      }

      if (pshowwindow->m_bShow)
      {

         trace_information_format("windowing::window::on_message_show_window bShow = true");

         return;

      }

      trace_information_format("windowing::window::on_message_show_window bShow = false");

      ::pointer_array < ::user::interaction > interactionaMouseLeave;

      {

         std::lock_guard < std::recursive_mutex > lock(m_mutexWindow);

         interactionaMouseLeave = m_interactionaMouseLeave;

         m_interactionaMouseLeave.clear();

      }

      for (auto & pinteractionLeave : interactionaMouseLeave)
      {

         try
         {

            pinteractionLeave->send_message(::e_message_mouse_leave);

         }
         catch (...)
         {

         }

      }

      for (auto pchild = pinteraction->first_child_interaction(); ::is_set(pchild); pchild = pinteraction->next_child(pchild))
      {

         try
         {

            pchild->send_message(::e_message_show_window, 0, 1);

         }
         catch (...)
         {

         }

      }

   }


   void window::on_message_destroy(::message::message *)
   {

      leave_window_lists();

      if (auto pgraphics = m_pgraphics)
      {

         m_pgraphics.release();

         pgraphics->destroy_buffer();

      }

      std::lock_guard < std::recursive_mutex > lock(m_mutexWindow);

      m_interactionaMouseLeave.clear();

   }


   void window::track_mouse_leave()
   {

   }


   void window::add_mouse_leave(::user::interaction * pinteraction)
   {

      if (::is_null(pinteraction))
      {

         return;

      }

      bool bFirst = false;

      {

         std::lock_guard < std::recursive_mutex > lock(m_mutexWindow);

         if (m_interactionaMouseLeave.contains(pinteraction))
         {

            return;

         }

         bFirst = m_interactionaMouseLeave.is_empty();

         m_interactionaMouseLeave.add(pinteraction);

      }

      if (bFirst)
      {

         track_mouse_leave();

      }

   }


   void window::check_mouse_leave(const ::point_i32 & point, bool bForce)
   {

      ::pointer_array < ::user::interaction > interactionaLeft;

      {

         std::lock_guard < std::recursive_mutex > lock(m_mutexWindow);

         for (long long i = m_interactionaMouseLeave.get_count() - 1; i >= 0; i--)
         {

            ::pointer < ::user::interaction > pinteraction(m_interactionaMouseLeave.element_at(i));

            if (!bForce && pinteraction->is_point_inside(point))
            {

               continue;

            }

            m_interactionaMouseLeave.erase_at(i);

            if (pinteraction.m_p != m_pinteractionHost)
            {

               interactionaLeft.add(pinteraction);

            }

         }

      }

      for (auto & pinteraction : interactionaLeft)
      {

         pinteraction->send_message(::e_message_mouse_leave);

      }

   }


   void window::mouse_leave_step()
   {

      if (m_bDestroyImplOnly || m_bIgnoreMouseLeave)
      {

         return;

      }

      check_mouse_leave({ INT_MIN, INT_MIN }, true);

   }


} // namespace windowing
