#include "veru/http/context.h"
#include "veru/http/proxy_cache.h"

#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"
#include "veru/nano/http/get.h"
#include "veru/operating_system/tcp_connection.h"
#include "veru/operating_system/tls_connection.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>


namespace http
{


   namespace
   {


      constexpr int RECEIVE_TIMEOUT_SECONDS = 60;


      bool holds_any_of(const ::string & str, const char * pszCharacters)
      {

         return std::string_view(str.c_str(), (size_t) str.length()).find_first_of(pszCharacters) != std::string_view::npos;

      }


      std::string_view trimmed(std::string_view strv)
      {

         while (!strv.empty() && (strv.front() == ' ' || strv.front() == '\t'))
         {

            strv.remove_prefix(1);

         }

         while (!strv.empty() && (strv.back() == ' ' || strv.back() == '\t' || strv.back() == '\r'))
         {

            strv.remove_suffix(1);

         }

         return strv;

      }


      // The chunked body decoded; raises on a chunk that runs past the answer.
      void append_chunked_body(::memory & memoryBody, std::string_view strvBody)
      {

         while (true)
         {

            auto iLineEnd = strvBody.find("\r\n");

            if (iLineEnd == std::string_view::npos)
            {

               throw ::exception(::error_failed, "http: a chunk size line was cut");

            }

            ::string strSize(strvBody.data(), (long long) iLineEnd);

            auto iSize = (long long) ::strtoll(strSize.c_str(), nullptr, 16);

            strvBody.remove_prefix(iLineEnd + 2);

            if (iSize <= 0)
            {

               return;

            }

            if ((long long) strvBody.size() < iSize)
            {

               throw ::exception(::error_failed, "http: a chunk was cut");

            }

            memoryBody.append(strvBody.data(), iSize);

            strvBody.remove_prefix((size_t) iSize);

            if (strvBody.substr(0, 2) == "\r\n")
            {

               strvBody.remove_prefix(2);

            }

         }

      }


      constexpr size_t MAXIMUM_HEAD_LENGTH = 65536;


      long long status_of(std::string_view strvHead)
      {

         auto strvLine = strvHead.substr(0, strvHead.find("\r\n"));

         auto iBlank = strvLine.find(' ');

         if (iBlank == std::string_view::npos)
         {

            throw ::exception(::error_failed, "http: the status line has no status");

         }

         ::string strStatus(strvLine.data() + iBlank + 1, (long long) (strvLine.size() - iBlank - 1));

         return (long long) ::strtol(strStatus.c_str(), nullptr, 10);

      }


      // The final head's first byte and the end of its blank line (npos while it has not come
      // whole); interim 1xx heads but 101 come before it. A head over its bound raises.
      std::pair < size_t, size_t > final_head(std::string_view strvAnswer)
      {

         size_t iStart = 0;

         while (true)
         {

            auto strv = strvAnswer.substr(iStart);

            auto iEnd = strv.find("\r\n\r\n");

            if ((iEnd == std::string_view::npos ? strv.size() : iEnd + 4) > MAXIMUM_HEAD_LENGTH)
            {

               throw ::exception(::error_failed, "http: an answer head over 65536 bytes");

            }

            if (iEnd == std::string_view::npos)
            {

               return { iStart, std::string_view::npos };

            }

            if (strv.substr(0, 7) != "HTTP/1.")
            {

               throw ::exception(::error_failed, "http: the answer is no HTTP/1.x response");

            }

            auto iStatus = status_of(strv.substr(0, iEnd));

            if (iStatus < 100 || iStatus > 199 || iStatus == 101)
            {

               return { iStart, iStart + iEnd + 4 };

            }

            iStart += iEnd + 4;

         }

      }


      bool holds_whole_head(const ::memory & memoryAnswer)
      {

         return final_head(std::string_view((const char *) memoryAnswer.data(), (size_t) memoryAnswer.size())).second != std::string_view::npos;

      }


      // Each wait of the connection lasts at most the request's whole time limit.
      int wait_seconds(const ::veru::time & timeLimit)
      {

         if (timeLimit.is_infinite() || timeLimit.m_iSecond >= RECEIVE_TIMEOUT_SECONDS)
         {

            return RECEIVE_TIMEOUT_SECONDS;

         }

         return (int) std::max(1LL, timeLimit.m_iSecond);

      }


