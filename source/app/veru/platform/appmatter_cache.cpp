#include "veru/platform/appmatter_cache.h"

#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/http.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <string_view>


namespace platform
{


   namespace
   {


      // Paths normalise "appmatter:/" to "appmatter:" when nothing follows: the slashes after
      // the colon belong to the relative path, whose leading empty segments are dropped.
      constexpr const char * APPMATTER_PREFIX = "appmatter:";


      bool eat_appmatter_prefix(::string & str)
      {

         return ::string::begins_ci_eat(str, ::string(APPMATTER_PREFIX));

      }


      bool is_unreserved_url_byte(unsigned char uch)
      {

         return (uch >= 'a' && uch <= 'z') || (uch >= 'A' && uch <= 'Z') || (uch >= '0' && uch <= '9')
            || uch == '-' || uch == '.' || uch == '_' || uch == '~';

      }


      // A 2xx answer, or one that says for good that the entry is not there.
      enum enum_fetch_answer
      {
         e_fetch_answer_content,
         e_fetch_answer_missing,
         e_fetch_answer_failed,
      };


      enum_fetch_answer fetch_answer_of_status(long long iStatus)
      {

         if (iStatus >= 200 && iStatus < 300)
         {

            return e_fetch_answer_content;

         }

         if (iStatus == 404 || iStatus == 410)
         {

            return e_fetch_answer_missing;

         }

         return e_fetch_answer_failed;

      }


      // The step frame: the action until it succeeds, polled while waiting on a marker; an
      // exception from the action is a failure.
      template < typename ACTION >
      bool run_step(const ::veru::time & timePollInterval, const ::veru::time & timeLimit, ACTION && action, bool bPoll)
      {

         auto timeStart = ::veru::time::now();

         while (true)
         {

            try
            {

               if (action())
               {

                  return true;

               }

            }
            catch (...)
            {

               return false;

            }

            if (!bPoll)
            {

               return true;

            }

            ::operating_system::sleep_milliseconds((unsigned int) (timePollInterval.m_iSecond * 1000 + timePollInterval.m_iNanosecond / 1'000'000));

            auto timeElapsed = ::veru::time::now() - timeStart;

            if (timeElapsed.m_iSecond > timeLimit.m_iSecond || (timeElapsed.m_iSecond == timeLimit.m_iSecond && timeElapsed.m_iNanosecond > timeLimit.m_iNanosecond))
            {

               return false;

            }

         }

      }


   } // namespace


   bool checked_relative_path(::string & strRelative, const ::scoped_string & scopedstr)
   {

      // A NUL would cut the path short in one layer and not in another.
      if (std::string_view(scopedstr.begin(), (size_t) scopedstr.size()).find('\0') != std::string_view::npos)
      {

         return false;

      }

      ::string str(scopedstr);

      str.replace("/", "\\");

      ::string_array straSegment;

      straSegment.explode(str, "/");

      ::string strResult;

      for (auto & strSegment : straSegment)
      {

         if (strSegment.is_empty() || strSegment == ".")
         {

            continue;

         }

         if (strSegment == ".." || std::string_view(strSegment.c_str(), (size_t) strSegment.length()).find(':') != std::string_view::npos)
         {

            return false;

         }

         if (!strResult.is_empty())
         {

            strResult += "/";

         }

         strResult += strSegment;

      }

      strRelative = strResult;

      return true;

   }


   ::string percent_encoded_path(const ::scoped_string & scopedstrPath)
   {

      ::string str;

      for (auto p = scopedstrPath.begin(); p < scopedstrPath.begin() + scopedstrPath.size(); p++)
      {

         auto uch = (unsigned char) *p;

         if (uch == '/' || is_unreserved_url_byte(uch))
         {

            str += (char) uch;

            continue;

         }

         str.append_format("%%%02X", uch);

      }

      return str;

   }


   bool is_acceptable_service_url(const ::scoped_string & scopedstrUrl)
   {

      ::string strUrl(scopedstrUrl);

      // Decided from the host as the URL scan finds it: "http://127.0.0.1:80@elsewhere/" names
      // the host elsewhere, whatever its text begins with.
      ::url::url_parts urlparts;

      try
      {

         urlparts.parse(::url::text_range(strUrl.begin(), strUrl.end(), 0));

      }
      catch (...)
      {

         return false;

      }

      if (!urlparts.m_bUrl || urlparts.m_rangeHost.length() <= 0)
      {

         return false;

      }

      if (::string::equals_ci_c_string(urlparts.m_rangeScheme, "https"))
      {

         return true;

      }

      if (!::string::equals_ci_c_string(urlparts.m_rangeScheme, "http"))
      {

         return false;

      }

      for (auto pszHost : { "127.0.0.1", "localhost", "[::1]" })
      {

         if (::string::equals_ci_c_string(urlparts.m_rangeHost, pszHost))
         {

            return true;

         }

      }

      return false;

   }


