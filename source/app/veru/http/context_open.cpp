#include "veru/http/context.h"
#include "veru/http/proxy_cache.h"
#include "veru/http/redirect.h"
#include "veru/http/request_options.h"

#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_session.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"

#include <mutex>
#include <string_view>


namespace http
{


   namespace
   {


      bool scheme_is(const ::url::parsed_url & url, const char * pszScheme)
      {

         return ::string::equals_ci_c_string(url.m_urlparts.m_rangeScheme, pszScheme);

      }


   } // namespace


   bool context::open(::pointer < ::sockets::http_session > & psession, const ::url::parsed_url & url, ::property_set & set, const ::scoped_string &)
   {

      std::lock_guard lock(m_pproxycache->m_mutexPac);

      auto iStart = ::veru::time::now_in_nanoseconds();

      psession = ::pointer < ::sockets::http_session >::adopt(new ::sockets::http_session(url));

      psession->initialize(this);

      if (scheme_is(url, "https") || scheme_is(url, "wss"))
      {

         psession->SetSsl(true);

         psession->set_certificate_authority_file(m_strCertificateAuthorityFile);

      }

      // Only an explicit "no" to the skipping uses the configuration here.
      bool bUseProxyConfiguration = option_present(set, "no_proxy_config") && !option_true(set, "no_proxy_config");

      psession->m_phttpcontextProxy = this;

      trace_information() << "just before open open http_session ::http::platform::context::open " << seconds_since(iStart);

      if (psession->open_connection(bUseProxyConfiguration))
      {

         trace_information() << "context::get open time " << seconds_since(iStart);

         return true;

      }

      trace_information() << "Not Opened/Connected Result Total time ::http::platform::context::get(\"" << loggable_url(url) << "\") " << seconds_since(iStart);

      return false;

   }


} // namespace http
