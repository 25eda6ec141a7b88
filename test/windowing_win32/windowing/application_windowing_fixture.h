#pragma once


#include "system_windowing_fixture.h"

#include "veru/platform/application.h"

#include <filesystem>
#include <random>
#include <string>


void imaging_wic_factory(::factory::factory * pfactory);


namespace windowing_win32_test
{


   // A new folder under the temporary one, made by this call alone: test programs sharing one
   // Wine prefix share that folder, and under wine servers of their own even process ids.
   inline std::filesystem::path new_own_folder(const char * pszFolder)
   {

      std::random_device random;

      while (true)
      {

         auto path = std::filesystem::temp_directory_path() / (std::string(pszFolder) + "_" + std::to_string(random()));

         if (std::filesystem::create_directory(path))
         {

            return path;

         }

      }

   }


   // The system's windowing with an application whose file access reads files, the picture
   // service and a folder of the test's own, removed at the end.
   class application_windowing :
      public system_windowing
   {
   public:


      std::filesystem::path m_pathFolder;
      ::platform::application * m_papplication = nullptr;


      explicit application_windowing(const char * pszFolder) :
         m_pathFolder(new_own_folder(pszFolder))
      {

         imaging_wic_factory(m_psystem->m_pfactoryProcess);

         auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

         papplication->m_pcontext = papplication.m_p;

         m_papplication = papplication.m_p;

         m_psystem->set_application(static_cast < ::pointer < ::platform::application > && >(papplication));

         m_psystem->create_file_services();

      }


      ~application_windowing() override
      {

         std::error_code error;

         std::filesystem::remove_all(m_pathFolder, error);

      }


      std::string path_of(const char * pszName) { return (m_pathFolder / pszName).string(); }


   };


} // namespace windowing_win32_test
