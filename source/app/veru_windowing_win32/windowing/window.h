#pragma once


#include "veru/windowing/veru_window.h"
#include "veru_windowing_win32/windowing/windows_window.h"


struct HDC__;
class task;
namespace nano { namespace graphics { class device; } }
namespace micro { class elemental; }


namespace win32
{


   namespace veru
   {


      namespace windowing
      {


         // The native popup window of a top-level interaction of the built-in interface: it
         // feeds the messages to its elemental, paints it off screen through the nano
         // graphics, and comes to the front in three stages across threads.
         class window :
            virtual public ::veru::windowing::window,
            virtual public ::windows::window
         {
         public:


            // The non-client area is drawn active (the last WM_NCACTIVATE).
            bool m_bActive = false;
            ::pointer < ::task > m_ptaskCreating;
            ::pointer < ::nano::graphics::device > m_pdevice;


            window();
            ~window() override;


            virtual void draw(::HDC__ * hdc);
            virtual long long nano_window_procedure(unsigned int uMessage, unsigned long long wparam, long long lparam);
            // One step of a native loop; 0 once WM_QUIT was taken.
            virtual int message_loop_step();

            void create_window() override;
            void create_child(::user::element * pelementParent) override;
            void destroy_window() override;
            void set_position(const ::point_i32 & point) override;
            void redraw() override;
            void get_window_rectangle(::rectangle_i32 & rectangle) override;
            void set_cursor(::enum_cursor ecursor) override;
            void set_mouse_capture() override;
            bool has_mouse_capture() override;
            void release_mouse_capture() override;
            void * native_handle() override;
            bool native_window_exists() override;
            void show_window() override;
            void hide_window() override;
            void show_system_menu(::user::mouse * pmouse) override;
            bool window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam) override;
            long long finalize() override;
            void _user_post(const ::function < void() > & procedure) override;
            bool send_to_native_window_thread(const ::function < void() > & procedure) override;
            bool post_to_native_window_thread(const ::function < void() > & procedure) override;


         protected:


            ::micro::elemental * elemental();
            ::pointer < ::user::mouse > mouse_message(long long lparam);
            void on_mouse_button(unsigned int uMessage, long long lparam);
            void on_mouse_move_message(long long lparam);
            void paint_off_screen();
            void activate_in_foreground_thread();
            void activate_in_own_thread();


         };


      } // namespace windowing


   } // namespace veru


} // namespace win32
