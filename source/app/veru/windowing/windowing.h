#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/color/color.h"
#include "veru/department/department.h"
#include "veru/task/task.h"


namespace user { class activation_token; }


namespace veru
{


   namespace windowing
   {


      class display;
      class window;


      // The windowing department: the task whose thread runs the native message loop, the
      // way procedures reach that thread, the light or dark preference and the display.
      class windowing :
         public ::veru::department,
         public ::task
      {
      public:


         ::veru::time m_timeThemeChange;
         ::pointer < ::veru::windowing::display > m_pdisplay;
         // The live windows of this windowing; a window leaves when it is destroyed.
         ::pointer_array < ::veru::windowing::window > m_windowa;
         // Set by the back-end while one of its windows holds the mouse capture.
         ::veru::windowing::window * m_pwindowCapture = nullptr;
         int m_iWindowingKind = 0;


         windowing();
         ~windowing() override;


         // A department's kind codes and a particle's call kinds are both in reach.
         using ::veru::department::call_by_kind;
         using ::particle::call_by_kind;


         virtual void initialize_windowing();
         // The task's step, then the windowing's own initialisation, once: the loop's thread
         // runs it before it pumps.
         void initialize_synchronization() override;
         virtual void windowing_main_loop();
         virtual void windowing_post_quit();
         // Called by the main loop before the system posts its start requests.
         virtual void on_start_main_loop();
         virtual bool init_threads();
         // When the system's theme last changed: written on the windowing's thread, read on
         // any, whole under the lock.
         virtual void set_theme_change_time(const ::veru::time & time);
         virtual ::veru::time theme_change_time();
         virtual ::pointer < ::user::activation_token > create_activation_token();
         virtual void show_native_message_box(const ::pointer < ::particle > & pparticle);
         virtual ::color::color get_background_color();
         virtual bool is_dark_mode();
         virtual void set_dark_mode(bool bDark);
         // The background colour with its dark flag (red + green + blue at most half of 765).
         virtual void update_background_color();
         // The system's theme changed; nothing in the base, the platform picks its colour again.
         virtual void refresh_window_background_color();
         // The system takes the colour (only the dark flag for a transparent one); then every
         // window gets topic 0x100097.
         virtual void set_background_color(bool bDark, const ::color::color & color);
         // A command of the application to the windowing (0x4000003D: its menu changed);
         // nothing in the base.
         virtual void windowing_command(long long iCommand, long long iArgument);
         // A hook the system runs for its topic 0x4000004b; nothing in the base.
         virtual void windowing_hook(long long iArgument);
         virtual double get_dpi();
         virtual float point_to_pixel(float fPoints);
         // Topic 0x100098 is passed to every window; others are not the windowing's.
         void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
         // The window list as it is now, taken under the lock, so a walk calls outside it.
         ::pointer_array < ::veru::windowing::window > window_copy();

         // Call kind 17: a send; by default handed on as the system target's send.
         virtual void _main_send(const ::function < void() > & procedure);
         // Call kind 18: a post; by default handed on as the system target's post.
         virtual void _main_post(const ::function < void() > & procedure);

         virtual void add_window(::veru::windowing::window * pwindow);
         virtual void erase_window(::veru::windowing::window * pwindow);
         virtual ::veru::windowing::window * get_capture_window();
         // The window that hosts every interaction without one of its own; none here.
         virtual ::veru::windowing::window * get_host_window();
         virtual int windowing_kind();
         // The thread that runs the message loop.
         virtual unsigned long long windowing_thread_id();

         // The windowing of the upper layer, when this one is it; none in the base.
         virtual ::veru::windowing::windowing * upper_windowing();

         // The one display, made through the factory on first request.
         virtual ::veru::windowing::display * display();

         void post_to_self(const ::function < void() > & procedure) override;
         void post_to_self_b(const ::function < void() > & procedure) override;
         long long finalize() override;


      };


      // The system's windowing when there is a system that has or can make one.
      ::veru::windowing::windowing * system_windowing_if_any();


   } // namespace windowing


} // namespace veru
