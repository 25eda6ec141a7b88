#include "veru/http/context.h"

#include "veru/factory/construct.h"
#include "veru/file/file.h"
#include "veru/function/function.h"
#include "veru/http/cookie.h"
#include "veru/http/get_socket.h"
#include "veru/http/listener.h"
#include "veru/http/redirect.h"
#include "veru/http/request_options.h"
#include "veru/http/size_text.h"
#include "veru/memory/memory.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/progress/integer.h"
#include "veru/progress/listener.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_post_socket.h"
#include "veru/sockets/http_put_socket.h"
#include "veru/sockets/multipart.h"
#include "veru/sockets/socket_handler.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"

#include <atomic>
#include <climits>
#include <string_view>


namespace http
{


   namespace
   {


      std::atomic < long long > g_iRequestSerial{ 0 };

      constexpr long long RETRY_PAUSE_MILLISECONDS = 300;

      // Sent only to the origin that was asked: a redirect elsewhere goes without them.
      const char * const g_pszaCredentialHeader[] = { "cookie", "authorization", "proxy-authorization" };


      template < typename TYPE >
      TYPE * held_object(const ::property_set & set, const char * pszName)
      {

         if (!option_present(set, pszName))
         {

            return nullptr;

         }

         return dynamic_cast < TYPE * >(set.find_property(pszName)->as_particle());

      }


      ::string option_text(const ::property_set & set, const char * pszName)
      {

         return option_present(set, pszName) ? set.find_property(pszName)->get_string() : ::string();

      }


      bool task_still_runs()
      {

         auto ptask = ::current_task();

         return !ptask || ptask->task_get_run();

      }


      bool is_https(const ::url::parsed_url & url)
      {

         return ::string::equals_ci_c_string(url.m_urlparts.m_rangeScheme, "https");

      }


      bool is_http_or_https(const ::url::parsed_url & url)
      {

         return url.m_urlparts.m_bUrl && url.m_urlparts.m_rangeHost.length() > 0
            && (is_https(url) || ::string::equals_ci_c_string(url.m_urlparts.m_rangeScheme, "http"));

      }


      // The socket class the options ask for, made for the URL.
      ::pointer < ::sockets::http_client_socket > new_request_socket(::particle * pparticleApp, const ::url::parsed_url & url, ::property_set & set)
      {

         auto strMethod = option_text(set, "http_method");

         auto pfilePut = held_object < ::file::file >(set, "put");

         if (pfilePut || ::string::equals_ci_c_string(strMethod, "PUT"))
         {

            auto psocket = ::pointer < ::sockets::http_put_socket >::adopt(new ::sockets::http_put_socket());

            psocket->initialize(pparticleApp);

            psocket->set_put_url(url);

            psocket->file = pfilePut;

            psocket->m_emethod = ::e_http_method_put;

            return psocket;

         }

         auto psetPost = option_present(set, "post") && set.find_property("post")->get_type() == e_payload_property_set ? &set.find_property("post")->held_property_set() : nullptr;

         if ((psetPost && psetPost->get_count() > 0) || ::string::equals_ci_c_string(strMethod, "POST"))
         {

            auto psocket = ::pointer < ::sockets::http_post_socket >::adopt(new ::sockets::http_post_socket());

            psocket->initialize(pparticleApp);

            psocket->set_url(url);

            if (psetPost)
            {

               psocket->fields.merge(psetPost);

            }

            psocket->multipart = held_object < ::sockets::multipart >(set, "multipart");

            psocket->m_emethod = ::e_http_method_post;

            return psocket;

         }

         auto psocket = ::pointer < ::http::get_socket >::adopt(new ::http::get_socket());

         psocket->initialize(pparticleApp);

         psocket->set_get_url(url);

         psocket->m_emethod = ::sockets::http_method_from_text(strMethod.is_empty() ? ::string("GET") : strMethod);

         return psocket;

      }


