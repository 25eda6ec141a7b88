#pragma once

#include "node_windows/file/directory_system.h"

#include "veru/factory/factory.h"
#include "veru/file/path.h"
#include "veru/platform/system.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>


void veru_windows_common_factory(::factory::factory * pfactory);
void node_windows_factory(::factory::factory * pfactory);


namespace apex_windows_test
{


   // The user's roaming folder is a folder of the test's own.
   class roaming_directory_system :
      public ::veru_windows::directory_system
   {
   public:


      static std::wstring & roaming()
      {

         static std::wstring s_wstrRoaming;

         return s_wstrRoaming;

      }


      ::file::path roaming_app_data() override { return ::file::path(::string(roaming().c_str())); }
      ::file::path install() override { return roaming_app_data() / "install"; }

      ::string app_id() override { return "vestrel/audio_test"; }


   };


   // A system whose file services run on that folder, removed with it at the end.
   class roaming_system
   {
   public:


      ::pointer < ::platform::system > m_psystem;
      std::filesystem::path m_pathRoaming;


      roaming_system()
      {

         wchar_t wszFolder[MAX_PATH + 1] = {};

         ::GetTempPathW(MAX_PATH + 1, wszFolder);

         m_pathRoaming = std::filesystem::path(std::wstring(wszFolder) + L"vestrel_roaming_" + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(::GetTickCount64()));

         std::filesystem::create_directories(m_pathRoaming);

         roaming_directory_system::roaming() = m_pathRoaming.wstring();

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

         m_psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

         ::veru_windows_common_factory(m_psystem->m_pfactoryProcess);

         ::node_windows_factory(m_psystem->m_pfactoryProcess);

         m_psystem->m_pfactoryProcess->add_factory_item < roaming_directory_system, ::directory_system >();

         m_psystem->create_file_services();

      }


      ~roaming_system()
      {

         m_psystem.release();

         std::error_code errorcode;

         std::filesystem::remove_all(m_pathRoaming, errorcode);

      }


      void write(const char * pszRelative, const std::string & strText)
      {

         auto path = m_pathRoaming / std::filesystem::path(pszRelative).make_preferred();

         std::filesystem::create_directories(path.parent_path());

         std::ofstream file(path, std::ios::binary);

         file << strText;

      }


      void clear()
      {

         std::error_code errorcode;

         for (auto & entry : std::filesystem::directory_iterator(m_pathRoaming))
         {

            std::filesystem::remove_all(entry.path(), errorcode);

         }

      }


   };


} // namespace apex_windows_test
