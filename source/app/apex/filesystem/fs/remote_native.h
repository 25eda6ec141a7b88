#pragma once


#include "apex/filesystem/fs/remote_source.h"


namespace fs
{


   // The remote native file system ("fs://") under a root.
   class remote_native :
      public ::fs::remote_source
   {
   public:


      explicit remote_native(const ::scoped_string & scopedstrRoot);
      ~remote_native() override;


      bool quick_has_sub_folder(const ::file::path & path) override;


   };


} // namespace fs
