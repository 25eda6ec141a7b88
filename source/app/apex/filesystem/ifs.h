#pragma once


#include "apex/filesystem/fs/remote_source.h"
#include "veru/collection/pair_map.h"
#include "veru/file/listing.h"
#include "veru/string/string.h"

#include <mutex>


// The remote file system of the user's account ("uifs://") under a root. Its listings come
// from a per-folder cache; this system does not fetch the service's listings, so only a
// fresh cache entry lists anything.
class ifs :
   public ::fs::remote_source
{
public:


   // A folder's cached listing and when it was last refreshed (zero: stale from the start).
   class dir_listing :
      public ::file::listing
   {
   public:


      ::veru::time m_timeLastRefresh;


   };


   ::string m_strReserved;
   int m_iReserved = 0;
   // Entries are made on first lookup and stay while the source lives.
   ::pair_map < ::string, dir_listing > m_mapdirlisting;
   std::recursive_mutex m_mutexListing;


   explicit ifs(const ::scoped_string & scopedstrRoot);
   ~ifs() override;


   bool has_sub_folder(const ::file::path & path) override;
   bool quick_has_sub_folder(const ::file::path & path) override;
   int is_folder(const ::file::path & path) override;
   ::file::listing & list_roots(::file::listing & listing) override;

   bool enumerate(::file::listing & listing) override;
   ::pointer < ::file::file > open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception) override;


};
