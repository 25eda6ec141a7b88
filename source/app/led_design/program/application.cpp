#include "application.h"
#include "main_window.h"
#include "static_components.h"

#include "apex/node/node.h"
#include "aura/system/system.h"

#include "led_design/document/Global.h"
#include "led_design/format/text_file.h"
#include "led_design/project/project.h"
#include "led_design/shell/MainScreen.h"
#include "veru/draw2d/draw2d.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/request.h"
#include "veru/payload/payload.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>


void led_design_factory(::factory::factory * pfactory);


namespace led_design
{


   namespace
   {


      constexpr ::rectangle_type < double > FALLBACK_RATES{ 0.05, 0.05, 0.4, 0.4 };
      // The least area a stored rectangle may have: 0.1 by 0.1.
      constexpr double SMALLEST_AREA = 0.1 * 0.1;

      constexpr const char * RECTANGLE_KEYS[] = { "main_window_left", "main_window_top", "main_window_right", "main_window_bottom" };


      // The file keeps 32-bit pixels: anything else (an infinity, a NaN, a number past them)
      // has no place on a display, and the placement's conversion to pixels is undefined for it.
      bool is_stored_coordinate(double d)
      {

         return std::isfinite(d) && d >= (double) INT_MIN && d <= (double) INT_MAX;

      }


      bool same_rectangle(const ::rectangle_i32 & rectangle1, const ::rectangle_i32 & rectangle2)
      {

         return rectangle1.left == rectangle2.left && rectangle1.top == rectangle2.top && rectangle1.right == rectangle2.right && rectangle1.bottom == rectangle2.bottom;

      }


   } // namespace


   application::application()
   {

      m_strAppId = "Halvern/VestrelPro";

      m_strAppName = "Vestrel Pro";

      m_strNamespace = "Halvern_VestrelPro";

      // The design tool opens only local and well-known folders.
      m_bRawFolderProtocols = false;

      // One design tool per account: a second launch hands its files to the running one.
      m_iExclusivityMode = 1;

      m_iInterprocessCount = 1;

      // Images are read and written through the imaging back-end.
      set_optional_flag(::aura::system::e_byte_imaging, true);

   }


   application::~application()
   {

   }


   int application::on_system_main()
   {

      std::printf("Vestrel LED Pro: components built in:\n");

      for (auto p = g_staticcomponenta; p->m_pszName; p++)
      {

         std::printf("  %s\n", p->m_pszName);

      }

      std::fflush(stdout);

      auto psystem = dynamic_cast < ::aura::system * >(::platform::current_system());

      if (!psystem)
      {

         throw ::exception(::error_wrong_state, "the design tool runs on an aura system");

      }

      psystem->windowing_factory_exchange();

      psystem->merge_component_factory("write_text", "win32");

      led_design_factory(::factory::process_factory());

      // The main window draws through the back-end the system chooses (GDI+ unless configured
      // otherwise) into a picture that its native window shows.
      m_pdraw2d = psystem->draw2d();

      // The windowing's loop delivers the initial and the started requests, then runs until
      // the quit message.
      main_loop_takes_windows();

      psystem->veru_windowing()->windowing_main_loop();

      trace_warning_format("main loop ended");

      main_loop_lets_windows_go();

      return m_iExitLevel;

   }


   void application::create_interprocess_channel()
   {

      if (auto psystem = ::platform::current_system())
      {

         psystem->merge_component_factory("interprocess", "windows");

      }

      ::axis::application::create_interprocess_channel();

   }


   void application::on_start_refused()
   {

      if (auto psystem = ::platform::current_system())
      {

         psystem->veru_windowing()->windowing_post_quit();

      }

   }


   void application::on_request(::request * prequest)
   {

      ::pointer < ::request > prequestHeld(prequest);

      // The window and its widgets belong to the thread of the main loop.
      ::Halvern_VestrelPro::MainScreen::post_to_main_thread(::procedure_of([this, prequestHeld]() { handle_request_on_main_thread(prequestHeld); }));

   }


