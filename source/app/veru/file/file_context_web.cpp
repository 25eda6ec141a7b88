#include "veru/file/file_context.h"

#include "veru/base64/base64.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/file/directory_context.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_system.h"
#include "veru/file/memory_file.h"
#include "veru/file/open_flags.h"
#include "veru/http/context.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property_set.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <cctype>
#include <mutex>
#include <set>
#include <string>
#include <string_view>


namespace
{


   constexpr std::string_view DATA_SCHEME = "data:";
   constexpr size_t DATA_HEAD_LIMIT = 4096;


   // The addresses being fetched, and the lock of the cache writes.
   std::mutex g_mutexWeb;
   std::set < std::string > g_setFetching;


   bool is_fetching(const std::string & strUrl)
   {

      std::lock_guard lock(g_mutexWeb);

      return g_setFetching.count(strUrl) > 0;

   }


   // The address leaves the list however the fetch ends.
   class fetching_entry
   {
   public:

      std::string m_strUrl;

      explicit fetching_entry(const std::string & strUrl) :
         m_strUrl(strUrl)
      {

         std::lock_guard lock(g_mutexWeb);

         g_setFetching.insert(m_strUrl);

      }

      ~fetching_entry()
      {

         std::lock_guard lock(g_mutexWeb);

         g_setFetching.erase(m_strUrl);

      }

   };


   void append_escaped(std::string & str, unsigned char uch)
   {

      static const char s_szDigit[] = "0123456789ABCDEF";

      str += '%';

      str += s_szDigit[uch >> 4];

      str += s_szDigit[uch & 15];

   }


   // One segment of the cache name. bHost: its ":" is the port's; bQuery: a "?" was seen.
   std::string cache_segment(std::string_view strv, bool bHost, bool & bQuery)
   {

      std::string str;

      bool bDotsOnly = !strv.empty();

      for (auto ch : strv)
      {

         bDotsOnly = bDotsOnly && ch == '.';

      }

      for (auto ch : strv)
      {

         auto uch = (unsigned char) ch;

         if (ch == '?' && !bQuery)
         {

            bQuery = true;

            str += '_';

         }
         else if (ch == ':' && bHost && !bQuery)
         {

            str += '_';

         }
         else if (uch < 0x20 || uch == 0x7F || std::string_view("%_?:\\<>\"|*").find(ch) != std::string_view::npos || (bDotsOnly && ch == '.'))
         {

            append_escaped(str, uch);

         }
         else
         {

            str += ch;

         }

      }

      return str;

   }


} // namespace


::platform::http * file_context::http_service()
{

   if (m_phttp)
   {

      return m_phttp;

   }

   if (!m_phttpDefault)
   {

      m_phttpDefault = ::pointer < ::platform::http >::adopt(new ::http::context());

   }

   return m_phttpDefault;

}


::pointer < ::file::file > file_context::data_get_file(const ::scoped_string & scopedstr)
{

   std::string_view strv(scopedstr.begin(), (size_t) scopedstr.size());

   auto strvHead = strv.substr(0, DATA_HEAD_LIMIT);

   auto fail = [this]() -> ::pointer < ::file::file >
   {

      trace_information_format("::file::file_context::data_get_file Failed");

      return {};

   };

   auto iMediaEnd = strvHead.find(';', DATA_SCHEME.size());

   if (iMediaEnd == std::string_view::npos || iMediaEnd == DATA_SCHEME.size())
   {

      return fail();

   }

   auto iComma = strvHead.find(',', iMediaEnd + 1);

   auto iSemicolon = strvHead.find(';', iMediaEnd + 1);

   auto iEncodingEnd = iComma < iSemicolon ? iComma : iSemicolon;

   if (iEncodingEnd == std::string_view::npos)
   {

      return fail();

   }

   auto strvEncoding = strvHead.substr(iMediaEnd + 1, iEncodingEnd - iMediaEnd - 1);

   if (!::string::equals_ci_c_string(::string(strvEncoding.data(), (long long) strvEncoding.size()), "base64"))
   {

      return fail();

   }

   auto strvText = strv.substr(iEncodingEnd + 1);

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   ::base64 base64;

   if (!base64.decode_to_memory(*pfile->get_memory(), ::string(strvText.data(), (long long) strvText.size())))
   {

      return fail();

   }

   pfile->translate(0, ::file::seek_begin);

   trace_information_format("::file::file_context::data_get_file Succeeded");

   return pfile;

}


