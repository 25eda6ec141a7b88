#include "veru/http/context.h"

#include "veru/http/redirect.h"
#include "veru/http/request_options.h"
#include "veru/memory/memory.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_client_socket.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"


namespace http
{


   namespace
   {


      constexpr int MAXIMUM_HTTP_POST = 0x500000;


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

      prepare_options(url, set);

      ::pointer < ::sockets::http_client_socket > psocket;

      auto bResult = get(psocket, url, set);

      if (psocket)
      {

         memory.assign(psocket->body_data(), psocket->body_size());

         psocket->finalize();

      }
      else
      {

         memory.set_size(0);

      }

      return bResult;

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