   appmatter_cache::appmatter_cache() = default;


   appmatter_cache::~appmatter_cache() = default;


   void appmatter_cache::use_services(::directory_system * pdirectorysystem, ::file_system * pfilesystem, ::platform::http * phttp)
   {

      m_pdirectorysystem = pdirectorysystem;

      m_pfilesystem = pfilesystem;

      m_phttp = phttp;

      if (!pdirectorysystem)
      {

         return;

      }

      m_pathCache = pdirectorysystem->m_pathAppMatterCache;

      m_pathInstalled = pdirectorysystem->m_pathAppMatter;

      // The service is asked for a missing tree only where remote lookups are on at all.
      m_bMissingResourceTree = pdirectorysystem->m_bMissingResourceTree && pdirectorysystem->m_bRemoteMatter;

   }


   ::file::path appmatter_cache::appmatter_cache_path(::file::path path)
   {

      ::string strRest(path);

      if (!eat_appmatter_prefix(strRest))
      {

         return path;

      }

      ::string strRelative;

      if (!checked_relative_path(strRelative, strRest) || m_pathCache.is_empty())
      {

         return {};

      }

      auto pathCache = strRelative.is_empty() ? m_pathCache : m_pathCache / strRelative;

      if (path.m_eoption & e_option_cache_path_only)
      {

         return pathCache;

      }

      bool bChecks = !(path.m_eoption & e_option_no_cache_checks);

      if (bChecks && entry_kind(pathCache) != 0)
      {

         return pathCache;

      }

      auto pathMeta = meta_file_path(pathCache);

      if (bChecks)
      {

         auto strMeta = meta_line(pathMeta);

         if (strMeta == "itdoesntexist" && !(path.m_eoption & e_option_optional))
         {

            return {};

         }

         if (strMeta == "processing" && !wait_while_processing(pathMeta))
         {

            return {};

         }

      }

      return fill_entry(strRelative, pathCache, pathMeta);

   }


   ::file::path appmatter_cache::fill_entry(const ::string & strRelative, const ::file::path & pathCache, const ::file::path & pathMeta)
   {

      auto pathInstalled = installed_folder_path(strRelative);

      auto ekindInstalled = pathInstalled.is_empty() ? 0u : entry_kind(pathInstalled);

      if (ekindInstalled == ::file::e_type_file)
      {

         try
         {

            m_pfilesystem->copy_file(pathCache, pathInstalled, true);

         }
         catch (const ::exception &)
         {

            return {};

         }

         return pathCache;

      }

      if (ekindInstalled == ::file::e_type_directory)
      {

         return create_folder_step(pathCache) ? pathCache : ::file::path();

      }

      if (!m_bMissingResourceTree)
      {

         return {};

      }

      return fetch_entry(strRelative, pathCache, pathMeta);

   }


   ::file::path appmatter_cache::fetch_entry(const ::string & strRelative, const ::file::path & pathCache, const ::file::path & pathMeta)
   {

      ::string strRest(strRelative);

      eat_appmatter_prefix(strRest);

      auto strUrl = matter_service_url(strRest);

      if (!is_acceptable_service_url(strUrl))
      {

         return {};

      }

      ::property_set setOptions;

      setOptions.set_property("raw_http", ::payload(true));

      auto pfileBody = new_body_memory();

      if (!fetch_step(strUrl, setOptions, pfileBody))
      {

         return {};

      }

      auto eanswer = fetch_answer_of_status(setOptions.find_property("http_status_code") ? setOptions.find_property("http_status_code")->as_int64() : 0);

      if (eanswer == e_fetch_answer_failed)
      {

         return {};

      }

      ::string strKind;

      if (eanswer == e_fetch_answer_content)
      {

         auto ppropertyHeaders = setOptions.find_property("get_headers");

         if (ppropertyHeaders && ppropertyHeaders->get_type() == e_payload_property_set)
         {

            strKind = ppropertyHeaders->held_property_set().get_string("x-fstype");

         }

      }

      if (strKind.is_empty())
      {

         write_missing_marker_step(pathMeta);

         return {};

      }

      if (strKind == "directory")
      {

         if (!create_folder_step(pathCache))
         {

            return {};

         }

      }
      else
      {

         pfileBody->translate(0, ::file::seek_begin);

         if (!write_body_step(pathCache, pfileBody))
         {

            return {};

         }

      }

      return write_marker_step(pathMeta, strKind) ? pathCache : ::file::path();

   }