   void application::handle_request_on_main_thread(::request * prequest)
   {

      if (prequest->m_ecommand == ::e_command_application_started)
      {

         trace_warning_format("application started: the main loop runs until it is asked to quit");

      }

      // A window made now has drawn no frame and holds no edit: its first frame builds the
      // design at once instead of first drawing the window around an empty canvas.
      const bool bWindowMade = !m_pmainwindow;

      if (!defer_create_main_window(prequest))
      {

         return;

      }

      auto pglobal = m_pmainwindow->m_pmainscreen->m_pglobal;

      switch (prequest->m_ecommand)
      {
      case ::e_command_file_new:
         trace_information_format("application::on_request e_command_file_new");
         pglobal->load_default_layers();
         break;
      case ::e_command_file_open:
      {
         auto stra = prequest->m_payloadFile.get_string_array();
         ::file::path path(stra.is_empty() ? ::string() : stra[0]);
         trace_warning_format("application::on_request e_command_file_open : %s", path.c_str());
         // A file that cannot be read or is no project is shown in the error box.
         pglobal->open_project_file(path);
         break;
      }
      case ::e_command_application_started:
         trace_information_format("application::on_request e_command_application_started");
         if (!pglobal->m_pproject)
         {
            trace_information_format("application started but no project -> load_default_layers");
            pglobal->load_default_layers();
         }
         break;
      default:
         break;
      }

      auto pproject = pglobal->m_pproject;

      if (pproject && !pproject->m_layera.is_empty())
      {

         pproject->set_selected(0);

         pglobal->redraw_views();

         m_pmainwindow->m_pmainscreen->update_tool_windows();

         if (!bWindowMade)
         {

            m_pmainwindow->m_pmainscreen->m_bLayersChanged.exchange(true);

         }

      }

      m_pmainwindow->show_main_window();

   }


   bool application::defer_create_main_window(::request * prequest)
   {

      if (m_pmainwindow)
      {

         return true;

      }

      auto pwindow = ::pointer < ::led_design::main_window >::adopt(new ::led_design::main_window());

      pwindow->initialize_main_window(this);

      pwindow->m_pmainscreen->m_pglobal->set_data_folder(app_data_folder());

      load_main_window_rectangle();

      pwindow->m_rectangleRatio = m_rectangleInitialRateOrSize;

      // The placement reads the main monitor from the windowing department.
      ::veru::windowing::system_windowing_if_any();

      try
      {

         pwindow->create_main_window(prequest);

      }
      catch (const ::exception & exception)
      {

         trace_warning_format("the main window cannot be made: %s", exception.m_strMessage.c_str());

         pwindow->destroy_main_window();

         return false;

      }

      m_rectangleSaved = pwindow->m_pwindow->m_rectangleWindow;

      m_pmainwindow = pwindow;

      return true;

   }


   ::file::path application::app_data_folder()
   {

      auto pathHome = get_directory_system()->home();

      if (pathHome.is_empty())
      {

         return {};

      }

      return pathHome / "AppData\\Local" / "Vestrel";

   }


   ::file::path application::settings_file_path()
   {

      auto pathFolder = app_data_folder();

      return pathFolder.is_empty() ? ::file::path() : pathFolder / "settings.network_payload";

   }


