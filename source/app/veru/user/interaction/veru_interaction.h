#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/operating_system/a_system_menu.h"
#include "veru/trace/source.h"
#include "veru/user/interaction/drag_client.h"
#include "veru/user/interaction/element.h"


namespace nano { namespace graphics { class device; } }
namespace user { class mouse; }


namespace veru
{


   namespace windowing { class window; }
   class timer_array;


   namespace user
   {


      // The window-like element of the base layer: it owns or shares a native window, sits in
      // a tree of parent and children and answers the window commands. It does not draw and has
      // no rectangle of its own: geometry questions go to its native window.
      class interaction :
         virtual public ::user::element,
         virtual public ::user::drag_client,
         virtual public ::source,
         virtual public ::user::check,
         virtual public ::user::text
      {
      public:


         enum enum_flag : unsigned int
         {

            // Lives inside a host window's element and makes no native window of its own.
            e_flag_hosted = 1,
            e_flag_hover = 4,

         };


         unsigned int m_uFlags = 0;
         // 1 while the element lives in a window: from its creation until its destruction.
         unsigned char m_uchAlive = 0;
         ::pointer < ::veru::windowing::window > m_pwindow;
         ::pointer < ::veru::user::interaction > m_pinteractionParent;
         ::pointer < ::veru::user::interaction > m_pinteractionOwner;
         ::pointer < ::pointer_array < ::veru::user::interaction > > m_pinteractionaChild;
         ::pointer < ::pointer_array < ::veru::user::interaction > > m_pinteractionaChildDestroying;
         ::pointer < ::veru::timer_array > m_ptimera;


         interaction();
         ~interaction() override;


         virtual void create();
         virtual void create_veru_windowing_window();
         virtual void set_veru_windowing_window(::veru::windowing::window * pwindow);
         virtual void take_children_for_destruction();
         // Replaces a timer of the same id; false while the timers are disabled.
         virtual bool set_timer(unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & procedure, bool bPeriodic);
         virtual void kill_timer(unsigned long long uTimer);
         virtual void draw(::nano::graphics::device * pdevice);
         virtual ::point_i32 get_window_position();
         // The innermost child under the mouse, in this interaction's coordinates.
         virtual ::veru::user::interaction * child_at_mouse(::user::mouse * pmouse, int iHitKind);
         // The topmost child holding the point; the edges belong to the child.
         virtual ::veru::user::interaction * child_at(const ::point_i32 & point, int iHitKind);
         virtual ::rectangle_i32 get_client_rectangle();
         virtual bool is_focusable();
         virtual bool is_thread_host();
         virtual void on_mouse_enter(::message::message * pmessage);
         virtual void on_mouse_leave(::message::message * pmessage);
         virtual bool uses_host_window();
         virtual ::veru::user::interaction * get_parent_interaction();
         virtual void defer_show_window();
         virtual ::point_i32 window_to_element_offset();
         virtual ::point_i32 element_to_window_offset();
         virtual ::point_i32 host_to_element_offset();
         virtual ::point_i32 get_window_screen_position();
         virtual bool is_message_window();
         virtual void on_close_button();
         virtual void on_minimize_button();
         virtual void on_maximize_button();
         // Only a framed window has a system menu.
         virtual ::pointer < ::operating_system::a_system_menu > create_system_menu(bool bAskWindow);
         // Writes the text to a new file in the application's details folder and opens it.
         virtual void show_details_file(const ::string & str);

         void create_window() override;
         ::veru::user::interaction * veru_user_interaction() override;
         // Its own window, else its parent's (children share it), else one made on demand.
         ::veru::windowing::window * veru_windowing_window() override;
         bool is_window_zoomed() override;
         void handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken) override;
         void set_mouse_capture() override;
         bool windowing_query() override;
         bool has_mouse_capture() override;
         void release_mouse_capture() override;
         void destroy_window() override;
         bool has_window() override;
         void set_position(const ::point_i32 & point) override;
         void redraw() override;
         void get_window_rectangle(::rectangle_i32 & rectangle) override;
         void set_keyboard_focus() override;
         ::string_stream & describe(::string_stream & stream) override;

         // Dragging the client area moves the window.
         void drag_set_mouse_capture() override;
         bool drag_start(::point_i32 & point, ::user::mouse * pmouse, ::item * pitem) override;
         ::point_i32 & drag_cursor_position(::point_i32 & point, ::item * pitem, const ::point_i32 & pointMessage) override;
         bool drag_shift(::item * pitem, ::user::mouse * pmouse) override;
         bool drag_hover(::item * pitem) override;
         void drag_release_mouse_capture(::user::mouse * pmouse) override;
         void drag_set_cursor(::item * pitem, ::user::mouse * pmouse) override;

         // Redraws when the colours or the theme change.
         void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
         // A procedure for the window's thread goes to the native window.
         void post_to_self_b(const ::function < void() > & procedure) override;

         long long finalize() override;


      protected:


         // The host window that the system's windowing offers to interactions without a window
         // of their own.
         ::veru::windowing::window * windowing_host_window();


      };


   } // namespace user


} // namespace veru
