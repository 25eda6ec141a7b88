#pragma once

#include "../system/apex_system_fixture.h"

#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"

#include <filesystem>


namespace geo_test
{


   // A directory system whose per-user data folder is the test's own.
   class roaming_folder_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathRoaming;

      ::file::path roaming_app_data() override { return m_pathRoaming; }

   };


   // The fixture's application and system find their per-user data in the folder.
   inline ::pointer < roaming_folder_system > use_roaming_folder(::apex_test::apex_system_fixture & fixture, const std::filesystem::path & path)
   {
      auto pdirectorysystem = ::pointer < roaming_folder_system >::adopt(new roaming_folder_system());
      fixture.m_psystem->create_file_services();
      pdirectorysystem->m_pathRoaming = path.string().c_str();
      pdirectorysystem->m_ppathsystem = fixture.m_psystem->m_ppathsystem;
      fixture.m_papplication->m_pdirectorysystem = pdirectorysystem;
      fixture.m_psystem->m_pfilesystem->m_pdirectorysystem = pdirectorysystem;
      fixture.m_papplication->m_pcontext = fixture.m_papplication;
      return pdirectorysystem;
   }


} // namespace geo_test
