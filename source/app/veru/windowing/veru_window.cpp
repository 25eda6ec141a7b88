#include "veru/windowing/veru_window.h"

#include "veru/exception/throw_exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/application.h"
#include "veru/string/string.h"
#include "veru/user/frame/frame_interaction.h"
#include "veru/user/frame/system_command.h"
#include "veru/user/interaction/veru_interaction.h"
#include "veru/windowing/windowing.h"

#include <climits>



namespace veru
{


   namespace windowing
   {


      window::window() = default;


      window::~window() = default;


      void window::set_user_interaction(::veru::user::interaction * pinteraction)
      {

         if (::is_null(pinteraction))
         {

            ::throw_plain_exception();

         }

         m_puserinteraction = pinteraction;

      }


      void * window::native_handle()
      {

         return nullptr;

      }


      void window::bind_user_interaction(::veru::user::interaction * pinteraction)
      {

         m_puserinteraction = pinteraction;

         if (::is_set(pinteraction))
         {

            pinteraction->m_pwindow = this;

         }

      }


      ::point_i32 window::get_position()
      {

         return m_rectangleWindow.top_left();

      }


      bool window::native_window_exists()
      {

         return false;

      }


      bool window::set_native_focus()
      {

         return false;

      }


      void window::set_focus_interaction(::veru::user::interaction * pinteraction)
      {

         m_puserinteractionKeyboardFocus = pinteraction;

         if (!set_native_focus())
         {

            set_keyboard_focus();

         }

      }


      bool window::has_native_window()
      {

         return native_window_exists();

      }


      void window::on_window_mouse_enter()
      {

      }


      void window::on_window_mouse_leave()
      {

         if (!m_puserinteractionHover)
         {

            return;

         }

         auto pinteractionHover = m_puserinteractionHover;

         m_puserinteractionHover.release();

         pinteractionHover->on_mouse_leave(nullptr);

      }


      void window::show_window()
      {

      }


      void window::hide_window()
      {

      }


      void window::show_system_menu(::user::mouse * pmouse)
      {

      }


      bool window::is_window_active()
      {

         auto pframe = dynamic_cast < ::veru::user::frame_interaction * >(m_puserinteraction.m_p);

         return ::is_null(pframe) || pframe->has_frame_flag(::e_frame_active);

      }


      ::rectangle_i32 window::_get_window_rectangle()
      {

         return {};

      }


      void window::_set_rectangle(const ::rectangle_i32 & rectangle)
      {

         // A side that does not fit in 32 bits has no size to give: the rectangle is refused whole.
         const long long iWidth = (long long) rectangle.right - rectangle.left;

         const long long iHeight = (long long) rectangle.bottom - rectangle.top;

         if (iWidth > INT_MAX || iWidth < INT_MIN || iHeight > INT_MAX || iHeight < INT_MIN)
         {

            return;

         }

         _set_size(rectangle.size());

         _set_position(rectangle.top_left());

      }


      void window::_set_position(const ::point_i32 & point)
      {

      }


      void window::_set_size(const ::size_i32 & size)
      {

      }


      void window::on_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken)
      {

         switch (::user::system_command_of(pszCommand))
         {
         case ::user::e_system_command_minimize:
            window_minimize();
            return;
         case ::user::e_system_command_maximize:
            window_maximize();
            return;
         case ::user::e_system_command_about_box:
            if (m_pcontext)
            {
               m_pcontext->show_about_box(pactivationtoken);
            }
            return;
         case ::user::e_system_command_close:
            window_close();
            return;
         default:
            return;
         }

      }


      void window::on_close_button()
      {

         if (m_puserinteraction)
         {

            m_puserinteraction->on_close_button();

         }

      }


      void window::on_minimize_button()
      {

         if (m_puserinteraction)
         {

            m_puserinteraction->on_minimize_button();

         }

      }


      void window::on_maximize_button()
      {

         if (m_puserinteraction)
         {

            m_puserinteraction->on_maximize_button();

         }

      }


      unsigned long long window::windowing_thread_id()
      {

         auto pwindowing = ::veru::windowing::system_windowing_if_any();

         return ::is_set(pwindowing) ? pwindowing->windowing_thread_id() : 0;

      }


      void window::_main_send(const ::function < void() > & procedure)
      {

         // The system's send runs the procedure at once on the calling thread.
         procedure();

      }