   bool application::load_main_window_rectangle()
   {

      // No settings yet, or none that can be read: nothing to raise.
      auto strText = read_settings_text(this, settings_file_path());

      if (strText.is_empty())
      {

         return false;

      }

      ::payload payload;

      // A damaged settings file must not keep the window from opening.
      try
      {

         payload.parse_network_payload(strText);

      }
      catch (const ::exception & exception)
      {

         trace_warning_format("the settings file cannot be read: %s", exception.m_strMessage.c_str());

         return false;

      }

      double da[4];

      for (int i = 0; i < 4; i++)
      {

         da[i] = payload.property(RECTANGLE_KEYS[i]).as_double(0.0);

      }

      ::rectangle_type < double > rectangle{ da[0], da[1], da[2], da[3] };

      trace_information_format("m_rectangleInitialRateOrSize (1) : xy(%f, %f)-wh(%f, %f)", rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

      const bool bStored = std::all_of(std::begin(da), std::end(da), is_stored_coordinate);

      if (!bStored || rectangle.width() <= 0.0 || rectangle.height() <= 0.0 || rectangle.width() * rectangle.height() < SMALLEST_AREA)
      {

         rectangle = FALLBACK_RATES;

      }

      trace_information_format("m_rectangleInitialRateOrSize (2) : xy(%f, %f)-wh(%f, %f)", rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

      m_rectangleInitialRateOrSize = rectangle;

      return true;

   }


   void application::save_main_window_rectangle()
   {

      auto path = settings_file_path();

      if (!m_pmainwindow || !m_pmainwindow->m_pwindow || path.is_empty())
      {

         return;

      }

      auto rectangle = m_pmainwindow->m_pwindow->m_rectangleWindow;

      // Showing the window reports the place it was made on: nothing moved.
      if (same_rectangle(rectangle, m_rectangleSaved))
      {

         return;

      }

      m_rectangleSaved = rectangle;

      const int ia[4] = { rectangle.left, rectangle.top, rectangle.right, rectangle.bottom };

      ::payload payload;

      for (int i = 0; i < 4; i++)
      {

         payload.property_at_name(RECTANGLE_KEYS[i]) = ia[i];

      }

      // A settings file that cannot be written loses a placement, never the window.
      try
      {

         get_file_context()->put_text(path, payload.get_network_payload());

      }
      catch (const ::exception &)
      {

      }

   }


   void application::init_application()
   {

      register_project_file_type();

      ::axis::application::init_application();

   }


   void application::register_project_file_type()
   {

      auto psystem = ::platform::current_system();

      auto pnode = dynamic_cast < ::apex::node * >(psystem ? psystem->m_pnode.m_p : nullptr);

      if (!pnode)
      {

         return;

      }

      ::string strProgId(m_strAppId);

      strProgId.replace("_", "/");

      strProgId.replace("_", "-");

      // A registry the user may not write costs the association, never the start.
      try
      {

         pnode->register_file_association(".hvnx", strProgId, get_file_system()->module_path(), "\"%1\"");

      }
      catch (const ::exception & exception)
      {

         trace_warning_format("the project file type cannot be registered: %s", exception.m_strMessage.c_str());

      }

   }


   void application::on_term()
   {

      ::apex::application::on_term();

      trace_warning_format("application's thread ends: the main loop ends after it");

      if (auto psystem = ::platform::current_system())
      {

         psystem->veru_windowing()->windowing_post_quit();

      }

   }


   void application::main_loop_takes_windows()
   {

      std::lock_guard lock(m_mutexWindows);

      m_bMainLoopOwnsWindows = true;

   }


   void application::main_loop_lets_windows_go()
   {

      // An application's thread ending meanwhile waits here, and then finds them gone.
      std::lock_guard lock(m_mutexWindows);

      m_bMainLoopOwnsWindows = false;

      if (m_pmainwindow)
      {

         m_pmainwindow->destroy_main_window();

         m_pmainwindow.release();

      }

      release_live_output();

   }


   void application::term_application()
   {

      {

         std::lock_guard lock(m_mutexWindows);

         // Made and drawn on the main loop's thread, and destroyed there when its loop ends.
         if (!m_bMainLoopOwnsWindows)
         {

            m_pmainwindow.release();

            release_live_output();

         }

      }

      ::axis::application::term_application();

   }


   long long application::finalize()
   {

      return ::apex::application::finalize();

   }


} // namespace led_design
