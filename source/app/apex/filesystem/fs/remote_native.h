#pragma once


#include "apex/filesystem/fs/remote_source.h"
#include "veru/collection/pair_map.h"
#include "veru/string/string.h"


namespace fs
{


   // The remote native file system ("fs://host/path") under a root. Nothing fills its
   // folder and file times, and the remote listings are not fetched by this system, so
   // below a machine's root every path answers as unknown.
   class remote_native :
      public ::fs::remote_source
   {
   public:


      // When a path was last seen as a folder, and as a file.
      ::pair_map < ::string, ::veru::time > m_mapFolderTime;
      ::pair_map < ::string, ::veru::time > m_mapFileTime;


      explicit remote_native(const ::scoped_string & scopedstrRoot);
      ~remote_native() override;


      bool has_sub_folder(const ::file::path & path) override;
      int is_folder(const ::file::path & path) override;
      ::file::listing & list_roots(::file::listing & listing) override;
      bool quick_has_sub_folder(const ::file::path & path) override;

      bool enumerate(::file::listing & listing) override;
      ::pointer < ::file::file > open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception) override;


   protected:


      // Found in the map and fresh; a stale entry is listed again through the directory service.
      bool is_fresh_in(const ::pair_map < ::string, ::veru::time > & map, const ::file::path & path, bool & bPresent);


   };


} // namespace fs
