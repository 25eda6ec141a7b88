#include "veru/sockets/http_get_socket.h"


namespace sockets
{


   http_get_socket::http_get_socket() = default;


   http_get_socket::~http_get_socket() = default;


   void http_get_socket::set_url_parts(const ::scoped_string & scopedstrScheme, const ::scoped_string & scopedstrHost, int, const ::scoped_string & scopedstrPath)
   {

      ::string strUrl;

      strUrl.format("%s://%s%s", ::string(scopedstrScheme).c_str(), ::string(scopedstrHost).c_str(), ::string(scopedstrPath).c_str());

      set_get_url(::url::parsed_url(strUrl));

   }


   void http_get_socket::set_get_url(const ::url::parsed_url & url)
   {

      set_url(url);

      m_emethod = ::e_http_method_get;

   }


   bool http_get_socket::send_request()
   {

      if (::sockets::http_is_explicitly_false(m_request.attribute("minimal_headers")))
      {

         auto & payloadAcceptEncoding = m_request.header("accept-encoding");

         if (payloadAcceptEncoding.is_new() || payloadAcceptEncoding.is_null())
         {

            payloadAcceptEncoding = "gzip,deflate";

         }

         // "user-agent", the header's own name: proxies drop a "user_agent" line.
         m_request.header("user-agent") = user_agent();

      }

      send_request_head();

      return true;

   }


} // namespace sockets
