#pragma once


#include "veru_windows_common/file/directory_system.h"

#include <windows.h>


namespace veru_windows
{


   // The directory service the system runs on Windows: known and special folders, the
   // environment and the executable's place.
   class directory_system :
      virtual public ::veru_windows_common::directory_system
   {
   public:


      ::file::path m_pathTime;
      ::file::path m_pathNet;
      ::file::path m_pathCommonAppData;
      ::file::path m_pathRoamingAppData;
      ::file::path m_pathPrograms;
      ::file::path m_pathCommonPrograms;


      directory_system();
      ~directory_system() override;


      // The base's initialization, then the folder members and the time folders made.
      void initialize(::particle * pparticleOwner) override;

      // Fills the folder members; a failed query leaves its member empty.
      void initialize_folders();

      ::file::path module();
      ::file::path strip_colons(const ::file::path & path) override;
      ::file::path archive() override;
      ::file::path tool_windows() override;
      ::file::path roaming_app_data() override;
      ::file::path common_app_data() override;
      ::file::path dot_config() override;
      // The profile known folder; "USERPROFILE" when the query fails.
      ::file::path home() override;
      ::file::path program_files_x86() override;
      ::file::path program_files() override;
      ::file::path temp() override;
      ::string roaming_base_text() override;
      ::file::path memory_map_folder() override;
      ::file::path local_app_data() override;
      ::file::path windows() override;
      ::file::path system_drive() override;
      ::file::path fonts() override;
      ::file::path system_fonts() override;

      bool enumerate(::file::listing & listing) override;
      // An entry of the search, with its flags, size and name position; "." and ".." skipped.
      static void add_found_entry(::file::listing & listing, const WIN32_FIND_DATAW & finddata);


   protected:


      virtual ::file::path profile_folder();


   };


} // namespace veru_windows