      void window::_main_post(const ::function < void() > & procedure)
      {

         _user_post(procedure);

      }


      void window::_user_post(const ::function < void() > & procedure)
      {

         // Without a native window there is no other thread to queue it on.
         procedure();

      }


      bool window::send_to_native_window_thread(const ::function < void() > &)
      {

         return false;

      }


      bool window::post_to_native_window_thread(const ::function < void() > &)
      {

         return false;

      }


      ::veru::user::interaction * window::veru_user_interaction()
      {

         return m_puserinteraction.m_p;

      }


      ::veru::windowing::window * window::veru_windowing_window()
      {

         return this;

      }


      ::windowing::window * window::windowing_window()
      {

         return nullptr;

      }


      void window::handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken)
      {

         if (!m_puserinteraction)
         {

            ::throw_plain_exception();

         }

         m_puserinteraction->handle_system_command(pszCommand, pactivationtoken);

      }


      void window::on_close_request()
      {

         if (m_puserinteraction)
         {

            m_puserinteraction->on_close_request();

         }

      }


      void window::set_cursor(::enum_cursor ecursor)
      {

         if (m_puserinteraction)
         {

            m_puserinteraction->set_cursor(ecursor);

         }

      }


      void window::set_mouse_capture()
      {

         // An interaction names itself the capture holder before it asks the window, so a
         // request that comes from one ends here instead of going round again.
         if (!m_puserinteraction || m_puserinteractionCapture)
         {

            return;

         }

         auto pframe = dynamic_cast < ::veru::user::frame_interaction * >(m_puserinteraction.m_p);

         if (::is_set(pframe) && pframe->has_frame_flag(::e_frame_mouse_captured))
         {

            return;

         }

         m_puserinteraction->set_mouse_capture();

         if (::is_set(pframe))
         {

            pframe->m_uFrameFlags |= ::e_frame_mouse_captured;

         }

      }


      bool window::has_mouse_capture()
      {

         auto pwindowing = ::veru::windowing::system_windowing_if_any();

         return ::is_set(pwindowing) && pwindowing->get_capture_window() == this;

      }


      void window::release_mouse_capture()
      {

         m_puserinteractionCapture.release();

         auto pframe = dynamic_cast < ::veru::user::frame_interaction * >(m_puserinteraction.m_p);

         if (::is_null(pframe) || !pframe->has_frame_flag(::e_frame_mouse_captured))
         {

            return;

         }

         pframe->m_uFrameFlags &= ~(unsigned long long) ::e_frame_mouse_captured;

         pframe->release_mouse_capture();

      }


      void window::set_rectangle(const ::rectangle_i32 & rectangle)
      {

         ::pointer < window > pwindow(this);

         _main_send(::procedure_of([pwindow, rectangle]() { pwindow->_set_rectangle(rectangle); }));

      }


      void window::set_position(const ::point_i32 & point)
      {

         ::pointer < window > pwindow(this);

         _main_post(::procedure_of([pwindow, point]() { pwindow->_set_position(point); }));

      }


      void window::set_size(const ::size_i32 & size)
      {

         ::pointer < window > pwindow(this);

         _main_post(::procedure_of([pwindow, size]() { pwindow->_set_size(size); }));

      }


      void window::get_rectangle(::rectangle_i32 & rectangle)
      {

         rectangle = m_rectangleWindow;

      }


      void window::get_window_rectangle(::rectangle_i32 & rectangle)
      {

         rectangle = {};

         ::pointer < window > pwindow(this);

         auto prectangle = &rectangle;

         _main_send(::procedure_of([pwindow, prectangle]() { *prectangle = pwindow->_get_window_rectangle(); }));

      }


      ::string & window::get_window_text_ex(::string & str, long long iOption)
      {

         str.clear();

         return str;

      }


      void window::set_keyboard_focus()
      {

      }


      long long window::finalize()
      {

         m_puserinteraction.release();

         m_puserinteractionKeyboardFocus.release();

         m_puserinteractionHover.release();

         m_puserinteractionCapture.release();

         auto pwindowing = ::veru::windowing::system_windowing_if_any();

         if (::is_set(pwindowing))
         {

            pwindowing->erase_window(this);

         }

         return ::user::element::finalize();

      }


   } // namespace windowing


} // namespace veru
