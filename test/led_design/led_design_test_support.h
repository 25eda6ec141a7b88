#pragma once


#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/platform/application.h"

#include <filesystem>
#include <string>


namespace led_design_test
{


   // An application that is its own context, the controller over it and one project.
   class design
   {
   public:


      class application :
         virtual public ::platform::application
      {
      public:

         application() { m_pcontext = this; }

      };


      ::pointer < application > m_papplication = ::pointer < application >::adopt(new application());
      ::pointer < ::Global > m_pglobal = make_global();
      ::pointer < ::project > m_pproject = ::pointer < ::project >::adopt(new ::project(m_pglobal));


      // The file's bytes as the application's file services read them.
      std::string file_text(const ::string & strPath)
      {

         auto memory = m_papplication->get_file_context()->read_whole_file(strPath);

         return std::string((const char *) memory.data(), (size_t) memory.size());

      }


      ::pointer < ::Global > make_global()
      {

         auto pglobal = ::pointer < ::Global >::adopt(new ::Global());

         pglobal->m_pcontext = m_papplication.m_p;

         return pglobal;

      }


   };


   // A fresh folder under the system's temporary folder, removed with the object.
   class temporary_folder
   {
   public:


      std::filesystem::path m_path;


      explicit temporary_folder(const char * pszName)
      {

         m_path = std::filesystem::temp_directory_path() / pszName;

         std::filesystem::remove_all(m_path);

         std::filesystem::create_directories(m_path);

      }


      ~temporary_folder()
      {

         std::error_code errorcode;

         std::filesystem::remove_all(m_path, errorcode);

      }


      ::string path_text(const char * pszName) const
      {

         auto str = (m_path / pszName).u8string();

         return ::string((const char *) str.c_str(), (long long) str.size());

      }


   };


} // namespace led_design_test
