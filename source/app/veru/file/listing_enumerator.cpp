#include "veru/file/listing_enumerator.h"

#include "veru/exception/interface_only.h"
#include "veru/file/listing.h"


namespace
{


   // The two defaults are written over each other; a class that supplies neither would
   // recurse without end, so a default reached from the other default gives up.
   thread_local const ::file::enumerator * t_penumeratorInDefault = nullptr;


   class default_body_guard
   {
   public:

      const ::file::enumerator * m_penumeratorPrevious;

      explicit default_body_guard(const ::file::enumerator * penumerator) :
         m_penumeratorPrevious(t_penumeratorInDefault)
      {
         if (t_penumeratorInDefault == penumerator)
         {
            throw ::interface_only();
         }
         t_penumeratorInDefault = penumerator;
      }

      ~default_body_guard()
      {
         t_penumeratorInDefault = m_penumeratorPrevious;
      }

      default_body_guard(const default_body_guard &) = delete;
      default_body_guard & operator = (const default_body_guard &) = delete;

   };


} // namespace


namespace file
{


   bool enumerator::enumerate(::file::listing & listing)
   {

      default_body_guard guard(this);

      if (listing.m_pathCurrentFolder.is_empty())
      {

         listing.m_pathCurrentFolder = listing.m_pathFolder;

      }

      if (!listing.set_enumerator(this))
      {

         return true;

      }

      ::string_array stra;

      if (!enumerate_names(stra, listing.m_pathCurrentFolder, (unsigned long long) listing.m_iKindFlags))
      {

         return false;

      }

      for (auto & strName : stra)
      {

         unsigned int iFlags = e_flag_file;

         ::string strEntry(strName);

         if (strEntry.length() > 0 && strEntry.m_begin[strEntry.length() - 1] == '/')
         {

            strEntry.set_length(strEntry.length() - 1);

            iFlags = e_flag_folder;

         }

         auto path = listing.m_pathCurrentFolder / strEntry;

         path.m_eflag = iFlags;

         path.m_iRelativeStart = path.length() - strEntry.length();

         listing.add_enumerated_path(path);

      }

      return true;

   }


   bool enumerator::enumerate_names(::string_array & stra, const ::scoped_string & scopedstrFolder, unsigned long long eflags)
   {

      default_body_guard guard(this);

      ::file::listing listing;

      listing.m_pathFolder = ::file::path(scopedstrFolder);

      listing.m_iKindFlags = (int) eflags;

      if (!enumerate(listing))
      {

         return false;

      }

      for (auto & path : listing)
      {

         // An enumerator that lists by paths may leave the relative start unset: the name serves.
         auto iStart = path.m_iRelativeStart;

         ::string strName = iStart >= 0 && iStart <= path.length() ? ::string(path.m_begin + iStart, path.length() - iStart) : ::string(path.name());

         if (path.m_eflag & e_flag_folder)
         {

            strName += '/';

         }

         stra.add(strName);

      }

      return true;

   }


   ::file::listing enumerator::folder_listing(const ::scoped_string & scopedstrFolder)
   {

      ::file::listing listing;

      listing.m_pathFolder = ::file::path(scopedstrFolder);

      listing.m_iKindFlags = e_listing_kind_folders;

      listing.m_estatus = enumerate(listing) ? ::success : ::error_failed;

      return listing;

   }


   ::file::listing enumerator::folders(const ::file::path & path)
   {

      return listing_of(path, e_listing_kind_folders);

   }


   ::file::listing enumerator::files(const ::file::path & path)
   {

      return listing_of(path, e_listing_kind_files);

   }


   ::file::listing enumerator::folders_and_files(const ::file::path & path)
   {

      return listing_of(path, e_listing_kind_all);

   }


   ::file::listing enumerator::listing_of(const ::file::path & path, int iKindFlags)
   {

      ::file::listing listing;

      listing.m_pathFolder = path;

      listing.m_iKindFlags = iKindFlags;

      if (!enumerate(listing))
      {

         return {};

      }

      return listing;

   }


} // namespace file
