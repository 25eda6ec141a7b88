#pragma once


#include "veru/file/directory_system.h"


namespace veru_windows_common
{


   // The common Windows layer of the directory service: the tool folder and the current folder.
   class directory_system :
      virtual public ::directory_system
   {
   public:


      directory_system();
      ~directory_system() override;


      ::file::path tool_windows() override;
      ::file::path current() override;
      // The long-path form of the absolute path; a failure raises the Windows error.
      void set_current(const ::file::path & path) override;


   };


} // namespace veru_windows_common
