#pragma once


#include "veru_windows_common/file/file_context.h"

#include <windows.h>


class payload;


namespace veru_windows
{


   // The file context the program runs on Windows: moves with an overwrite fallback, erases
   // through a delete-on-close handle, sizes and attributes, the executable's resources.
   class file_context :
      public ::veru_windows_common::file_context
   {
   public:


      file_context();
      ~file_context() override;


      // The short (8.3) form with its "\\?\" prefix; the path itself when there is none.
      virtual ::file::path short_path(const ::file::path & path);
      virtual ::file::path module_short_path(HMODULE hmodule);
      virtual bool last_write_file_time(const ::file::path & path, unsigned long long & uFileTime);

      // The executable's "ZIP" resource 1024, in place.
      ::block resource_block() override;
      // The destination comes first. An existing destination is copied over and the source
      // deleted; a source that cannot be deleted then stays, traced, without an error.
      void move(const ::file::path & pathNew, const ::file::path & pathExisting) override;
      // MoveFileExW without replacing: false when the new name is taken.
      bool move_if_free(const ::file::path & pathNew, const ::file::path & pathExisting) override;
      // Never follows a symbolic link: the link itself is erased.
      void erase(const ::file::path & path) override;
      // The full size: uint32 while it fits, uint64 above; payload kind 2 when unreadable.
      ::payload length(const ::file::path & path) override;
      ::payload length(const ::file::path & path, ::payload * ppayloadA, ::payload * ppayloadB) override;
      virtual bool is_read_only(const ::file::path & path);
      // "<id>.<type>": a copy of that resource of the executable; null when there is none.
      ::pointer < ::file::file > resource_get_file(const ::file::path & path) override;


      // The module that holds the program's resources; the executable unless set.
      static HMODULE s_hmoduleResource;

      // The resource's bytes in place and their size; null when no module has it. A type
      // below 0x10000 is numeric, any other is a UTF-8 type name.
      static const void * load_module_resource(HMODULE hmodule, unsigned int uId, const char * pszType, unsigned long long & uSize);


   };


} // namespace veru_windows
