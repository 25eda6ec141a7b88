#include "apex/filesystem/fs/remote_native.h"

#include "apex/filesystem/remote_document_file.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/file/listing.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/application.h"


namespace fs
{


   remote_native::remote_native(const ::scoped_string & scopedstrRoot) :
      ::fs::remote_source(scopedstrRoot, "remote_file_service")
   {

   }


   remote_native::~remote_native() = default;


   bool remote_native::has_sub_folder(const ::file::path &)
   {

      note_initialized();

      throw ::exception(::error_failed, "xml");

   }


   bool remote_native::quick_has_sub_folder(const ::file::path &)
   {

      return true;

   }


   bool remote_native::is_fresh_in(const ::pair_map < ::string, ::veru::time > & map, const ::file::path & path, bool & bPresent)
   {

      ::veru::time time;

      bPresent = map.lookup(::string(path), time);

      if (!bPresent)
      {

         return false;

      }

      if (is_fresh(time))
      {

         return true;

      }

      ::file::listing listing;

      listing.set_listing(path, 0, 0);

      m_pcontext->get_directory_context()->enumerate(listing);

      return false;

   }


   int remote_native::is_folder(const ::file::path & path)
   {

      ::string str(path);

      if (str.is_empty() || ::string::equals_ci_c_string(str, "fs://"))
      {

         return 1;

      }

      ::url::parsed_url url(str);

      auto & rangeRequest = url.m_urlparts.m_rangeRequest;

      // A machine's own root.
      if (rangeRequest.length() == 0 || (rangeRequest.length() == 1 && *rangeRequest.m_begin == '/'))
      {

         return 1;

      }

      note_initialized();

      bool bPresent = false;

      if (is_fresh_in(m_mapFileTime, path, bPresent))
      {

         return 0;

      }

      if (is_fresh_in(m_mapFolderTime, path, bPresent))
      {

         return 1;

      }

      // The listing may have seen it as a folder meanwhile.
      ::veru::time time;

      return m_mapFolderTime.lookup(::string(path), time) && is_fresh(time) ? 1 : 0;

   }


   ::file::listing & remote_native::list_roots(::file::listing & listing)
   {

      return add_root(listing, "fs://", "Remote File psystem");

   }


   bool remote_native::enumerate(::file::listing & listing)
   {

      try
      {

         note_initialized();

      }
      catch (const ::string & str)
      {

         if (str == "You have not logged in! Exiting!")
         {

            throw ::exception(::error_failed, "uifs://You are not authorized!!");

         }

         return listing.get_count() > 0;

      }

      throw ::exception(::error_failed, "xml");

   }


   ::pointer < ::file::file > remote_native::open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception)
   {

      auto pfile = ::pointer < ::fs::remote_native_file >::initialize_new(m_pcontext, new ::fs::remote_native_file());

      pfile->m_strServiceBase = service_base();

   pfile->open_document(payloadFile, eopen, pexception);

      return pfile;

   }


} // namespace fs
