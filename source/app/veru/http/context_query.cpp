#include "veru/http/context.h"
#include "veru/http/context_text.h"
#include "veru/http/cookie.h"
#include "veru/http/message.h"
#include "veru/http/request_options.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/domain/url_domain_base.h"
#include "veru/factory/factory.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/http_probe_list.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_client_socket.h"
#include "veru/sockets/socket_handler.h"
#include "veru/string/text_functions.h"
#include "veru/trace/trace_statement.h"

#include <cctype>
#include <charconv>
#include <string_view>


namespace http
{


   namespace
   {


      bool path_begins_with_matter(const ::url::parsed_url & url)
      {

         auto & range = url.m_requestparts.m_rangePath;

         return std::string_view(range.m_begin, (size_t) range.length()).starts_with("/matter/");

      }


      bool contains_ignoring_case(std::string_view strv, std::string_view strvPart)
      {

         if (strvPart.size() > strv.size())
         {

            return false;

         }

         for (size_t i = 0; i + strvPart.size() <= strv.size(); i++)
         {

            size_t j = 0;

            while (j < strvPart.size() && std::tolower((unsigned char) strv[i + j]) == std::tolower((unsigned char) strvPart[j]))
            {

               j++;

            }

            if (j == strvPart.size())
            {

               return true;

            }

         }

         return false;

      }


      const char * kind_text(unsigned int eflags)
      {

         if (eflags & 2)
         {

            return "folder";

         }

         if (eflags & 4)
         {

            return "file";

         }

         return eflags & 8 ? "matter" : "itdoesntexist";

      }


      // The whole text as a decimal integer, nothing else.
      bool parse_decimal(const ::string & str, long long & iValue)
      {

         std::string_view strv(str.c_str(), (size_t) str.length());

         if (strv.empty())
         {

            return false;

         }

         auto [pEnd, error] = std::from_chars(strv.data(), strv.data() + strv.size(), iValue);

         return error == std::errc() && pEnd == strv.data() + strv.size();

      }


      ::pointer < ::sockets::http_client_socket > run_request(context * pcontext, const ::url::parsed_url & url, ::property_set & set, bool & bResult)
      {

         ::pointer < ::sockets::http_client_socket > psocket;

         bResult = pcontext->get(psocket, url, set);

         return psocket;

      }


      void finish(::pointer < ::sockets::http_client_socket > & psocket)
      {

         if (psocket)
         {

            psocket->finalize();

         }

      }


      // The framework family's matter: its host's name part is "zv8" and its path is below
      // "/matter/".
      bool is_framework_matter(const ::url::parsed_url & url)
      {

         auto & rangeHost = url.m_urlparts.m_rangeHost;

         ::string strHost(rangeHost.m_begin, rangeHost.length());

         // The parts alone: the name is compared as the address gives it, no IDN form needed.
         ::url_domain_base domain;

         domain.analyse_host(strHost);

         return domain.m_pszName && std::string_view(domain.m_pszName, (size_t) domain.m_iNameLen) == "zv8" && path_begins_with_matter(url);

      }


      // The caller's options without the blocks and files that receive the body: a probe
      // answers headers only and would empty them before the request itself fills them.
      ::property_set probe_options(const ::property_set & set)
      {

         ::property_set setProbe(set);

         for (auto pszOutput : { "get_memory", "file" })
         {

            setProbe.erase(pszOutput);

         }

         return setProbe;

      }


   } // namespace


   bool context::has_socket_engine()
   {

      auto pfactory = factory_map();

      return pfactory && pfactory->has_factory_item(::factory::key_of < ::sockets::socket_handler >());

   }


   unsigned int context::query_status(const ::url::parsed_url & url, ::property_set & set)
   {

      if (!has_socket_engine())
      {

         return ::platform::http::query_status(url, set);

      }

      ::platform::http_probe_entry entry(url.m_str);

      set.set_property("only_headers", ::payload(true));

      if (path_begins_with_matter(url))
      {

         set.set_property("raw_http", ::payload(true));

      }

      bool bResult = false;

      auto psocket = run_request(this, url, set, bResult);

      finish(psocket);

      if (!bResult)
      {

         return ::file::e_type_doesnt_exist;

      }

      auto pstatus = set.find_property("http_status_code");

      return ::platform::probe_flags(pstatus ? pstatus->as_int64() : 0);

   }


   bool context::exists(const ::url::parsed_url & url, ::property_set & set)
   {

      return (query_status(url, set) & 1) != 0;

   }


   ::file::path context::cache_file(const ::url::parsed_url & url, const char * pszSuffix)
   {

      auto psystem = ::platform::current_system();

      auto pdirectorysystem = psystem ? psystem->directory_system() : nullptr;

      if (!pdirectorysystem)
      {

         throw ::exception(::error_failed, "http: no directory service for the cache folder");

      }

      return pdirectorysystem->application_home() / "cache" / (cache_name(url.m_str) + pszSuffix);

   }


