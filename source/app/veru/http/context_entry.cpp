#include "veru/http/context.h"

#include "veru/exception/exception.h"
#include "veru/http/redirect.h"
#include "veru/http/request_options.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_client_socket.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>


namespace http
{


   namespace
   {


      constexpr int MAXIMUM_HTTP_POST = 0x500000;

      // The longest wait a service caller gets, as the component fetch's five hours.
      constexpr long long MAXIMUM_SERVICE_WAIT_SECONDS = 18000;


      // The caller's block held by the payload (counted, so releasing it never frees it) for
      // the request loop to fill.
      void hold_memory(::payload & payload, ::memory & memory)
      {

         payload.reset();

         memory.increment_reference_count();

         payload.m_pmemory = &memory;

         payload.m_etype = e_payload_memory;

      }


   } // namespace


   void context::initialize(::particle * pparticleOwner)
   {

      ::platform::http::initialize(pparticleOwner);

      properties().set_property("max_http_post", ::payload(MAXIMUM_HTTP_POST));

      properties().get_or_add_property("dw").assign_time(::veru::time::now());

   }


   ::string context::framework_web_host()
   {

      auto pproperty = properties().find_property("framework_web_host");

      return pproperty ? pproperty->get_string() : ::string();

   }


   void context::prepare_options(const ::url::parsed_url & url, ::property_set & set)
   {

      set.set_property("raw_http", ::payload(!is_https_on_host(url, framework_web_host())));

   }


   ::string context::session_identifier_for(const ::url::parsed_url & url, const ::property_set & set)
   {

      if (option_true(set, "raw_http") || option_true(set, "disable_zv8_sessid"))
      {

         return {};

      }

      // The options alone cannot make a request the framework's own: its address must be.
      if (!is_https_on_host(url, framework_web_host()))
      {

         return {};

      }

      auto pproperty = properties().find_property("session_identifier");

      return pproperty ? pproperty->get_string() : ::string();

   }


   ::payload context::get_response(const ::url::parsed_url & url, ::property_set & set)
   {

      set.set_property("get_response", ::payload(::string()));

      ::pointer < ::sockets::http_client_socket > psocket;

      get(psocket, url, set);

      if (psocket)
      {

         psocket->finalize();

      }

      return *set.find_property("get_response");

   }


   void context::get_string(::string & str, const ::url::parsed_url & url, ::property_set & set)
   {

      set.set_property("get_response", ::payload(::string()));

      prepare_options(url, set);

      auto payload = get_response(url, set);

      set.set_property("bool_result", payload);

      str = set.find_property("get_response")->get_string();

   }


   bool context::get_memory(::memory & memory, const ::url::parsed_url & url, ::property_set & set)
   {

      hold_memory(set.get_or_add_property("get_memory"), memory);

      prepare_options(url, set);

      perform_url(url, set);

      // The block may be the caller's own on its stack: no option may hold it past the call.
      set.erase("get_memory");

      auto pstatus = set.find_property("get_status");

      return pstatus && pstatus->as_int64() == (long long) ::success;

   }


   bool context::put_from_file(const ::url::parsed_url & url, ::file::file * pfile, ::property_set & set)
   {

      set.set_property("put", ::payload((::particle *) pfile));

      set.set_property("noclose", ::payload(false));

      return get_response(url, set).is_true();

   }


   bool context::request(const ::scoped_string & scopedstrMethod, const ::url::parsed_url & url, ::property_set & set)
   {

      set.set_property("http_method", ::payload(::string(scopedstrMethod)));

      return get_response(url, set).is_true();

   }


   void context::get_over_request_loop(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit)
   {

      ::property_set set;

      if (auto pproperty = setOptions.find_property("out_header"); pproperty && pproperty->get_type() == e_payload_property_set)
      {

         set.get_or_add_property("headers").assign_property_set(pproperty->held_property_set());

      }

      for (auto pszName : { "only_headers", "answer_size_limit" })
      {

         if (auto pproperty = setOptions.find_property(pszName))
         {

            set.set_property(pszName, *pproperty);

         }

      }

      // Each attempt's time-out; the loop makes anything under 5 s its 120 s default.
      set.set_property("timeout", ::payload((long long) (timeLimit.is_infinite() ? MAXIMUM_SERVICE_WAIT_SECONDS : std::min(timeLimit.m_iSecond, MAXIMUM_SERVICE_WAIT_SECONDS))));

      set.set_property("raw_http", ::payload(true));

      ::pointer < ::sockets::http_client_socket > psocket;

      bool bResult = get(psocket, url, set);

      auto finish = [&]() { if (psocket) { psocket->finalize(); } };

      auto pstatus = set.find_property("get_status");

      auto estatus = (::e_status) (pstatus ? pstatus->as_int64() : 0);

      auto iStatusCode = set.find_property("http_status_code") ? set.find_property("http_status_code")->as_int64() : 0;

      if (!bResult || !psocket || iStatusCode == 0)
      {

         finish();

         throw ::exception(::error_failed, "http: no answer came");

      }

      if (estatus == ::error_too_large)
      {

         finish();

         throw ::exception(::error_too_large, "http: the answer is larger than the limit set for it");

      }

      // A closed connection also ends the transfer: only the framing tells a whole body.
      if (!psocket->m_bOnlyHeaders && !psocket->m_bBodyWhole)
      {

         finish();

         throw ::exception(::error_wait_timeout, "http: the time limit passed before the answer was whole");

      }

      if (pfileBody)
      {

         pfileBody->translate(0, ::file::seek_begin);

         pfileBody->write(psocket->body_data(), psocket->body_size());

         pfileBody->set_size(psocket->body_size());

      }

      setOptions.set_property("http_status_code", ::payload(iStatusCode));

      setOptions.get_or_add_property("get_headers").assign_property_set(psocket->m_response.m_setHeader);

      finish();

   }


   void context::resolve_redirects(::string & strUrl, const ::url::parsed_url & url)
   {

      ::url::parsed_url urlStep(url);

      strUrl = url.m_str;

      for (int i = 0; i < MAXIMUM_REDIRECTS; i++)
      {

         ::property_set set;

         set.set_property("redirect_location", ::payload(::string()));

         get_response(urlStep, set);

         auto strLocation = set.find_property("redirect_location")->get_string();

         if (strLocation.is_empty())
         {

            return;

         }

         urlStep = ::url::parsed_url(redirect_target(urlStep, strLocation));

         trace_information() << "Redirect Location : " << loggable_url(urlStep);

         strUrl = urlStep.m_str;

      }

   }


} // namespace http