      void strip_credential_headers(::property_set & setHeader)
      {

         for (auto pszName : g_pszaCredentialHeader)
         {

            setHeader.erase(pszName);

         }

      }


      // Headers and cookies of the options, the credentials only while the request stays at
      // the origin it was asked of.
      void apply_headers_and_cookies(::sockets::http_client_socket * psocket, ::property_set & set, bool bSameOrigin, const ::string & strSessionIdentifier)
      {

         if (option_present(set, "headers") && set.find_property("headers")->get_type() == e_payload_property_set)
         {

            psocket->m_request.m_setHeader.merge(&set.find_property("headers")->held_property_set());

         }

         if (!bSameOrigin)
         {

            strip_credential_headers(psocket->m_request.m_setHeader);

            return;

         }

         if (auto pcookies = held_object < ::http::cookies >(set, "cookies"); pcookies && pcookies->size() > 0)
         {

            // Empty unless this request may carry the session identifier.
            if (pcookies->find_cookie("sessid") >= 0)
            {

               pcookies->set_cookie("sessid", ::payload(strSessionIdentifier), ::veru::time(0, 0), "", "", "Strict");

            }

            psocket->m_request.header("cookie") = pcookies->cookie_header_text();

         }

         auto strCookie = option_text(set, "cookie");

         // Joined to the header, not to the option, so each attempt sends it once.
         if (!strSessionIdentifier.is_empty())
         {

            strCookie = strCookie.is_empty() ? "sessid=" + strSessionIdentifier : strCookie + "; sessid=" + strSessionIdentifier;

         }

         if (!strCookie.is_empty())
         {

            psocket->m_request.header("cookie") = strCookie;

         }

      }


      // A plain value in place of whatever the property held; a reference would be written
      // through instead.
      void set_detached(::property_set & set, const char * pszName, const ::payload & payload)
      {

         auto & property = set.get_or_add_property(pszName);

         property.reset();

         property = payload;

      }


      ::payload * response_header(::sockets::http_client_socket * psocket, const char * pszName)
      {

         return psocket->m_response.m_setHeader.find_property(pszName);

      }


      // Into the block the option holds, or a new block in its place.
      void deliver_memory(::payload & payload, ::sockets::http_client_socket * psocket)
      {

         if (payload.get_type() != e_payload_memory || !payload.m_pmemory)
         {

            payload.reset();

            payload.m_pmemory = new ::memory();

            payload.m_etype = e_payload_memory;

         }

         payload.m_pmemory->assign(psocket->body_data(), psocket->body_size());

      }


      // The socket leaves its handler and the handler goes, the socket staying with the caller.
      void release_handler(::sockets::base_socket_handler * phandler, ::sockets::http_client_socket * psocket)
      {

         psocket->SetCloseAndDelete(true);

         for (int i = 0; i < 100 && phandler->get_count() > 0; i++)
         {

            phandler->select(0, 10'000);

         }

         phandler->finalize();

      }


   } // namespace