::file::path file_context::web_cache_path(const ::scoped_string & scopedstrUrl)
{

   std::string_view strv(scopedstrUrl.begin(), (size_t) scopedstrUrl.size());

   std::string strRelative;

   auto iScheme = strv.find("://");

   if (iScheme != std::string_view::npos)
   {

      bool bQuery = false;

      strRelative = cache_segment(strv.substr(0, iScheme), false, bQuery) + "_";

      strv.remove_prefix(iScheme + 3);

   }

   bool bQuery = false;

   bool bHost = iScheme != std::string_view::npos;

   while (true)
   {

      auto iSlash = strv.find('/');

      auto strvSegment = strv.substr(0, iSlash);

      if (!strRelative.empty())
      {

         strRelative += '/';

      }

      // An empty segment ("a//b") keeps its place, so it cannot meet "a/b".
      strRelative += strvSegment.empty() ? std::string("%2F") : cache_segment(strvSegment, bHost, bQuery);

      bHost = false;

      if (iSlash == std::string_view::npos)
      {

         break;

      }

      strv.remove_prefix(iSlash + 1);

   }

   strRelative += ".cache";

   auto pathFolder = directory_context_or_throw()->cache_folder();

   auto path = pathFolder / ::file::path(::string(strRelative.c_str(), (long long) strRelative.size()));

   ::string strFolder(pathFolder);

   ::string strPath(path);

   if (strPath.length() <= strFolder.length() || ::string(strPath.c_str(), strFolder.length()) != strFolder)
   {

      throw ::exception(::error_bad_argument, "web cache name leaves the cache folder");

   }

   return path;

}


::pointer < ::file::file > file_context::http_get_file(const ::file::path & path, unsigned int eopen)
{

   if (eopen & (::file::e_open_write | ::file::e_open_create | 0x40000))
   {

      return {};

   }

   bool bCache = !(eopen & ::file::e_open_no_cache) && !(path.m_eoption & ::file::e_option_nocache);

   std::string strUrl(path.c_str(), (size_t) path.length());

   ::file::path pathCache;

   auto open_cache = [&](unsigned int eopenCache) -> ::pointer < ::file::file >
   {

      if (!::is_existing_file(pathCache))
      {

         return {};

      }

      auto pfile = open_local_file(pathCache, eopenCache);

      if (pfile && pfile->is_opened() && pfile->get_size() >= 1)
      {

         return pfile;

      }

      return {};

   };

   if (bCache)
   {

      pathCache = web_cache_path(path);

      if (auto pfile = open_cache(::file::e_open_read | ::file::e_open_binary))
      {

         return pfile;

      }

   }

   for (int iWait = 0; ; iWait++)
   {

      if (iWait >= WEB_BUSY_WAIT_LIMIT)
      {

         throw ::exception(::error_failed);

      }

      ::sleep(::veru::time(0, 100'000'000));

      if (!is_fetching(strUrl))
      {

         break;

      }

      ::task_check_stop();

   }

   if (bCache)
   {

      if (auto pfile = open_cache(eopen | ::file::e_open_read))
      {

         return pfile;

      }

   }

   fetching_entry entry(strUrl);

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   ::property_set setReply;

   bool bComplete = false;

   try
   {

      http_service()->get(pfile, ::url::parsed_url(::string(path)), setReply, ::veru::time(18000, 0));

      auto iStatus = setReply.find_property("http_status_code") ? setReply.find_property("http_status_code")->as_int64() : 0;

      bComplete = iStatus >= 200 && iStatus < 300;

   }
   catch (const ::exit_exception &)
   {

      throw;

   }
   catch (...)
   {

   }

   pfile->properties().get_or_add_property("http_set").assign_property_set(setReply);

   if (!bComplete)
   {

      return {};

   }

   if (bCache)
   {

      std::lock_guard lock(g_mutexWeb);

      file_system_service()->put_contents(pathCache, *pfile->get_memory());

   }

   pfile->translate(0, ::file::seek_begin);

   return pfile;

}
