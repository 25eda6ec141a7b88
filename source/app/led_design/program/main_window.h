#pragma once


#include "veru/user/frame/main_window.h"


namespace Halvern_VestrelPro { class MainScreen; }


namespace led_design
{


   class application;


   // The design tool's one top-level window: the framework's main window showing the main
   // screen, which it lays out anew when its size changes; the application keeps its rectangle
   // when it moves or changes size, and every close request goes to the screen's quit question.
   class main_window :
      public ::user::main_window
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
      // The native window where the ratio rectangle places it (caption and border included),
      // the widgets, then the screen as the window's appearance; throws without a native window.
      void create_main_window(::request * prequest = nullptr) override;
      void show_main_window();
      // Ends the drawing and the native window, then breaks the window's and the screen's
      // hold on each other.
      void destroy_main_window();

      void set_size(const ::size_type < int > & size) override;
      bool on_message_close() override;
      // The native window reaches this window's handlers directly, not through handler
      // tables: the quit question's close request is answered here.
      long long route_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 & point) override;
      void on_message_reposition() override;


   };


} // namespace led_design