      // The whole answer: the peer ends the stream after it ("Connection: close"); with
      // bOnlyHeaders the reading stops once the head is in. An answer still coming when the
      // time limit has passed raises.
      template < typename CONNECTION >
      // iAnswerSizeLimit > 0 stops the transfer as soon as the answer grows past it, so a peer
      // cannot fill the memory with a body the caller would refuse anyway.
      void exchange(::memory & memoryAnswer, CONNECTION & connection, const ::string & strHead, bool bOnlyHeaders, const ::veru::time & timeLimit, long long iAnswerSizeLimit)
      {

         auto iStart = ::veru::time::now_in_nanoseconds();

         connection.send(strHead.c_str(), strHead.length());

         char buffer[16384];

         while (auto iReceived = connection.receive(buffer, sizeof(buffer)))
         {

            memoryAnswer.append(buffer, iReceived);

            if (iAnswerSizeLimit > 0 && (long long) memoryAnswer.size() > iAnswerSizeLimit)
            {

               throw ::exception(::error_too_large, "http: the answer is larger than the limit set for it");

            }

            // Raises on a head over its bound, whatever the caller waits for.
            bool bWholeHead = holds_whole_head(memoryAnswer);

            if (bOnlyHeaders && bWholeHead)
            {

               return;

            }

            if (!timeLimit.is_infinite() && ::veru::time::now_in_nanoseconds() - iStart > timeLimit.m_iSecond * 1'000'000'000LL + timeLimit.m_iNanosecond)
            {

               throw ::exception(::error_wait_timeout, "http: the time limit passed before the answer was whole");

            }

         }

      }


   } // namespace


   context::context() :
      m_pproxycache(::pointer < ::http::proxy_cache >::adopt(new ::http::proxy_cache()))
   {

   }


   context::~context() = default;


   ::string get_request_head(const ::scoped_string & scopedstrHost, int iPort, const ::scoped_string & scopedstrRequest, const ::property_set & setOutHeader)
   {

      ::string strRequest(scopedstrRequest);

      if (strRequest.is_empty())
      {

         strRequest = "/";

      }

      if (holds_any_of(strRequest, "\r\n "))
      {

         throw ::exception(::error_bad_argument, "http: the request path holds a blank or a line end");

      }

      ::string strHead = "GET " + strRequest + " HTTP/1.1\r\nHost: " + ::string(scopedstrHost);

      strHead.append_format(":%d\r\nConnection: close\r\n", iPort);

      for (::collection::index i = 0; i < setOutHeader.get_count(); i++)
      {

         auto & property = setOutHeader.property_at(i);

         auto strName = property.m_atom.as_string();

         auto strValue = property.get_string();

         if (strName.is_empty() || holds_any_of(strName, "\r\n: \t") || holds_any_of(strValue, "\r\n"))
         {

            throw ::exception(::error_bad_argument, "http: a request header holds a line end or a bad name");

         }

         strHead += strName + ": " + strValue + "\r\n";

      }

      return strHead + "\r\n";

   }


   long long parse_response(::property_set & setHeader, ::memory & memoryBody, const ::block & blockAnswer, bool bOnlyHeaders)
   {

      std::string_view strvAnswer((const char *) blockAnswer.data(), (size_t) blockAnswer.size());

      auto [iHeadStart, iHeadEnd] = final_head(strvAnswer);

      if (iHeadEnd == std::string_view::npos)
      {

         throw ::exception(::error_failed, "http: the answer is no HTTP/1.x response");

      }

      strvAnswer.remove_prefix(iHeadStart);

      iHeadEnd -= iHeadStart + 4;

      auto strvHead = strvAnswer.substr(0, iHeadEnd);

      auto iLineEnd = strvHead.find("\r\n");

      auto iStatus = status_of(strvHead);

      bool bChunked = false;

      long long iContentLength = -1;

      while (iLineEnd != std::string_view::npos)
      {

         strvHead.remove_prefix(iLineEnd + 2);

         iLineEnd = strvHead.find("\r\n");

         auto strvLine = strvHead.substr(0, iLineEnd);

         auto iColon = strvLine.find(':');

         if (iColon == std::string_view::npos)
         {

            continue;

         }

         auto strvName = trimmed(strvLine.substr(0, iColon));

         auto strvValue = trimmed(strvLine.substr(iColon + 1));

         ::string strName(strvName.data(), (long long) strvName.size());

         strName.make_lower();

         ::string strValue(strvValue.data(), (long long) strvValue.size());

         setHeader.set_property(::atom(strName), ::payload(strValue));

         if (strName == "transfer-encoding" && ::string::equals_ci_c_string(strValue, "chunked"))
         {

            bChunked = true;

         }
         else if (strName == "content-length")
         {

            iContentLength = (long long) ::strtoll(strValue.c_str(), nullptr, 10);

         }

      }

      if (bOnlyHeaders)
      {

         return iStatus;

      }

      auto strvBody = strvAnswer.substr(iHeadEnd + 4);

      if (bChunked)
      {

         append_chunked_body(memoryBody, strvBody);

         return iStatus;

      }

      if (iContentLength >= 0)
      {

         if ((long long) strvBody.size() < iContentLength)
         {

            throw ::exception(::error_failed, "http: the body is shorter than its length");

         }

         strvBody = strvBody.substr(0, (size_t) iContentLength);

      }

      memoryBody.append(strvBody.data(), (memsize) strvBody.size());

      return iStatus;

   }