   ::string appmatter_cache::matter_service_url(const ::scoped_string & scopedstrRelative)
   {

      ::string strBase(m_strServiceUrl);

      while (strBase.length() > 0 && strBase[strBase.length() - 1] == '/')
      {

         strBase.set_length(strBase.length() - 1);

      }

      return strBase + "/" + percent_encoded_path(scopedstrRelative);

   }


   ::file::path appmatter_cache::installed_folder_path(const ::scoped_string & scopedstrRelative)
   {

      if (m_pathInstalled.is_empty())
      {

         return {};

      }

      return scopedstrRelative.size() > 0 ? m_pathInstalled / scopedstrRelative : m_pathInstalled;

   }


   ::file::path appmatter_cache::meta_file_path(const ::file::path & pathCache)
   {

      return ::file::path(::string(pathCache) + ".meta_information");

   }


   ::string appmatter_cache::meta_line(const ::file::path & pathMeta)
   {

      if (!m_pfilesystem)
      {

         return {};

      }

      auto str = m_pfilesystem->safe_as_string(pathMeta);

      std::string_view strv(str.c_str(), (size_t) str.length());

      auto iEnd = strv.find_first_of("\r\n");

      return iEnd == std::string_view::npos ? str : ::string(str.c_str(), (long long) iEnd);

   }


   bool appmatter_cache::wait_while_processing(const ::file::path & pathMeta)
   {

      return run_step(m_timePollInterval, m_timeStepLimit, [this, pathMeta]()
      {

         return meta_line(pathMeta) != "processing";

      }, true);

   }


   bool appmatter_cache::fetch_step(const ::scoped_string & scopedstrUrl, ::property_set & setOptions, ::memory_file * pfileBody)
   {

      if (!m_phttp)
      {

         return false;

      }

      ::string strUrl(scopedstrUrl);

      return run_step(m_timePollInterval, m_timeStepLimit, [this, strUrl, &setOptions, pfileBody]()
      {

         m_phttp->get(pfileBody, ::url::parsed_url(strUrl), setOptions, m_timeRequest);

         return true;

      }, false);

   }


   bool appmatter_cache::create_folder_step(const ::file::path & pathCache)
   {

      return run_step(m_timePollInterval, m_timeStepLimit, [this, pathCache]()
      {

         m_pdirectorysystem->create(pathCache);

         return true;

      }, false);

   }


   // The file service writes a temporary file and renames it over the target, so a reader
   // never finds half an entry.
   bool appmatter_cache::write_body_step(const ::file::path & pathCache, ::memory_file * pfileBody)
   {

      return run_step(m_timePollInterval, m_timeStepLimit, [this, pathCache, pfileBody]()
      {

         m_pfilesystem->put_contents(pathCache, ::block(pfileBody->data_begin(), pfileBody->get_size()));

         return true;

      }, false);

   }


   bool appmatter_cache::write_marker_step(const ::file::path & pathMeta, const ::scoped_string & scopedstrText)
   {

      ::string strText(scopedstrText);

      return run_step(m_timePollInterval, m_timeStepLimit, [this, pathMeta, strText]()
      {

         m_pfilesystem->put_contents(pathMeta, ::block(strText.c_str(), strText.length()));

         return true;

      }, false);

   }


   bool appmatter_cache::write_missing_marker_step(const ::file::path & pathMeta)
   {

      return write_marker_step(pathMeta, "itdoesntexist");

   }


   ::pointer < ::memory_file > appmatter_cache::new_body_memory()
   {

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      pfile->initialize(this);

      return pfile;

   }


   unsigned int appmatter_cache::entry_kind(const ::file::path & path)
   {

      if (!m_pdirectorysystem)
      {

         return 0;

      }

      try
      {

         auto ekind = m_pdirectorysystem->kind(path);

         return ekind == ::file::e_type_file || ekind == ::file::e_type_directory ? ekind : 0;

      }
      catch (const ::exception &)
      {

         // A name the file system cannot hold names nothing.
         return 0;

      }

   }


} // namespace platform