   bool context::get(::pointer < ::sockets::http_client_socket > & psocket, const ::url::parsed_url & urlRequest, ::property_set & set)
   {

      auto iSerial = ++g_iRequestSerial;

      set.set_property("http_get_serial", ::payload(iSerial));

      auto iMaximumAttempts = request_attempts(set);

      trace_information() << "------------------------------------------------------";

      ::url::parsed_url url(urlRequest);

      ::url::parsed_url urlOrigin(urlRequest);

      int iAttempt = 0;

      int iRedirects = 0;

      bool bRedirected = false;

      while (true)
      {

         auto strLogUrl = loggable_url(url);

         if (iAttempt == 0)
         {

            trace_information() << "Start: " << iSerial << " " << strLogUrl;

         }
         else
         {

            trace_information() << "Redirect: " << iSerial << " " << strLogUrl;

         }

         iAttempt++;

         auto iAttemptStart = ::veru::time::now_in_nanoseconds();

         auto pparticleApp = held_object < ::particle >(set, "app");

         psocket = new_request_socket(pparticleApp ? pparticleApp : (::particle *) this, url, set);

         ::pointer < ::sockets::socket_handler > phandler;

         ::factory::__øconstruct(this, factory_map(), phandler);

         if (option_true(set, "disable_common_name_cert_check"))
         {

            trace_warning() << "http_get_" << iSerial << "> the certificate's host name is not checked, as the caller asked";

            psocket->enable_cert_common_name_check(false);

         }

         auto strHost = ::string(url.m_urlparts.m_rangeHost.m_begin, url.m_urlparts.m_rangeHost.length());

         if (is_https(url))
         {

            psocket->set_certificate_host(strHost);

            psocket->set_sni_host(strHost);

            psocket->set_certificate_authority_file(m_strCertificateAuthorityFile);

         }

         apply_headers_and_cookies(psocket, set, !bRedirected || same_origin(url, urlOrigin), session_identifier_for(url, set));

         if (option_true(set, "minimal_headers"))
         {

            psocket->m_request.attribute("minimal_headers") = true;

         }

         psocket->m_bOnlyHeaders = option_true(set, "only_headers");

         if (option_true(set, "noclose"))
         {

            psocket->m_bCloseAfterResponse = false;

         }

         if (auto pfile = held_object < ::file::file >(set, "file"))
         {

            psocket->m_pfile = pfile;

         }

         if (option_present(set, "answer_size_limit"))
         {

            psocket->m_iBodySizeLimit = set.find_property("answer_size_limit")->as_int64();

         }

         if (auto plistener = held_object < ::progress::listener >(set, "progress_listener"))
         {

            psocket->m_pprogress->m_psink = plistener;

         }

         psocket->m_plistener = held_object < ::http::listener >(set, "http_listener");

         if (auto pfunction = held_object < ::function_base_4 < double, long long, long long > >(set, "transfer_progress_function"))
         {

            psocket->set_transfer_progress_function(::function < void(double, long long, long long) >(::pointer < ::subparticle >(pfunction)), ::veru::time());

         }

         if (is_https(url))
         {

            psocket->SetSsl(true);

         }

         bool bUseProxyConfiguration = !option_true(set, "no_proxy_config");

         auto timeout = request_timeout(set);

         auto iTimeoutNanoseconds = timeout.m_iSecond * 1'000'000'000LL + timeout.m_iNanosecond;

         // Live while the transfer runs, so a holder of the options sees the count grow.
         set.get_or_add_property("http_body_size_downloaded").set_reference(&psocket->m_iBodyReceived);

         // Each wait step tells them the received fraction (value 3), then the bytes (value 2).
         for (auto pszListener : { "http_downloaded_rate_listener", "http_downloaded_listener" })
         {

            if (auto plistener = held_object < ::scalar_source::listener >(set, pszListener))
            {

               psocket->m_listenera.add(plistener);

            }

         }

         bool bOpened = false;

         if (auto strProxy = option_text(set, "proxy"); !strProxy.is_empty())
         {

            ::string strProxyHost;

            unsigned short uProxyPort = 0;

            bOpened = split_proxy(strProxy, strProxyHost, uProxyPort) && psocket->open_through_proxy(strProxyHost, uProxyPort);

         }
         else
         {

            psocket->m_phttpcontextProxy = this;

            bOpened = psocket->open_connection(bUseProxyConfiguration);

         }

         if (!bOpened)
         {

            set_detached(set, "http_body_size_downloaded", ::payload(psocket->m_iBodyReceived));

            set.set_property("get_status", ::payload((long long) e_status_request_failed));

            auto strCut = strLogUrl.length() > 255 ? ::string(strLogUrl.c_str(), 255) : strLogUrl;

            trace_information() << "http_get_" << iSerial << "> > Not Opened/Connected Result Total time ::http::platform::context::get(\"" << strCut << "\") " << seconds_since(iAttemptStart);

            phandler->finalize();

            return false;

         }

         phandler->add(psocket);

         if (option_true(set, "noloop"))
         {

            // The caller may let the socket go before it reads the options again.
            set_detached(set, "http_body_size_downloaded", ::payload(psocket->m_iBodyReceived));

            // The caller drives the transfer; the handler stays with the options.
            set.get_or_add_property("socket_handler").assign_particle(phandler);

            return true;

         }

         if (option_present(set, "maximum_connection_retry_count"))
         {

            psocket->set_connection_retry((int) set.find_property("maximum_connection_retry_count")->as_int64());

         }

         bool bWaited = false;

         long long iStep = 1;

         long long iBody = -1;

         while (phandler->get_count() > 0)
         {

            if (!task_still_runs())
            {

               break;

            }

            auto iElapsed = ::veru::time::now_in_nanoseconds() - iAttemptStart;

            if (iElapsed > iTimeoutNanoseconds)
            {

               trace_information() << "http_get_" << iSerial << "> > FAILING BY time_out after " << iStep << " steps " << iElapsed / 1'000'000'000LL;

               break;

            }

            bWaited = true;

            auto iWaitSeconds = (iTimeoutNanoseconds - iElapsed) / 1'000'000'000LL;

            phandler->select((int) (iWaitSeconds < 1 ? 1 : (iWaitSeconds > INT_MAX ? INT_MAX : iWaitSeconds)), 0);

            auto iContentLength = psocket->m_iContentLength;

            set.set_property("http_content_length", ::payload(iContentLength));

            auto iBodyNow = set.find_property("http_body_size_downloaded")->as_int64();

            iBody = iBody > iBodyNow ? iBody : iBodyNow;

            if (option_true(set, "cancel"))
            {

               trace_information() << "http_get_" << iSerial << "> > FAILING BY Cancellation at step " << iStep << " " << seconds_since(iAttemptStart);

               break;

            }

            set.set_property("http_rate_downloaded", ::payload(psocket->report_transfer_progress(iBody)));

            auto estatusSocket = psocket->get_error_status();

            if (estatusSocket == ::error_connection_timed_out || estatusSocket == ::failure_status(0x138B))
            {

               trace_information() << "http_get_" << iSerial << "> FAILING BY Connection time_out after " << iStep << " steps " << seconds_since(iAttemptStart);

               break;

            }

            if (psocket->m_bComplete)
            {

               trace_information() << "http_get_" << iSerial << "> Complete! in " << iStep << " steps " << seconds_since(iAttemptStart);

               break;

            }

            auto statement = trace_information();

            statement << "http_get_" << iSerial << "> " << iStep << ". step " << seconds_since(iAttemptStart);

            if (iContentLength >= 0)
            {

               statement << " Content-Length: ";

               ::http::format_size(statement, iContentLength);

            }

            iStep++;

         }

         auto iStatusCode = psocket->response_status_code();

         set.get_or_add_property("get_headers").assign_property_set(psocket->m_response.m_setHeader);

         set.get_or_add_property("get_attrs").assign_property_set(psocket->m_response.m_setAttribute);

         set.set_property("cookie", ::payload(psocket->m_response.m_cookies.cookie_header_text()));

         set.set_property("http_status_code", ::payload(iStatusCode));

         auto pattributeStatus = psocket->m_response.m_setAttribute.find_property("http_status");

         set.set_property("http_status", ::payload(pattributeStatus ? pattributeStatus->get_string() : ::string()));

         set.set_property("chunked", ::payload(psocket->m_bChunked));

         set.set_property("chunk_size", ::payload(psocket->m_iChunkLeft));

         set.set_property("http_content_length", ::payload(psocket->m_iContentLength));

         set_detached(set, "http_body_size_downloaded", ::payload(psocket->m_iBodyReceived));

         {

            auto statement = trace_information();

            statement << "http_get_" << iSerial << "> " << strLogUrl << " Status: " << iStatusCode << " - " << (pattributeStatus ? pattributeStatus->get_string() : ::string());

            if (psocket->m_bChunked)
            {

               statement << " Chunk Size : " << psocket->m_iChunkLeft;

            }
            else
            {

               statement << " Content Length : " << psocket->m_iContentLength;

            }

            statement << ", Body Download : " << psocket->m_iBodyReceived << ", Loop : " << (bWaited ? 1 : 0) << ", " << (psocket->m_bComplete ? "Finished!" : "Incomplete!");

         }

         ::e_status estatus = ::success;

         if (option_true(set, "cancel"))
         {

            estatus = ::error_failed;

         }
         else if (psocket->m_bBodyTooLarge)
         {

            trace_warning() << "http_get_" << iSerial << "> the answer grew past its size limit of " << psocket->m_iBodySizeLimit << " bytes";

            estatus = ::error_too_large;

         }
         else if (iStatusCode == 0)
         {

            if (iAttempt < iMaximumAttempts && ::veru::time::now_in_nanoseconds() - iAttemptStart < iTimeoutNanoseconds)
            {

               release_handler(phandler, psocket);

               ::task_sleep(::veru::time(0, RETRY_PAUSE_MILLISECONDS * 1'000'000LL));

               if (task_still_runs())
               {

                  continue;

               }

            }

            trace_information() << "http_get_" << iSerial << "> URL: " << strLogUrl << " Too much tries(" << iAttempt << ")";

            estatus = e_status_request_failed;

         }
         else if (iStatusCode >= 200 && iStatusCode <= 299 && !psocket->m_bOnlyHeaders && !psocket->m_bBodyWhole)
         {

            // The peer closed, stalled or broke the framing before the body's end.
            trace_warning() << "http_get_" << iSerial << "> the answer ended before its body was whole: " << strLogUrl;

            estatus = e_status_request_failed;

         }
         else if (iStatusCode >= 300 && iStatusCode <= 399)
         {

            auto plocation = response_header(psocket, "location");

            auto strLocation = plocation ? plocation->get_string() : ::string();

            if (set.find_property("redirect_location"))
            {

               set.set_property("redirect_location", ::payload(strLocation));

               estatus = e_status_redirect_stored;

            }
            else if (strLocation.is_empty())
            {

               estatus = ::error_failed;

            }
            else
            {

               ::url::parsed_url urlNext(redirect_target(url, strLocation));

               if (!is_http_or_https(urlNext))
               {

                  trace_warning() << "http_get_" << iSerial << "> a redirect to no HTTP address is refused";

                  estatus = e_status_request_failed;

               }
               else if (is_https(url) && !is_https(urlNext))
               {

                  trace_warning() << "http_get_" << iSerial << "> a redirect from HTTPS to plain HTTP is refused: " << loggable_url(urlNext);

                  estatus = e_status_request_failed;

               }
               else if (++iRedirects > MAXIMUM_REDIRECTS)
               {

                  trace_warning() << "http_get_" << iSerial << "> more than " << MAXIMUM_REDIRECTS << " redirects: " << strLogUrl;

                  estatus = e_status_request_failed;

               }
               else
               {

                  release_handler(phandler, psocket);

                  url = urlNext;

                  bRedirected = true;

                  continue;

               }

            }

         }
         else if (iStatusCode < 200 || iStatusCode > 299)
         {

            auto estatusSocket = psocket->get_error_status();

            estatus = (long long) estatusSocket < 0 ? estatusSocket : e_status_request_failed;

         }

         set.set_property("get_status", ::payload((long long) estatus));

         if (set.find_property("get_response"))
         {

            set.set_property("get_response", ::payload(::string((const char *) psocket->body_data(), (long long) psocket->body_size())));

         }

         if (option_present(set, "get_memory"))
         {

            deliver_memory(*set.find_property("get_memory"), psocket);

         }

         release_handler(phandler, psocket);

         trace_information() << "http_get_" << iSerial << "> Total time " << seconds_since(iAttemptStart);

         return true;

      }

   }


} // namespace http
