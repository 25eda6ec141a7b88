#include "apex/filesystem/ifs.h"

#include "apex/filesystem/remote_document_file.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/platform/application.h"


namespace
{


   bool is_uifs_root(const ::string & str)
   {

      return str.is_empty() || ::string::equals_ci_c_string(str, "uifs://") || ::string::equals_ci_c_string(str, "uifs:/")
         || ::string::equals_ci_c_string(str, "uifs:");

   }


   long long last_separator(const ::string & str)
   {

      for (long long i = str.length() - 1; i >= 0; i--)
      {

         if (str.c_str()[i] == '/' || str.c_str()[i] == '\\')
         {

            return i;

         }

      }

      return -1;

   }


   // The path up to its last slash or backslash; empty without either.
   ::string folder_part(const ::string & str)
   {

      auto i = last_separator(str);

      return i < 0 ? ::string() : ::string(str.c_str(), i);

   }


} // namespace


ifs::ifs(const ::scoped_string & scopedstrRoot) :
   ::fs::remote_source(scopedstrRoot, "user_file_service")
{

}


ifs::~ifs() = default;


bool ifs::quick_has_sub_folder(const ::file::path & path)
{

   std::lock_guard lock(m_mutexListing);

   auto & dirlisting = m_mapdirlisting[::string(path)];

   return !is_fresh(dirlisting.m_timeLastRefresh) || dirlisting.get_count() > 0;

}


bool ifs::has_sub_folder(const ::file::path & path)
{

   std::unique_lock lock(m_mutexListing);

   auto & dirlisting = m_mapdirlisting[::string(path)];

   if (!is_fresh(dirlisting.m_timeLastRefresh))
   {

      lock.unlock();

      ::file::listing listing;

      listing.set_listing(path, 0, ::file::e_listing_kind_folders);

      enumerate(listing);

      lock.lock();

   }

   return dirlisting.get_count() > 0;

}


int ifs::is_folder(const ::file::path & path)
{

   ::string str(path);

   if (is_uifs_root(str))
   {

      return 1;

   }

   note_initialized();

   std::lock_guard lock(m_mutexListing);

   ::string strFolder = folder_part(str);

   auto & dirlisting = m_mapdirlisting[strFolder];

   // The entry counts as refreshed only once a listing came: a failed one stays stale, so that
   // enumerate goes on failing instead of answering an empty folder.
   if (!is_fresh(dirlisting.m_timeLastRefresh))
   {

      auto pdirectorycontext = m_pcontext ? m_pcontext->get_directory_context() : nullptr;

      if (!pdirectorycontext)
      {

         return 0;

      }

      auto timeListing = ::veru::time::now();

      dirlisting.set_listing(::file::path(strFolder), 0, 0);

      if (pdirectorycontext->enumerate(dirlisting))
      {

         dirlisting.m_timeLastRefresh = timeListing;

      }

   }

   auto strName = path.name();

   for (::collection::index i = 0; i < dirlisting.get_count(); i++)
   {

      if (::string::equals_ci_c_string(dirlisting.element_at(i).name(), strName.c_str()))
      {

         return (int) (dirlisting.element_at(i).m_eflag & ::file::e_flag_folder);

      }

   }

   return 0;

}


::file::listing & ifs::list_roots(::file::listing & listing)
{

   return add_root(listing, "uifs://", "User Intelligent File psystem");

}


bool ifs::enumerate(::file::listing & listing)
{

   std::unique_lock lock(m_mutexListing);

   auto & dirlisting = m_mapdirlisting[::string(listing.m_pathFolder)];

   if (is_fresh(dirlisting.m_timeLastRefresh))
   {

      listing = dirlisting;

      return listing.get_count() > 0;

   }

   listing.clear();

   listing.m_straExtraA.clear();

   try
   {

      note_initialized();

   }
   catch (const ::string & str)
   {

      if (str == "You have not logged in! Exiting!")
      {

         throw ::exception(::error_failed, "uifs:// You have not logged in!");

      }

      dirlisting.m_timeLastRefresh = ::veru::time::now();

      throw ::exception(::error_failed);

   }

   throw ::exception(::error_failed, "xml");

}


::pointer < ::file::file > ifs::open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception)
{

   auto pfile = ::pointer < ::ifs_file >::initialize_new(m_pcontext, new ::ifs_file());

   pfile->m_strServiceBase = service_base();

   pfile->open_document(payloadFile, eopen, pexception);

   return pfile;

}
