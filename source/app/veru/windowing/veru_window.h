#pragma once


#include "veru/function/function.h"
#include "veru/user/interaction/element.h"


namespace user { class mouse; }


namespace veru
{


   namespace user { class interaction; }


   namespace windowing
   {


      // The native window of the base layer, seen from the platform-independent side: it shows
      // one interaction and keeps the interactions that hold the focus, the capture and the
      // mouse. The platform window supplies the native handle, showing and the native geometry.
      class window :
         virtual public ::user::element
      {
      public:


         bool m_bMouseTracked = false;
         ::rectangle_i32 m_rectangleWindow;
         // A move or a size chosen from the system menu is under way.
         bool m_bSystemMove = false;
         bool m_bSystemSize = false;
         ::pointer < ::veru::user::interaction > m_puserinteraction;
         ::pointer < ::veru::user::interaction > m_puserinteractionKeyboardFocus;
         ::pointer < ::veru::user::interaction > m_puserinteractionHover;
         ::pointer < ::veru::user::interaction > m_puserinteractionCapture;


         window();
         ~window() override;


         virtual void set_user_interaction(::veru::user::interaction * pinteraction);
         virtual void * native_handle();
         // Binds both ways: the interaction's window becomes this one.
         virtual void bind_user_interaction(::veru::user::interaction * pinteraction);
         virtual ::point_i32 get_position();
         virtual bool native_window_exists();
         // Whether the platform took the focus itself.
         virtual bool set_native_focus();
         virtual void set_focus_interaction(::veru::user::interaction * pinteraction);
         virtual bool has_native_window();
         virtual void on_window_mouse_enter();
         virtual void on_window_mouse_leave();
         virtual void show_window();
         virtual void hide_window();
         // The platform's own window menu at the mouse's screen point; none here.
         virtual void show_system_menu(::user::mouse * pmouse);
         // A frame says whether it is active; any other interaction counts as active.
         virtual bool is_window_active();
         virtual ::rectangle_i32 _get_window_rectangle();
         virtual void _set_rectangle(const ::rectangle_i32 & rectangle);
         virtual void _set_position(const ::point_i32 & point);
         virtual void _set_size(const ::size_i32 & size);
         virtual void on_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken);
         virtual void on_close_button();
         virtual void on_minimize_button();
         virtual void on_maximize_button();
         virtual unsigned long long windowing_thread_id();

         // Geometry is carried to the window's thread: a send returns after the procedure ran.
         virtual void _main_send(const ::function < void() > & procedure);
         virtual void _main_post(const ::function < void() > & procedure);
         // Where a post ends; the platform window queues it on the thread of its native window.
         virtual void _user_post(const ::function < void() > & procedure);
         // The thread of the native window runs the procedure and the call returns once it ran;
         // false when no native window of another thread took it (the caller runs it then).
         virtual bool send_to_native_window_thread(const ::function < void() > & procedure);
         // Queued on the thread of the native window, from that thread too; false when there is
         // no native window to queue it on.
         virtual bool post_to_native_window_thread(const ::function < void() > & procedure);

         ::veru::user::interaction * veru_user_interaction() override;
         ::veru::windowing::window * veru_windowing_window() override;
         ::windowing::window * windowing_window() override;
         void handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken) override;
         void on_close_request() override;
         void set_cursor(::enum_cursor ecursor) override;
         void set_mouse_capture() override;
         // Whether the windowing says this window holds the capture.
         bool has_mouse_capture() override;
         void release_mouse_capture() override;
         void set_rectangle(const ::rectangle_i32 & rectangle) override;
         void set_position(const ::point_i32 & point) override;
         void set_size(const ::size_i32 & size) override;
         void get_rectangle(::rectangle_i32 & rectangle) override;
         void get_window_rectangle(::rectangle_i32 & rectangle) override;
         ::string & get_window_text_ex(::string & str, long long iOption) override;
         void set_keyboard_focus() override;

         // Lets go of the interactions and leaves the windowing's list, then the element's own step.
         long long finalize() override;


      };


   } // namespace windowing


} // namespace veru
