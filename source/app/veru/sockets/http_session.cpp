#include "veru/sockets/http_session.h"


namespace sockets
{


   namespace
   {


      ::string session_range_text(const ::url::text_range & range)
      {

         return ::string(range.begin(), (long long) (range.end() - range.begin()));

      }


   } // namespace


   http_session::http_session(const ::url::parsed_url & url)
   {

      m_url = url;

      m_bReady = false;

   }


   http_session::~http_session() = default;


   void http_session::initialize(::particle * pparticleOwner)
   {

      ::sockets::http_tunnel::initialize(pparticleOwner);

      connect_to_url();

   }


   void http_session::connect_to_url()
   {

      m_request.attribute("http_protocol") = session_range_text(m_url.m_urlparts.m_rangeScheme);

      auto strHost = session_range_text(m_url.m_urlparts.m_rangeHost);

      m_request.header("host") = strHost;

      if (m_url.m_urlparts.is_secure())
      {

         SetSsl(true);

         set_certificate_host(strHost);

      }

      set_connection_host(strHost);

      // No port for an unknown scheme: the port is unsigned, so 0 rather than -1.
      auto iPort = m_url.m_urlparts.port();

      set_connection_port((unsigned short) (iPort > 0 ? iPort : 0));

   }


   void http_session::request(::enum_http_method emethod, const ::scoped_string & scopedstrRequestUri)
   {

      // Sent now, the request would be answered after the answer still arriving, whose rest
      // would then be read as its own; the method and URI the parser reads stay that answer's.
      if (m_bAnswerArriving)
      {

         m_bRequestWaiting = true;

         m_emethodWaiting = emethod;

         m_strRequestUriWaiting = scopedstrRequestUri;

         return;

      }

      m_emethod = emethod;

      ::string strRequestUri(scopedstrRequestUri);

      m_request.attribute("request_uri") = strRequestUri;

      m_request.attribute("http_protocol") = session_range_text(m_url.m_urlparts.m_rangeScheme);

      auto strRoot = session_range_text(m_url.m_urlparts.m_rangeRoot);

      ::url::parsed_url urlRequest(strRoot + strRequestUri);

      m_url = urlRequest;

      if (m_url.m_urlparts.is_secure())
      {

         SetSsl(true);

      }

      m_request.attribute("http_version") = "HTTP/1.1";

      // The previous answer's head, length, body and completion belong to that answer only.
      reset_response();

      if (m_bReady || m_bConnectedWithoutRequest)
      {

         m_bConnectedWithoutRequest = false;

         send_request();

      }

   }


   void http_session::request_by_name(const ::scoped_string & scopedstrMethod, const ::scoped_string & scopedstrRequestUri)
   {

      request(::sockets::http_method_from_text(scopedstrMethod), scopedstrRequestUri);

   }


   // A connection that comes up before any request was asked sends nothing; the request
   // asked later goes at once, as the connection will not come up again.
   bool http_session::send_request()
   {

      if (m_request.attribute("request_uri").as_string().is_empty())
      {

         m_bConnectedWithoutRequest = true;

         return true;

      }

      m_bAnswerArriving = true;

      m_request.header("connection") = "Keep-Alive";

      // An HTTP/1.1 answer keeps the connection unless it says "close"; the parser's own rule,
      // made for answers to HTTP/1.0 requests, would end the session after the first one.
      m_bKeepAlive = true;

      m_request.attribute("http_method") = ::sockets::http_method_text(m_emethod);

      if (m_emethod == ::e_http_method_post)
      {

         ::sockets::http_post_socket::send_request();

      }
      else if (m_emethod == ::e_http_method_put)
      {

         ::sockets::http_put_socket::send_request();

      }
      else
      {

         ::sockets::http_get_socket::send_request();

      }

      return true;

   }


   void http_session::OnDataComplete()
   {

      ::sockets::http_client_socket::OnDataComplete();

      // The body headers were this request's: a GET after a POST must not declare its body.
      m_request.m_setHeader.erase("content-length");

      m_request.m_setHeader.erase("content-type");

      m_bReady = true;

      m_bAnswerArriving = false;

      if (m_bRequestWaiting)
      {

         m_bRequestWaiting = false;

         request(m_emethodWaiting, m_strRequestUriWaiting);

      }

   }


} // namespace sockets
