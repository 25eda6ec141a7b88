#include "apex/system/system.h"

#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/application.h"
#include "veru/platform/http.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"

#include <cstring>


namespace apex
{


   namespace
   {


      // A fetch may take long: the download's own limit.
      const ::veru::time HTTP_FETCH_TIME_LIMIT(18000, 0);


      ::string url_range_text(const ::url::text_range & range)
      {

         return ::string(range.m_begin, range.length());

      }


      bool is_web_url(const ::url::parsed_url & url)
      {

         auto strScheme = url_range_text(url.m_urlparts.m_rangeScheme);

         return url.m_urlparts.m_bUrl && (::string::equals_ci_c_string(strScheme, "http") || ::string::equals_ci_c_string(strScheme, "https"));

      }


      // The answer's "Location" header: the HTTP client files headers by their lower-case name.
      ::string location_of(::property_set & set)
      {

         auto pproperty = set.find_property("get_headers");

         if (!pproperty || pproperty->get_type() != e_payload_property_set)
         {

            return {};

         }

         auto & setHeader = pproperty->held_property_set();

         for (auto pszName : { "location", "Location" })
         {

            if (auto pheader = setHeader.find_property(pszName))
            {

               return pheader->as_string();

            }

         }

         return {};

      }


      // An absolute address, one without its scheme ("//host/x"), or a path of the first
      // address's host (from its root, or beside the request's last "/").
      ::string redirect_address(const ::url::parsed_url & url, const ::string & strLocation)
      {

         if (::url::parsed_url(strLocation).m_urlparts.m_bUrl)
         {

            return strLocation;

         }

         auto pszLocation = strLocation.c_str();

         if (pszLocation[0] == '/' && pszLocation[1] == '/')
         {

            return url_range_text(url.m_urlparts.m_rangeScheme) + ":" + strLocation;

         }

         auto strRoot = url_range_text(url.m_urlparts.m_rangeRoot);

         if (pszLocation[0] == '/')
         {

            return strRoot + strLocation;

         }

         auto strPath = url_range_text(url.m_requestparts.m_rangePath);

         auto pszLastSlash = ::strrchr(strPath.c_str(), '/');

         auto strFolder = pszLastSlash ? ::string(strPath.c_str(), (long long) (pszLastSlash - strPath.c_str())) : ::string();

         return strRoot + strFolder + "/" + strLocation;

      }


      // Cookies are the first host's: another host, or a step down from https to http, gets none.
      bool may_carry_cookies(const ::url::parsed_url & url, const ::url::parsed_url & urlRedirect)
      {

         if (!::string::equals_ci_c_string(url_range_text(url.m_urlparts.m_rangeHost), url_range_text(urlRedirect.m_urlparts.m_rangeHost).c_str()))
         {

            return false;

         }

         return !url.m_urlparts.is_secure() || urlRedirect.m_urlparts.is_secure();

      }


      // The temporary file goes on every way out.
      class erased_file
      {
      public:


         ::file_system * m_pfilesystem;
         ::file::path m_path;


         erased_file(::file_system * pfilesystem, const ::file::path & path) :
            m_pfilesystem(pfilesystem),
            m_path(path)
         {
         }


         ~erased_file()
         {

            m_pfilesystem->try_erase(m_path);

         }


         erased_file(const erased_file &) = delete;
         erased_file & operator = (const erased_file &) = delete;


      };


      // One download into a fresh file of the time folder; true with the body's text when the
      // download succeeded. The answer's Location is given either way.
      bool download_text(::file_context * pfilecontext, ::file_system * pfilesystem, const ::url::parsed_url & url, ::particle * pparticleCookies, ::string & strText, ::string & strLocation)
      {

         auto path = pfilecontext->dated_file_path("http_fetch", ".txt");

         if (path.is_empty())
         {

            throw ::exception(::error_failed, "http_fetch: the time folder has no free file");

         }

         erased_file erasedfile(pfilesystem, path);

         ::property_set set;

         if (pparticleCookies)
         {

            set.get_or_add_property("cookies").assign_particle(pparticleCookies);

         }

         bool bDownloaded = true;

         try
         {

            pfilecontext->http_service()->download_with_properties(path, url, set, HTTP_FETCH_TIME_LIMIT);

         }
         catch (const ::exception &)
         {

            // A redirection's answer is no body to keep: its Location still counts.
            bDownloaded = false;

         }

         strLocation = location_of(set);

         if (bDownloaded)
         {

            strText = pfilecontext->as_string(path);

         }

         return bDownloaded;

      }


   } // namespace


   bool system::http_fetch(::string & strResult, const ::scoped_string & scopedstrAddress, ::particle * pparticleCookies)
   {

      auto pfilecontext = m_papplication ? m_papplication->get_file_context() : nullptr;

      if (!pfilecontext)
      {

         throw ::exception(::error_wrong_state, "http_fetch: the system has no file context");

      }

      // The system's file service erases the temporary files; a plain one while it has none.
      ::pointer < ::file_system > pfilesystem(file_system());

      if (!pfilesystem)
      {

         pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());

      }

      ::url::parsed_url url(scopedstrAddress);

      ::string strText;

      ::string strLocation;

      bool bDownloaded = download_text(pfilecontext, pfilesystem, url, pparticleCookies, strText, strLocation);

      if (strLocation.is_empty())
      {

         if (bDownloaded)
         {

            strResult = strText;

         }

         return bDownloaded;

      }

      ::url::parsed_url urlRedirect(redirect_address(url, strLocation));

      if (!is_web_url(urlRedirect))
      {

         trace_warning() << "http_fetch: a redirection to \"" << strLocation << "\" is not followed";

         return false;

      }

      // A Location in this answer is not followed.
      ::string strLocationIgnored;

      if (!download_text(pfilecontext, pfilesystem, urlRedirect, may_carry_cookies(url, urlRedirect) ? pparticleCookies : nullptr, strText, strLocationIgnored))
      {

         return false;

      }

      strResult = strText;

      return true;

   }


} // namespace apex
