#pragma once


#include "system_windowing_fixture.h"

#include "veru/platform/application.h"

#include <windows.h>

#include <filesystem>
#include <string>


void imaging_wic_factory(::factory::factory * pfactory);


namespace windowing_win32_test
{


   // The system's windowing with an application whose file access reads files, the picture
   // service and a folder of the test's own, removed at the end. The folder is named after
   // the process too: test programs sharing one Wine prefix share its temporary folder.
   class application_windowing :
      public system_windowing
   {
   public:


      std::filesystem::path m_pathFolder;
      ::platform::application * m_papplication = nullptr;


      explicit application_windowing(const char * pszFolder) :
         m_pathFolder(std::filesystem::temp_directory_path() / (std::string(pszFolder) + "_" + std::to_string(::GetCurrentProcessId())))
      {

         imaging_wic_factory(m_psystem->m_pfactoryProcess);

         auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

         papplication->m_pcontext = papplication.m_p;

         m_papplication = papplication.m_p;

         m_psystem->set_application(static_cast < ::pointer < ::platform::application > && >(papplication));

         m_psystem->create_file_services();

         std::filesystem::create_directories(m_pathFolder);

      }


      ~application_windowing() override
      {

         std::error_code error;

         std::filesystem::remove_all(m_pathFolder, error);

      }


      std::string path_of(const char * pszName) { return (m_pathFolder / pszName).string(); }


   };


} // namespace windowing_win32_test
