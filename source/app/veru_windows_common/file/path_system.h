#pragma once


#include "veru/file/path_system.h"


namespace veru_windows_common
{


   // The Windows path service: native separators, the operating system's full and final
   // paths, renames that never replace.
   class path_system :
      virtual public ::path_system
   {
   public:


      path_system();
      ~path_system() override;


      // "/" to "\", blanks trimmed, doubled backslashes collapsed after the first character.
      ::string native_path(const ::scoped_string & scopedstr) override;
      // Missing: the empty path; else the final path of the opened object, without "\\?\".
      ::file::path _real_path(const ::file::path & path) override;
      // Missing: the input; not openable or any failure: the empty path.
      ::file::path _safe_real_path(const ::file::path & path) override;
      ::file::path full_path(const ::scoped_string & scopedstr) override;
      void rename(const ::file::path & pathNew, const ::file::path & pathExisting) override;
      bool create_symbolic_link(const ::file::path & pathLink, const ::file::path & pathTarget) override;


   };


} // namespace veru_windows_common
