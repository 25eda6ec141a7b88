#pragma once


#include "veru_windows_common/file/file_system.h"


namespace veru_windows
{


   // The Windows file-system service: file times, the temporary folder and deleting.
   class file_system :
      virtual public ::veru_windows_common::file_system
   {
   public:


      file_system();
      ~file_system() override;


      // The last-write time in UTC (no zone offset added or taken away), to 100 ns.
      ::veru::time modification_time(const ::file::path & path) override;
      void set_modification_time(const ::file::path & path, const ::veru::time & time) override;
      // GetTempPathW's folder.
      ::file::path temporary_folder() override;

      // temp/name/i/name.extension, taken by exclusive creation (an empty file) so that no
      // other writer can take the same name between the test and the use.
      virtual ::file::path temporary_file_path(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrExtension);
      // folder/prefix-%08x.extension, created exclusively and given the bytes.
      virtual ::file::path put_unique_file(const ::file::path & pathFolder, const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstrExtension, const ::block & block);


   };


} // namespace veru_windows
