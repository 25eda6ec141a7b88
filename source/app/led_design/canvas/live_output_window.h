#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/user/frame/main_window.h"


class Global;
class LiveOutputScreen;
namespace message { class message; }


// The window that shows the frame full screen on a chosen monitor: a main window whose native
// window, where the windowing back-end makes one, has no caption, border or caption buttons;
// without one it only keeps its placement and state.
class live_output_window :
   public ::user::main_window
{
public:


   ::Global * m_pglobal = nullptr;
   // Made when the native window is created.
   ::pointer < ::LiveOutputScreen > m_pscreen;
   ::rectangle_i32 m_rectangleMonitor;
   ::enum_display m_edisplay = ::e_display_none;


   live_output_window();
   ~live_output_window() override;


   // Placed full screen on the monitor and drawn continuously, then the native window, whose
   // creation makes the screen.
   void initialize_live_output_window(::Global * pglobal, const ::rectangle_i32 & rectangleMonitor);
   bool has_native_frame() override;
   void install_message_routing(::channel * pchannel) override;
   void on_message_create(::message::message * pmessage);
   void on_message_destroy(::message::message * pmessage);
   void on_message_close(::message::message * pmessage);
   // The window system's close request goes through the close handler: live output ends only
   // by choosing no monitor.
   bool on_message_close() override;
   void place_on(const ::rectangle_i32 & rectangleMonitor);
   void display(::enum_display edisplay);
   bool is_window_visible() const;
   // Ends the native window, then breaks the window's and the screen's hold on each other.
   void destroy_live_output_window();


};


// What holds the one live output window of a program: the design tool's application.
class live_output_owner
{
public:


   // Made when a monitor is first chosen for the live output, then kept, hidden and shown.
   ::pointer < ::live_output_window > m_pliveoutputwindow;


   virtual ~live_output_owner();


   // The window ended and let go; nothing when none was made.
   void release_live_output();

   // A new frame on the live output when it is shown; nothing before a monitor was chosen.
   void redraw_live_output();


};
