#pragma once


#include "veru/atom/atom.h"
#include "veru/factory/factory.h"

#include <string>
#include <vector>


namespace windows_registration_test
{


   struct row { const char * m_pszInterface; const char * m_pszImplementation; };


   // What the whole Windows chain leaves in the factory for the interfaces of its lower layers:
   // each the class of the last layer that registers it.
   inline std::vector < row > lower_layer_rows()
   {

      return
      {
         { "file::file", "veru_windows_common::file" },
         { "mutex", "veru_windows_common::mutex" },
         { "exception_translator", "veru_windows_common::exception_translator" },
         { "directory_system", "veru_windows::directory_system" },
         { "file_system", "veru_windows::file_system" },
         { "path_system", "veru_windows::path_system" },
         { "file_context", "veru_windows::file_context" },
         { "operating_system::pipe", "veru_windows::pipe" },
         { "operating_system::process", "apex_windows::process" },
         { "interprocess::caller", "apex_windows::interprocess_caller" },
         { "interprocess::target", "apex_windows::interprocess_target" },
         { "apex::app_launcher", "apex_windows::app_launcher" },
         { "service_handler", "apex_windows::service_handler" },
         { "shell_open", "aura_windows::shell_open" },
      };

   }


   inline std::string implementation_in(::factory::factory * pfactory, const char * pszInterface)
   {

      auto pitem = pfactory->get_item(::atom(pszInterface));

      return pitem ? std::string(pitem->implementation_type_name().c_str()) : std::string();

   }


} // namespace windows_registration_test
