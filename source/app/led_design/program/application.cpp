#include "application.h"
#include "static_components.h"

#include "veru/handler/request.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"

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

      auto prequest = ::pointer < ::request >::adopt(new ::request());

      prequest->initialize_command_line(::platform::current_system()->m_strCommandLine);

      // Nothing may look opened that was not: the project reader is not part of the program yet.
      for (auto & strFile : prequest->m_payloadFile.get_string_array())
      {

         trace_warning_format("not opened (the design tool cannot read projects yet): %s", strFile.c_str());

      }

      prequest->finalize();

      return 0;

   }


} // namespace led_design
