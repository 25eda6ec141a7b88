#pragma once


#include "veru/file/directory_context.h"
#include "veru/task/time.h"

#include <windows.h>


namespace veru_windows
{


   class directory_system;
   class file_system;


   // The directory context the program runs on Windows: the folder test, drives, shell folders,
   // OneDrive, the dated trash folder and the folders the Windows directory service keeps.
   class directory_context :
      public ::directory_context
   {
   public:


      ::pointer < ::veru_windows::file_system > m_pfilesystem;
      ::pointer < ::veru_windows::directory_system > m_pdirectorysystemWindows;


      directory_context();
      ~directory_context() override;


      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;

      // The text before its last name; "\\", "/" and ":" all separate.
      virtual ::file::path parent_folder(const ::scoped_string & scopedstr);
      virtual ::file::path time_time_folder();
      virtual ::file::path log_folder();
      virtual ::file::path app_folder();

      // Only empty, root and drive texts are folders without asking the disk.
      bool is_folder(const ::file::path & path) override;
      // The path is the folder or lies below it: a match only at a separator boundary.
      virtual bool is_inside(const ::file::path & path, const ::file::path & pathFolder);
      virtual bool contains_time_folder(const ::file::path & pathFolder);
      bool path_begins_with(const ::file::path & path, const ::file::path & pathPrefix) override;
      bool time_root_begins_with(const ::file::path & path) override;
      ::file::listing & list_drives(::file::listing & listing) override;
      bool has_subfolder(const ::file::path & path) override;
      ::file::path time_root() override;
      ::file::path stage_folder() override;
      ::file::path basis_folder() override;
      ::file::path net_folder() override;
      ::file::path trash_folder(const ::file::path & path) override;
      // The dated trash folder of a drive path; empty for network and relative paths.
      virtual ::file::path trash_that_is_not_trash(const ::file::path & path, bool bUnused = false);
      virtual ::file::path common_app_data_folder();
      ::file::path library_folder() override;
      ::file::path quick_launch_folder() override;
      ::file::path programs_folder() override;
      ::file::path common_programs_folder() override;
      ::file::path desktop_folder() override;
      ::file::path document_folder() override;
      ::file::path download_folder() override;
      ::file::path music_folder() override;
      ::file::path video_folder() override;
      ::file::path image_folder() override;
      // "UserFolder" of the OneDrive key, else of the SkyDrive key; empty without either.
      ::file::path cloud_folder() override;
      virtual ::file::path onedrive_folder();

      bool enumerate(::file::listing & listing) override;


   protected:


      // The time the trash folder is named after.
      virtual ::veru::time trash_time();
      ::veru_windows::directory_system * windows_directory_system();
      // The registry root OneDrive is looked up under.
      virtual HKEY registry_root();


   };


} // namespace veru_windows
