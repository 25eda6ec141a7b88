#include "veru/sockets/http_tunnel.h"

#include "veru/file/memory_file.h"
#include "veru/http/context.h"
#include "veru/trace/trace_statement.h"

#include <string_view>


namespace sockets
{


   http_tunnel::http_tunnel() = default;


   http_tunnel::~http_tunnel() = default;


   ::string http_tunnel::target_host()
   {

      auto & range = m_url.m_urlparts.m_rangeHost;

      return ::string(range.begin(), (long long) (range.end() - range.begin()));

   }


   int http_tunnel::target_port()
   {

      if (m_url.m_urlparts.m_iPort > 0)
      {

         return m_url.m_urlparts.m_iPort;

      }

      auto & range = m_url.m_urlparts.m_rangeScheme;

      std::string_view strvScheme(range.begin(), (size_t) (range.end() - range.begin()));

      if (strvScheme == "https" || strvScheme == "wss")
      {

         return 443;

      }

      if (strvScheme == "http")
      {

         return 80;

      }

      return -1;

   }


   // With the proxy configuration the HTTP client's decision for the URL is applied first; a
   // socket that is left without a proxy goes straight to its target.
   bool http_tunnel::open_connection(bool bConfigProxy)
   {

      if (bConfigProxy && m_phttpcontextProxy)
      {

         m_phttpcontextProxy->config_proxy(m_url, this);

      }

      if (m_strProxyHost.length() <= 0 || m_iProxyPort < 1 || m_bDirect)
      {

         m_bDirect = true;

      }

      if (!m_bDirect)
      {

         return open_through_proxy(m_strProxyHost, (unsigned short) m_iProxyPort);

      }

      return open_target(get_connection_host(), get_connection_port());

   }


   // TLS with the proxy itself would fail: the proxy sees the CONNECT head in the clear and the
   // target's TLS starts once the tunnel stands. A plainly proxied port has no tunnel to wait for.
   void http_tunnel::defer_tls_past_the_tunnel()
   {

      auto iPort = target_port();

      if (!IsSsl() || iPort == 80 || iPort == 8080)
      {

         return;

      }

      SetSsl(false);

      m_bSslAfterConnect = true;

   }


   bool http_tunnel::open_through_proxy(const ::scoped_string & scopedstrProxyHost, unsigned short uProxyPort)
   {

      if (scopedstrProxyHost.length() <= 0 || uProxyPort == 0)
      {

         trace_error() << "http_tunnel: no proxy host or port to open";

         SetCloseAndDelete(true);

         return false;

      }

      m_strProxyHost = scopedstrProxyHost;

      m_iProxyPort = uProxyPort;

      defer_tls_past_the_tunnel();

      return open_target(scopedstrProxyHost, uProxyPort);

   }


   bool http_tunnel::open_target(const ::scoped_string & scopedstrHost, unsigned short uPort)
   {

      if (open(scopedstrHost, uPort))
      {

         return true;

      }

      if (!is_connecting())
      {

         trace_fatal() << "http_get_socket: connect() failed miserably (1)";

         SetCloseAndDelete(true);

      }

      return false;

   }


   bool http_tunnel::send_request()
   {

      send_request_head();

      return !IsCloseAndDelete();

   }


   void http_tunnel::initialize(::particle * pparticleOwner)
   {

      ::sockets::http_socket::initialize(pparticleOwner);

      SetLineProtocol(true);

      disable_input_buffer(true);

      m_bTunnelReady = false;

      m_bDirect = false;

      m_iTunnelState = 0;

   }


   void http_tunnel::OnConnect()
   {

      if (m_bTlsPending)
      {

         m_bTlsPending = false;

         SetLineProtocol(true);

      }

      if (m_bTunnelReady || m_bDirect)
      {

         send_request();

         return;

      }

      auto iPort = target_port();

      if (iPort == 80 || iPort == 8080)
      {

         m_bTunnelReady = true;

         send_request();

         return;

      }

      if (m_iTunnelState != 0)
      {

         return;

      }

      auto strHost = target_host();

      ::string str;

      str.format("CONNECT %s:%d HTTP/1.0\r\n", strHost.c_str(), iPort);

      write(str.c_str(), (::memsize) str.length());

      str.format("host: %s:%d\r\n", strHost.c_str(), iPort);

      write(str.c_str(), (::memsize) str.length());

      write("\r\n", 2);

      m_iTunnelState = 1;

   }


   // The proxy's status line decides: a 2xx code opens the tunnel, any other ends the attempt.
   void http_tunnel::on_proxy_status_line(const ::string & strLine)
   {

      std::string_view strv(strLine.c_str(), (size_t) strLine.length());

      auto iBlank = strv.find(' ');

      auto iCode = iBlank == std::string_view::npos ? 0 : ::sockets::http_decimal(::string(strv.data() + iBlank + 1, (long long) (strv.size() - iBlank - 1)));

      if (iCode >= 200 && iCode < 300)
      {

         m_iTunnelState = 2;

         return;

      }

      trace_error() << "http_tunnel: the proxy refused the tunnel: " << strLine;

      set_error_status();

      SetCloseAndDelete(true);

   }


   void http_tunnel::OnLine(const ::string & strLine)
   {

      if (m_bTunnelReady || m_bDirect)
      {

         ::sockets::http_socket::OnLine(strLine);

         return;

      }

      // The proxy's answer is a head like any other: bounded as one.
      m_iHeadLength += (::memsize) strLine.length() + 2;

      if (m_iHeadLength > max_head_length)
      {

         refuse_malformed("a proxy's answer over the head length limit");

         return;

      }

      m_straProxyReply.add(strLine);

      if (m_iTunnelState == 1 && m_straProxyReply.get_count() == 1)
      {

         on_proxy_status_line(strLine);

         return;

      }

      std::string_view strv(strLine.c_str(), (size_t) strLine.length());

      bool bEmpty = strv.find_first_not_of(" \t\r\n") == std::string_view::npos;

      if (!bEmpty || m_iTunnelState != 2)
      {

         return;

      }

      m_bTunnelReady = true;

      if (m_bSslAfterConnect)
      {

         // The rest of this read goes to OnData, which refuses it, not to the answer's lines.
         m_bTlsPending = true;

         SetLineProtocol(false);

         SetSsl(true);

         OnSSLConnect();

         m_iTunnelState = 3;

         return;

      }

      send_request();

   }


   void http_tunnel::OnData(char * p, ::memsize iSize)
   {

      if (m_bTlsPending)
      {

         if (iSize > 0)
         {

            refuse_malformed("bytes from the proxy before TLS stood on its tunnel");

         }

         return;

      }

      ::sockets::http_socket::OnData(p, iSize);

   }


   void http_tunnel::OnFirst()
   {

   }


   void http_tunnel::OnHeaderField(const ::atom & atomKey, const ::string & strValue)
   {

      m_headerindex.get_or_add(m_request.m_setHeader, atomKey) = strValue;

   }


   void http_tunnel::OnHeadersEnd()
   {

      ::sockets::http_socket::OnHeadersEnd();

      m_bHeadersEnd = true;

      if (!m_pfile)
      {

         m_pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      }

      m_pfile->set_size(0);

      m_pfile->translate(0, ::file::seek_begin);

   }


   void http_tunnel::OnBodyData(char * p, ::memsize iSize)
   {

      if (m_pfile && iSize > 0)
      {

         m_pfile->write(p, iSize);

      }

   }


} // namespace sockets
