#include "veru/platform/http.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/file_system.h"
#include "veru/file/memory_file.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/http_probe_list.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <string_view>


namespace platform
{


   namespace
   {


      long long reply_status(const ::property_set & set)
      {

         auto pproperty = set.find_property("http_status_code");

         return pproperty ? pproperty->as_int64() : 0;

      }


      bool is_success_status(long long iStatus)
      {

         return iStatus >= 200 && iStatus < 300;

      }


   } // namespace


   http::http() = default;


   http::~http() = default;


   ::property_set & http::properties()
   {

      if (!m_psetProperties)
      {

         m_psetProperties = ::pointer < ::property_set >::adopt(new ::property_set());

      }

      return *m_psetProperties;

   }


   void http::get(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit)
   {

      throw ::interface_only("this is an interface");

   }


   void http::get_with_properties(::string & strBody, const ::url::parsed_url & url, ::property_set & set, const ::veru::time & timeLimit)
   {

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      get(pfile, url, set, timeLimit);

      // Callers of the text form read the status as "get_status".
      set.set_property("get_status", ::payload(reply_status(set)));

      strBody = pfile->get_memory()->get_string();

   }


   void http::download(const ::file::path & path, const ::url::parsed_url & url, const ::veru::time & timeLimit)
   {

      ::property_set set;

      download_with_properties(path, url, set, timeLimit);

   }


   void http::download_with_properties(const ::file::path & path, const ::url::parsed_url & url, ::property_set & setReply, const ::veru::time & timeLimit)
   {

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      get(pfile, url, setReply, timeLimit);

      auto iStatus = reply_status(setReply);

      if (!is_success_status(iStatus))
      {

         ::string strMessage;

         strMessage.format("download: the answer's status is %lld", iStatus);

         throw ::exception(::error_failed, strMessage);

      }

      file_writer()->put_contents(path, *pfile->get_memory());

   }


   void http::download(const ::file::path & path, const ::scoped_string & scopedstrUrl, const ::veru::time & timeLimit)
   {

      download(path, ::url::parsed_url(::string(scopedstrUrl)), timeLimit);

   }


   ::pointer < ::file_system > http::file_writer()
   {

      if (m_pfilesystem)
      {

         return m_pfilesystem;

      }

      return ::pointer < ::file_system >::adopt(new ::file_system());

   }


   void http::transform_url(::url::parsed_url & urlResult, const ::url::parsed_url & url)
   {

      urlResult = url;

   }


   unsigned int http::query_status(const ::url::parsed_url & url, ::property_set & set)
   {

      ::platform::http_probe_entry entry(url.m_str);

      set.set_property("only_headers", ::payload(true));

      auto & rangePath = url.m_requestparts.m_rangePath;

      if (std::string_view(rangePath.m_begin, (size_t) rangePath.length()).starts_with("/matter/"))
      {

         set.set_property("raw_http", ::payload(true));

      }

      try
      {

         get(nullptr, url, set, ::veru::time(300, 0));

      }
      catch (const ::exception &)
      {

         return ::file::e_type_doesnt_exist;

      }

      return probe_flags(reply_status(set));

   }


} // namespace platform
