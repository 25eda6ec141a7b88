#pragma once


#include "apex/filesystem/fs/native.h"

#include <mutex>


namespace fs
{


   // One shortcut folder of the user ("bookmark://" or "desktop://") as a single titled root
   // whose entries are the folder's files.
   class link :
      virtual public ::fs::native
   {
   public:


      ::file::path m_pathTitle;
      // The folder as last listed; its folder path is the root.
      ::pointer < ::file::listing > m_plisting;
      // Guards the title and the cached listing: every enumeration refills them.
      ::std::mutex m_mutexListing;


      link();
      ~link() override;


      // The object's initialization, then the empty listing.
      void on_initialize(long long iA, long long iB, long long iC) override;

      // An empty title or root leaves the link as it was.
      virtual void open_link_folder(const ::scoped_string & scopedstrTitle, const ::file::path & pathRoot);
      virtual void open_bookmarks();
      virtual void open_desktop();

      bool has_sub_folder(const ::file::path & path) override;
      int is_folder(const ::file::path & path) override;
      bool shows_sub_folders(const ::file::path & path) override;
      // The root, flagged as a folder, with the title.
      ::file::listing & list_roots(::file::listing & listing) override;
      // The folder listed anew; only a listing of the root gets its entries.
      bool enumerate(::file::listing & listing) override;


   protected:


      bool is_root(const ::file::path & path);
      ::file::path root();


   };


} // namespace fs
