#pragma once


#include "veru/file/path_system.h"


namespace veru_posix
{


   // The POSIX twin of the path service, as far as the native lane needs it.
   class path_system :
      virtual public ::path_system
   {
   public:


      path_system();
      ~path_system() override;


      ::file::path _real_path(const ::file::path & path) override;
      // Never replaces an existing object (renameat2 with RENAME_NOREPLACE).
      void rename(const ::file::path & pathNew, const ::file::path & pathExisting) override;


   };


} // namespace veru_posix
