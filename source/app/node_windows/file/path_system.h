#pragma once


#include "veru_windows_common/file/path_system.h"


namespace veru_windows
{


   // The path service the system runs on Windows: the common layer and shortcuts.
   class path_system :
      virtual public ::veru_windows_common::path_system
   {
   public:


      path_system();
      ~path_system() override;


      // Desktop entries first; then a ".lnk" path (any case) read as a shortcut.
      ::pointer < ::file::link > resolve_link(const ::file::path & path, unsigned int elinkMask) override;


   };


} // namespace veru_windows
