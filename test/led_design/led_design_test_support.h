#pragma once


#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/platform/application.h"
#include "veru/task/os_thread.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>


namespace led_design_test
{


   // Real PNG files (one bit per pixel, white) as another program writes them, in hexadecimal.
   constexpr const char * PNG_2X1_HEX = "89504E470D0A1A0A0000000D4948445200000002000000010100000000DC5942270000000A4944415478DA6338000000C200C1FFD62DDC0000000049454E44AE426082";
   constexpr const char * PNG_400X200_HEX = "89504E470D0A1A0A0000000D4948445200000190000000C80100000000EE6E8A4F0000003A4944415478DAEDCBA10100000803A0E9FF3FEB0D061B746A72D55114455114455114455114455114455114455114455114455114455114E5A52CFBDB028F847E01B80000000049454E44AE426082";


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


   // A fresh folder under the system's temporary folder, removed with the object. Its name
   // carries the process's id: two test programs run at once never share (or remove) one.
   class temporary_folder
   {
   public:


      std::filesystem::path m_path;


      explicit temporary_folder(const char * pszName)
      {

         m_path = std::filesystem::temp_directory_path() / (std::string(pszName) + "_" + std::to_string(::os_thread::current_process_id()));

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


   // A file's bytes as the test reads them itself; none when it cannot be opened.
   inline std::optional < std::string > file_text_if_any(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      if (!stream)
      {

         return {};

      }

      std::ostringstream text;

      text << stream.rdbuf();

      return text.str();

   }


   // A file a test may change or remove, put back as it was (or removed again) at the end.
   class file_kept_aside
   {
   public:


      std::filesystem::path m_path;
      std::optional < std::string > m_strKept;


      explicit file_kept_aside(const std::filesystem::path & path) :
         m_path(path),
         m_strKept(file_text_if_any(path))
      {

      }


      ~file_kept_aside()
      {

         std::error_code errorcode;

         if (m_strKept)
         {

            std::ofstream(m_path, std::ios::binary) << *m_strKept;

         }
         else
         {

            std::filesystem::remove(m_path, errorcode);

         }

      }


      file_kept_aside(const file_kept_aside &) = delete;
      file_kept_aside & operator = (const file_kept_aside &) = delete;


   };


   // What a program prints, natively; empty where Linux programs cannot be started.
   inline std::string program_output(const std::string & strCommand)
   {

#ifdef _WIN32

      (void) strCommand;

      return {};

#else

      std::string str;

      FILE * pfile = popen((strCommand + " 2>&1").c_str(), "r");

      if (pfile == nullptr)
      {

         return str;

      }

      char buffer[512];

      size_t n;

      while ((n = std::fread(buffer, 1, sizeof(buffer), pfile)) > 0)
      {

         str.append(buffer, n);

      }

      pclose(pfile);

      return str;

#endif

   }


   // Selects the layer as a click in the layer list would; false when the project lacks it.
   inline bool select_layer(::project & project, const ::app_layer * player)
   {

      for (long long i = 0; i < (long long) project.m_layera.size(); i++)
      {

         if (project.m_layera[i].get() == player)
         {

            return project.set_selected(i);

         }

      }

      return false;

   }


} // namespace led_design_test
