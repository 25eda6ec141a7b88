#include "main_window.h"
#include "application.h"

#include "led_design/shell/MainScreen.h"
#include "veru/platform/system.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing.h"


namespace led_design
{


   main_window::main_window()
   {

      m_rectangleRatio = { 0.05, 0.05, 0.89, 0.89 };

      m_strWindowText = "Vestrel LED Pro";

   }


   main_window::~main_window() = default;


   void main_window::initialize_main_window(::led_design::application * papplication)
   {

      m_papplication = papplication;

      m_pcontext = papplication;

      m_pmainscreen = ::pointer < ::Halvern_VestrelPro::MainScreen >::adopt(new ::Halvern_VestrelPro::MainScreen(this));

   }


   void main_window::create_main_window(::request * prequest)
   {

      ::user::main_window::create_main_window(prequest);

      {

         // The graphics thread may already be asked for a frame.
         ::user::interaction_lock lock(this);

         m_pmainscreen->create_main_screen();

         m_pmainscreen->create_right_panel();

         set_appearance(m_pmainscreen.get());

         m_bCreated = true;

      }

   }


   void main_window::show_main_window()
   {

      if (!m_pwindow)
      {

         return;

      }

      m_pwindow->display(::e_display_normal);

      set_need_redraw({}, {});

      post_redraw();

   }


   void main_window::destroy_main_window()
   {

      m_bCreated = false;

      destroy_host_window();

      if (m_pmainscreen)
      {

         m_pmainscreen->dispose();

         m_pmainscreen->m_phost.release();

      }

      m_pappearance.release();

      m_pmainscreen.release();

   }


   void main_window::set_size(const ::size_type < int > & size)
   {

      ::user::interaction::set_size(size);

      if (!m_bCreated || !m_pmainscreen)
      {

         return;

      }

      {

         ::user::interaction_lock lock(this);

         m_pmainscreen->set_size(size);

         m_pmainscreen->set_need_layout();

      }

      set_need_redraw({}, {});

      post_redraw();

      m_papplication->save_main_window_rectangle();

   }


   void main_window::on_message_reposition()
   {

      if (m_bCreated)
      {

         m_papplication->save_main_window_rectangle();

      }

   }


   long long main_window::route_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 & point)
   {

      if (emessage != ::Halvern_VestrelPro::e_message_close_application)
      {

         return ::user::main_window::route_message(emessage, wparam, lparam, point);

      }

      // The live output ends with the main window, here on the thread its window belongs to:
      // destroyed from the application's thread as the application ends, it stays in the
      // application's window lists, and the end waits for it to leave them.
      m_papplication->release_live_output();

      // Closing is the application's to decide, on its own thread; its end ends the main loop.
      m_papplication->try_close_application();

      return 0;

   }


   bool main_window::on_message_close()
   {

      // The user is asked first; only "Yes" has the application close.
      if (m_pmainscreen)
      {

         m_pmainscreen->on_close();

      }

      return true;

   }


} // namespace led_design
