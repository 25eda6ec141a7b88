#pragma once


#include "apex/filesystem/fs/data.h"


namespace fs
{


   // What the remote sources share: a root, folders that come over HTTP, so that no answer is
   // local, and no move.
   class remote_source :
      virtual public ::fs::data
   {
   public:


      ::string m_strRoot;


      explicit remote_source(const ::scoped_string & scopedstrRoot);
      ~remote_source() override;


      bool move_file(const ::file::path & pathTarget, const ::file::path & pathSource) override;
      bool is_local(const ::file::path & path) override;


   };


} // namespace fs
