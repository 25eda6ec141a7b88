#include "veru/platform/remote_text.h"

#include "veru/component/implementation_list.h"
#include "veru/file/memory_file.h"
#include "veru/function/callable_procedure.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/http.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/task.h"


namespace
{


   // The answer is read no further than this: a text service has no reason to send more.
   constexpr long long REMOTE_TEXT_ANSWER_SIZE_LIMIT = 16'384;


   bool is_utf8_continuation(unsigned char uch)
   {

      return (uch & 0xC0) == 0x80;

   }


} // namespace


namespace platform
{


   remote_text::remote_text()
   {

      ::new_critical_section(&m_pcriticalsectionCache);

   }


   remote_text::~remote_text()
   {

      ::delete_critical_section(m_pcriticalsectionCache);

   }


   ::string remote_text::cache_key(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB)
   {

      return ::string(scopedstrPath) + "\n" + ::string(scopedstrKey) + "\n" + ::string(scopedstrA) + "\n" + ::string(scopedstrB);

   }


   bool remote_text::find_cached_text(::string & strText, const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB)
   {

      ::critical_section_lock lock(&m_pcriticalsectionCache);

      return m_mapCache.lookup(cache_key(scopedstrPath, scopedstrKey, scopedstrA, scopedstrB), strText);

   }


   ::string remote_text::get_remote_text(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB)
   {

      ::string strText;

      if (find_cached_text(strText, scopedstrPath, scopedstrKey, scopedstrA, scopedstrB))
      {

         return strText;

      }

      if (!m_bRemoteText)
      {

         return {};

      }

      ::string strBody;

      if (!fetch(strBody, request_url(scopedstrPath, scopedstrKey)))
      {

         return {};

      }

      strText = plain_text(strBody);

      ::critical_section_lock lock(&m_pcriticalsectionCache);

      m_mapCache.set_at(cache_key(scopedstrPath, scopedstrKey, scopedstrA, scopedstrB), strText);

      return strText;

   }


   ::pointer < ::task > remote_text::fetch_remote_text(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, const ::function < void(const ::string &) > & function)
   {

      ::pointer < ::platform::remote_text > premotetext(this);

      ::string strPath(scopedstrPath);

      ::string strKey(scopedstrKey);

      ::string strA(scopedstrA);

      ::string strB(scopedstrB);

      ::pointer < ::task > ptask;

      branch(::procedure_of([premotetext, strPath, strKey, strA, strB, function]()
      {

         function(premotetext->get_remote_text(strPath, strKey, strA, strB));

      }), ptask);

      return ptask;

   }


   ::string remote_text::request_url(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey)
   {

      return m_strServiceUrl + "?path=" + ::implementation_list::percent_encode(scopedstrPath) + "&key=" + ::implementation_list::percent_encode(scopedstrKey);

   }


   bool remote_text::fetch(::string & strBody, const ::string & strUrl)
   {

      // Plain HTTP would let anyone on the way write the interface's texts.
      if (!m_phttp || !::string::begins_ci(strUrl, ::string("https://")))
      {

         return false;

      }

      ::property_set setOptions;

      setOptions.set_property("raw_http", ::payload(true));

      setOptions.set_property("answer_size_limit", ::payload(REMOTE_TEXT_ANSWER_SIZE_LIMIT));

      auto pfileBody = ::pointer < ::memory_file >::adopt(new ::memory_file());

      try
      {

         m_phttp->get(pfileBody, ::url::parsed_url(strUrl), setOptions, m_timeRequest);

      }
      catch (...)
      {

         trace_warning_format("remote text: the request failed: %s", strUrl.c_str());

         return false;

      }

      auto pproperty = setOptions.find_property("http_status_code");

      auto iStatus = pproperty ? pproperty->as_int64() : 0;

      if (iStatus < 200 || iStatus >= 300)
      {

         return false;

      }

      strBody = ::string((const char *) pfileBody->data_begin(), (long long) pfileBody->get_size());

      return true;

   }


   ::string remote_text::plain_text(const ::string & strAnswer)
   {

      ::string strText;

      for (auto psz = strAnswer.c_str(); *psz && *psz != '\r' && *psz != '\n'; psz++)
      {

         auto uch = (unsigned char) *psz;

         if (uch < 0x20 || uch == 0x7F)
         {

            continue;

         }

         strText += (char) uch;

      }

      strText.trim();

      if (strText.length() <= e_maximum_text_length)
      {

         return strText;

      }

      auto iLength = (long long) e_maximum_text_length;

      while (iLength > 0 && is_utf8_continuation((unsigned char) strText.c_str()[iLength]))
      {

         iLength--;

      }

      strText.set_length(iLength);

      return strText;

   }


} // namespace platform
