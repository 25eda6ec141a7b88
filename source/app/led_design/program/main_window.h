#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/user/interaction.h"


namespace Halvern_VestrelPro { class MainScreen; }


namespace led_design
{


   class application;


   // The design tool's one top-level window: a framed native window that shows the main
   // screen, lays it out anew when its size changes, has the application keep its rectangle
   // when it moves or changes size, and ends the program when it is closed.
   class main_window :
      public ::user::interaction
   {
   public:


      // The application owns this window and outlives it.
      ::led_design::application * m_papplication = nullptr;
      ::pointer < ::Halvern_VestrelPro::MainScreen > m_pmainscreen;
      // False until the widgets are built: sizes reported before that lay nothing out.
      bool m_bCreated = false;


      main_window();
      ~main_window() override;


      // Binds the application and makes the screen, before any native window exists.
      void initialize_main_window(::led_design::application * papplication);
      // The native window on the rectangle (screen pixels, caption and border included), the
      // widgets, then the screen as the window's appearance; false without a native window.
      bool create_main_window(const ::rectangle_i32 & rectangle);
      void show_main_window();
      // Ends the drawing and the native window, then breaks the window's and the screen's
      // hold on each other.
      void destroy_main_window();

      void set_size(const ::size_type < int > & size) override;
      bool on_message_close() override;
      void on_message_reposition() override;


   };


} // namespace led_design
