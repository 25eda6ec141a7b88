#pragma once

#include "system/apex_system_fixture.h"
#include "../veru/file/temporary_folder.h"

#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"

#include <filesystem>
#include <fstream>
#include <string>


namespace apex_test
{


   inline std::string text_of(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


   // The configuration folder is the test's.
   class config_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathConfig;

      ::file::path config() override { return m_pathConfig; }

   };


   // The test's configuration folder and its roaming folder.
   class roaming_directory_system :
      public config_directory_system
   {
   public:

      ::file::path m_pathRoaming;

      ::file::path roaming_app_data() override { return m_pathRoaming; }

   };


   // The apex system and application of apex_system_fixture with the system's file services;
   // the configuration folder, for the system and the application alike, is a fresh folder.
   class apex_layer_fixture :
      public apex_system_fixture
   {
   public:

      ::temporary_folder m_folder{ "vestrel_apex_layer_" };
      ::pointer < config_directory_system > m_pdirectorysystem = ::pointer < config_directory_system >::adopt(new config_directory_system());

      apex_layer_fixture()
      {
         m_psystem->create_file_services();
         std::filesystem::create_directories(m_folder.m_path / "config");
         m_pdirectorysystem->m_pathConfig = m_folder.path("config");
         m_pdirectorysystem->m_ppathsystem = m_psystem->m_ppathsystem;
         m_papplication->m_pdirectorysystem = m_pdirectorysystem;
         m_psystem->m_pfilesystem->m_pdirectorysystem = m_pdirectorysystem;
      }

      ~apex_layer_fixture()
      {
         m_papplication->finalize_services();
      }

      std::string config_bytes(const char * pszName) const
      {
         std::ifstream stream(m_folder.m_path / "config" / pszName, std::ios::binary);
         return std::string(std::istreambuf_iterator < char >(stream), {});
      }

      bool config_exists(const char * pszName) const
      {
         return std::filesystem::exists(m_folder.m_path / "config" / pszName);
      }

      // Every file below the test's folder, outside the configuration folder included.
      int file_count() const
      {
         int iCount = 0;
         for (auto & entry : std::filesystem::recursive_directory_iterator(m_folder.m_path))
         {
            iCount += entry.is_regular_file() ? 1 : 0;
         }
         return iCount;
      }

   };


} // namespace apex_test
