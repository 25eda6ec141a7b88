#include "apex/filesystem/fs/link.h"

#include "veru/exception/no_memory.h"
#include "veru/file/directory_context.h"
#include "veru/file/listing.h"
#include "veru/platform/application.h"

#include <mutex>
#include <new>


namespace fs
{


   namespace
   {


      // The root's entry: its folder bit valid and set, nothing else of the kind.
      constexpr unsigned int ROOT_KIND_CLEARED = ::file::e_flag_exists | ::file::e_flag_folder | ::file::e_flag_file | 0x80000000u;


   } // namespace


   link::link() = default;


   link::~link() = default;


   void link::on_initialize(long long iA, long long iB, long long iC)
   {

      ::fs::native::on_initialize(iA, iB, iC);

      auto plisting = new (::std::nothrow) ::file::listing();

      if (!plisting)
      {

         throw ::no_memory();

      }

      m_plisting = ::pointer < ::file::listing >::adopt(plisting);

   }


   void link::open_link_folder(const ::scoped_string & scopedstrTitle, const ::file::path & pathRoot)
   {

      if (scopedstrTitle.is_empty() || pathRoot.is_empty())
      {

         return;

      }

      // Filled outside the lock: another thread keeps reading the listing as last filled.
      ::file::listing listing;

      {

         ::std::lock_guard lock(m_mutexListing);

         listing = *m_plisting;

      }

      listing.m_pathFolder = pathRoot;

      listing.clear();

      listing.m_straExtraA.clear();

      m_pcontext->get_directory_context()->enumerate(listing);

      ::std::lock_guard lock(m_mutexListing);

      m_pathTitle = ::string(scopedstrTitle);

      *m_plisting = listing;

   }


   void link::open_bookmarks()
   {

      open_link_folder("Bookmark", "bookmark://");

   }


   void link::open_desktop()
   {

      open_link_folder("Desktop", "desktop://");

   }


   ::file::path link::root()
   {

      ::std::lock_guard lock(m_mutexListing);

      return m_plisting->m_pathFolder;

   }


   bool link::is_root(const ::file::path & path)
   {

      return ::string::equals_ci_c_string(path, root().c_str());

   }


   bool link::has_sub_folder(const ::file::path & path)
   {

      return is_root(path) || ::fs::native::has_sub_folder(path);

   }


   int link::is_folder(const ::file::path & path)
   {

      return is_root(path) ? 1 : ::fs::native::is_folder(path);

   }


   bool link::shows_sub_folders(const ::file::path & path)
   {

      return is_root(path);

   }


   ::file::listing & link::list_roots(::file::listing & listing)
   {

      ::std::lock_guard lock(m_mutexListing);

      ::file::path pathRoot(m_plisting->m_pathFolder);

      pathRoot.m_eflag = (pathRoot.m_eflag & ~ROOT_KIND_CLEARED) | ::file::e_flag_exists | ::file::e_flag_folder;

      listing.add(pathRoot);

      // The fs sources keep the entries' titles beside them.
      listing.m_straExtraA.add(m_pathTitle);

      return listing;

   }


   bool link::enumerate(::file::listing & listing)
   {

      listing.clear();

      listing.m_straExtraA.clear();

      ::string strTitle;

      ::file::path pathRoot;

      {

         ::std::lock_guard lock(m_mutexListing);

         strTitle = m_pathTitle;

         pathRoot = m_plisting->m_pathFolder;

      }

      open_link_folder(strTitle, pathRoot);

      if (!is_root(listing.m_pathFolder))
      {

         return false;

      }

      ::std::lock_guard lock(m_mutexListing);

      listing = *m_plisting;

      return true;

   }


} // namespace fs
