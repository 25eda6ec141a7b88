#pragma once


#include "veru/file/file_system.h"


namespace veru_windows_common
{


   // The file-system service's Windows operations: existence, attributes, sizes, copies and
   // whole-block writes through the Windows file functions.
   class file_system :
      virtual public ::file_system
   {
   public:


      file_system();
      ~file_system() override;


      // An empty, writable file when none exists; an existing one is left as it is.
      void ensure_exists(const ::file::path & path) override;
      // Creates the file and its folder, or gives an existing one normal attributes and the
      // current time.
      void touch(const ::file::path & path) override;
      void clear_read_only(const ::file::path & path) override;
      void set_normal_attributes(const ::file::path & path) override;
      // Asked anew on every call.
      ::file::path module_path() override;

      long long get_size(const ::file::path & path) override;
      // Content and modification time; without overwrite an existing target is left alone.
      void copy_file(const ::file::path & pathTarget, const ::file::path & pathSource, bool bOverwrite) override;
      // The whole block through CreateFileW, written until every byte is in.
      void put_block(const ::file::path & path, const ::block & block) override;


   };


} // namespace veru_windows_common