   unsigned int context::query_type(const ::url::parsed_url & url, ::property_set & set)
   {

      auto path = cache_file(url, ".meta_information");

      auto & rangeHost = url.m_urlparts.m_rangeHost;

      auto & rangePath = url.m_requestparts.m_rangePath;

      bool bFramework = contains_ignoring_case(std::string_view(rangeHost.m_begin, (size_t) rangeHost.length()), "zv8")
         || contains_ignoring_case(std::string_view(rangePath.m_begin, (size_t) rangePath.length()), "/matter/");

      set.set_property("raw_http", ::payload(!bFramework));

      prepare_options(url, set);

      auto eflags = query_status(url, set);

      ::string strKind(kind_text(eflags));

      file_writer()->put_contents(path, ::block(strKind.c_str(), strKind.length()));

      return eflags;

   }


   ::payload context::query_length(const ::url::parsed_url & url, ::property_set & set)
   {

      set.set_property("only_headers", ::payload(true));

      set.set_property("minimal_headers", ::payload(true));

      if (path_begins_with_matter(url))
      {

         set.set_property("disable_zv8_sessid", ::payload(true));

      }

      bool bResult = false;

      auto psocket = run_request(this, url, set, bResult);

      ::payload payload;

      if (!bResult || !psocket)
      {

         payload = false;

      }
      else if (psocket->response_status_code() == 200)
      {

         auto pproperty = psocket->m_response.m_setHeader.find_property("content-length");

         payload = pproperty ? ::payload(*pproperty) : ::payload();

      }

      finish(psocket);

      return payload;

   }


   ::payload context::get_length(const ::url::parsed_url & url, ::property_set & set)
   {

      auto path = cache_file(url, ".length_question");

      auto pnocache = set.find_property("nocache");

      if (!(pnocache && pnocache->is_true()))
      {

         long long iCached = 0;

         // Only a length this program noted; anything else asks again.
         if (parse_decimal(file_writer()->safe_as_string(path), iCached) && iCached >= 0)
         {

            return ::payload(iCached);

         }

      }

      prepare_options(url, set);

      auto payload = query_length(url, set);

      long long iLength = 0;

      if (payload.is_set() && parse_decimal(payload.as_string(), iLength) && iLength >= 0)
      {

         ::string str;

         str.format("%lld", iLength);

         file_writer()->put_contents(path, ::block(str.c_str(), str.length()));

      }

      return payload;

   }


   void context::perform(::http::message * pmessage)
   {

      auto & set = pmessage->properties();

      auto url = pmessage->m_url;

      if (is_framework_matter(url) && !::platform::known_matter_list::contains(url.m_str))
      {

         auto setProbe = probe_options(set);

         if (!exists(url, setProbe))
         {

            pmessage->m_iRequestStatus = (long long) e_status_request_failed;

            pmessage->m_bSucceeded = false;

            return;

         }

         ::platform::known_matter_list::add(url.m_str);

      }

      prepare_options(url, set);

      if (auto pproperty = set.find_property("in_headers"); pproperty && !pproperty->is_empty())
      {

         set.set_property("headers", *pproperty);

      }

      if (pmessage->m_pcookies && pmessage->m_pcookies->size() > 0)
      {

         set.set_property("cookies", ::payload((::particle *) pmessage->m_pcookies.m_p));

      }

      if (!pmessage->m_strProtocolVersion.is_empty())
      {

         set.set_property("http_protocol_version", ::payload(pmessage->m_strProtocolVersion));

      }

      bool bResult = false;

      auto psocket = run_request(this, url, set, bResult);

      auto pstatus = set.find_property("get_status");

      pmessage->m_iRequestStatus = pstatus ? pstatus->as_int64() : 0;

      if (!bResult)
      {

         pmessage->m_bSucceeded = false;

         finish(psocket);

         return;

      }

      if (!psocket)
      {

         throw ::exception((::e_status) -2, "http: the request succeeded without a socket");

      }

      set.get_or_add_property("out_headers").assign_property_set(psocket->m_response.m_setHeader);

      pmessage->m_bSucceeded = psocket->response_status_code() == 200;

      finish(psocket);

   }


   void context::perform_url(const ::url::parsed_url & url, ::property_set & set)
   {

      auto pmessage = ::pointer < ::http::message >::adopt(new ::http::message());

      pmessage->m_url = url;

      // The options go in and the results come back: the message works on them as its own.
      pmessage->properties() = set;

      perform(pmessage);

      set = pmessage->properties();

   }


   void context::get_nano(::nano::http::get * pget)
   {

      ::property_set set(pget->properties());

      auto pmemory = pget->body_memory();

      if (!pmemory)
      {

         pget->set_body_memory(nullptr);

         pmemory = pget->body_memory();

      }

      get_memory(*pmemory, pget->m_url, set);

      pget->properties() = set;

   }


   bool context::get_with_defaults(::pointer < ::sockets::http_client_socket > & psocket, const ::url::parsed_url & url, ::property_set & set)
   {

      prepare_options(url, set);

      return get(psocket, url, set);

   }


   ::string context::localized_url_legacy(const ::scoped_string &, const ::scoped_string &, const ::scoped_string &)
   {

      trace_information() << "What?!";

      return {};

   }


} // namespace http
