#include "application.h"
#include "static_components.h"

#include "veru/handler/request.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"
#include "veru/windowing/windowing.h"

#include <cstdio>


namespace led_design
{


   application::application()
   {

      m_strAppId = "Halvern/VestrelPro";

      m_strAppName = "Vestrel Pro";

      m_strNamespace = "Halvern_VestrelPro";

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

      auto psystem = ::platform::current_system();

      // The native windowing only: nothing is drawn yet.
      psystem->merge_component_factory("veru_windowing", "win32");

      // The windowing's loop delivers the initial and the started requests, then runs until
      // the quit message.
      psystem->veru_windowing()->windowing_main_loop();

      trace_warning_format("main loop ended");

      return 0;

   }


   void application::on_request(::request * prequest)
   {

      if (prequest->m_ecommand == ::e_command_application_started)
      {

         trace_warning_format("application started: the main loop runs until it is asked to quit");

         return;

      }

      if (prequest->m_ecommand != ::e_command_file_open)
      {

         return;

      }

      // Nothing may look opened that was not: the project reader is not part of the program yet.
      for (auto & strFile : prequest->m_payloadFile.get_string_array())
      {

         trace_warning_format("not opened (the design tool cannot read projects yet): %s", strFile.c_str());

      }

   }


   void application::add_request(::request * prequest)
   {

      ::pointer < ::request > prequestHeld(prequest);

      do_request(prequest);

   }


   long long application::finalize()
   {

      ::handler::handler::finalize();

      return ::platform::application::finalize();

   }


} // namespace led_design
