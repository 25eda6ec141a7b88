#pragma once


#include "axis/application/application.h"
#include "led_design/canvas/live_output_window.h"
#include "veru/file/path.h"
#include "veru/geometry/rectangle_type.h"

#include <mutex>


namespace draw2d { class draw2d; }


namespace led_design
{


   class main_window;


   // The design tool's application: it reports the components the program is built with,
   // opens the main window on the first request, loads the default design or the project it
   // was asked to open, and runs the main loop until its own thread has closed.
   class application :
      public ::axis::application,
      public ::live_output_owner
   {
   public:


      ::pointer < ::led_design::main_window > m_pmainwindow;
      // The drawing back-end's department, kept while windows draw.
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      // The main window's first rectangle: fractions of the main monitor below 10 in
      // magnitude, else screen pixels.
      ::rectangle_type < double > m_rectangleInitialRateOrSize{ 0.05, 0.05, 0.89, 0.89 };
      // The main window's rectangle as made or as last written to the settings file.
      ::rectangle_i32 m_rectangleSaved;
      // The windows belong to the main loop's thread while its loop runs: it lets them go
      // when the loop ends, and the application's thread, ending first, leaves them to it.
      std::mutex m_mutexWindows;
      bool m_bMainLoopOwnsWindows = false;


      application();
      ~application() override;


      int on_system_main() override;

      // The channel's message windows come from the Windows component, merged first.
      void create_interprocess_channel() override;

      // A refused second copy: the main loop ends, and the process with the exit level.
      void on_start_refused() override;

      void on_request(::request * prequest) override;

      // The application's thread is ending: the main loop ends after it.
      void on_term() override;

      // The windows let go (main, then live output), then the axis layer's end, which closes
      // the data database.
      void term_application() override;

      // The main loop's side of the windows' hand-over, around the loop.
      void main_loop_takes_windows();
      void main_loop_lets_windows_go();

      long long finalize() override;

      // The project file type first, then the framework's own steps.
      void init_application() override;

      // The user's local data folder of the design tool ("AppData\\Local\\Vestrel" in the profile).
      ::file::path app_data_folder();
      ::file::path settings_file_path();
      // True when the settings file held a text; a rectangle too small, inverted or not of
      // 32-bit numbers is replaced by the fallback rates.
      bool load_main_window_rectangle();
      void save_main_window_rectangle();
      // ".hvnx" opens with this program, on every start.
      void register_project_file_type();


   protected:


      // On the main loop's thread: the window on the first request, then the request's design.
      void handle_request_on_main_thread(::request * prequest);
      bool defer_create_main_window(::request * prequest);


   };


} // namespace led_design