   void context::get(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit)
   {

      auto & urlparts = url.m_urlparts;

      bool bSecure = urlparts.m_bUrl && ::string::equals_ci_c_string(urlparts.m_rangeScheme, "https");

      if (!urlparts.m_bUrl || (!bSecure && !::string::equals_ci_c_string(urlparts.m_rangeScheme, "http")))
      {

         throw ::exception(::error_not_supported, "http: only http:// and https:// addresses are fetched");

      }

      // A process without a socket engine keeps the blocking connection.
      if (has_socket_engine())
      {

         get_over_request_loop(pfileBody, url, setOptions, timeLimit);

         return;

      }

      auto pget = ::pointer < ::nano::http::get >::adopt(new ::nano::http::get());

      pget->m_url = url;

      pget->set_body_memory(nullptr);

      pget->properties().set_property("time_limit", ::payload((long long) timeLimit.m_iSecond));

      ::property_set setOutHeader;

      if (auto pproperty = setOptions.find_property("out_header"); pproperty && pproperty->get_type() == e_payload_property_set)
      {

         for (::collection::index i = 0; i < pproperty->held_property_set().get_count(); i++)
         {

            auto & propertyHeader = pproperty->held_property_set().property_at(i);

            pget->set_out_header(propertyHeader.m_atom.as_string(), propertyHeader);

         }

         setOutHeader = pget->properties().get_or_add_property("out_header").as_property_set();

      }

      ::string strHost(urlparts.m_rangeHost.m_begin, urlparts.m_rangeHost.length());

      auto iPort = urlparts.port();

      bool bOnlyHeaders = false;

      if (auto pproperty = setOptions.find_property("only_headers"))
      {

         bOnlyHeaders = pproperty->is_true();

      }

      long long iAnswerSizeLimit = 0;

      if (auto pproperty = setOptions.find_property("answer_size_limit"))
      {

         iAnswerSizeLimit = pproperty->as_int64();

      }

      auto strHead = get_request_head(strHost, iPort, ::string(url.m_requestparts.m_rangeWhole.m_begin, url.m_requestparts.m_rangeWhole.length()), setOutHeader);

      ::memory memoryAnswer;

      if (bSecure)
      {

         auto pconnection = new_tls_connection();

         pconnection->m_strCertificateAuthorityFile = m_strCertificateAuthorityFile;

         pconnection->connect(strHost, iPort, wait_seconds(timeLimit));

         exchange(memoryAnswer, *pconnection, strHead, bOnlyHeaders, timeLimit, iAnswerSizeLimit);

      }
      else
      {

         ::operating_system::tcp_connection connection;

         connection.connect(strHost, iPort, wait_seconds(timeLimit));

         exchange(memoryAnswer, connection, strHead, bOnlyHeaders, timeLimit, iAnswerSizeLimit);

      }

      ::property_set setHeader;

      ::memory memoryBody;

      auto iStatus = parse_response(setHeader, memoryBody, memoryAnswer, bOnlyHeaders);

      pget->set_response(iStatus, memoryBody.data(), memoryBody.size());

      if (pfileBody)
      {

         pfileBody->translate(0, ::file::seek_begin);

         pfileBody->write(memoryBody.data(), memoryBody.size());

         pfileBody->set_size(memoryBody.size());

      }

      setOptions.set_property("http_status_code", ::payload(iStatus));

      auto & payloadHeaders = setOptions.get_or_add_property("get_headers");

      payloadHeaders.assign_property_set(setHeader);

   }


   ::pointer < ::operating_system::tls_connection > context::new_tls_connection()
   {

      auto pfactory = m_pfactory ? m_pfactory : factory_map();

      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      if (!m_pfactory && psystem && pfactory && !pfactory->has_factory_item(::factory::key_of < ::operating_system::tls_connection >()))
      {

         psystem->merge_component_factory("crypto", "openssl");

      }

      ::pointer < ::operating_system::tls_connection > pconnection;

      ::factory::__øconstruct(this, pfactory, pconnection);

      return pconnection;

   }


} // namespace http
