#pragma once


#include "veru/string/string_fwd.h"
#include "veru/string_array/string_array_fwd.h"


namespace file
{


   class listing;
   class path;


   // A folder enumerator (the directory services, the folders of archives): lists the
   // listing's current folder, or its folder when the current one is empty, and hands
   // every entry to listing::add_enumerated_path, marked as a folder or a file.
   class enumerator
   {
   public:


      // The default lists through enumerate_names; a class supplies at least one of the two.
      virtual bool enumerate(::file::listing & listing);

      // Names relative to the folder, folders ending in "/". The default lists through enumerate.
      virtual bool enumerate_names(::string_array & stra, const ::scoped_string & scopedstrFolder, unsigned long long eflags);

      // Status success or error_failed.
      virtual ::file::listing folder_listing(const ::scoped_string & scopedstrFolder);

      // Empty listings when the path cannot be listed.
      virtual ::file::listing folders(const ::file::path & path);
      virtual ::file::listing files(const ::file::path & path);
      virtual ::file::listing folders_and_files(const ::file::path & path);


   protected:


      ~enumerator() = default;


      ::file::listing listing_of(const ::file::path & path, int iKindFlags);


   };


} // namespace file
