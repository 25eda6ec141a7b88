#include <winsock2.h>

#include "networking_bsd/sockets/tcp_socket.h"

#include "networking_bsd/networking/networking.h"
#include "networking_bsd/sockets/ssl_client_context.h"
#include "networking_bsd/sockets/ssl_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>


namespace sockets_bsd
{


   namespace
   {


      constexpr long long g_iNameCheckFailed = 50;


      ::string oldest_ssl_error_text()
      {

         char sz[1024] = {};

         ERR_error_string_n(ERR_get_error(), sz, sizeof(sz));

         return sz;

      }


      bool is_wanting(int iError)
      {

         return iError == SSL_ERROR_WANT_READ || iError == SSL_ERROR_WANT_WRITE || iError == SSL_ERROR_WANT_CONNECT || iError == SSL_ERROR_WANT_ACCEPT;

      }


      // RFC 6125 through the library: subject alternative names first, a wildcard covering one
      // whole left-most label; an address text is checked against the address entries.
      bool certificate_names_host(X509 * px509, const ::string & strHost)
      {

         if (X509_check_ip_asc(px509, strHost.c_str(), 0) == 1)
         {

            return true;

         }

         return X509_check_host(px509, strHost.c_str(), (size_t) strHost.length(), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS, nullptr) == 1;

      }


   } // namespace


   void tcp_socket::InitSSLClient()
   {

      InitializeContext(m_strSslClientContextName, TLS_client_method());

   }


   void tcp_socket::InitializeContext(const ::scoped_string & scopedstrContextName, const ::ssl_method_st * pmethod)
   {

      auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(networking());

      m_psslcontext = ::pointer < ::sockets_bsd::ssl_context >::adopt(new ::sockets_bsd::ssl_context());

      if (pnetworking && pnetworking->m_psslclientcontextmap)
      {

         m_psslcontext->m_pclientcontext = pnetworking->m_psslclientcontextmap->get_context(scopedstrContextName, pmethod);

      }

   }


   ::ssl_st * tcp_socket::GetSsl()
   {

      if (!m_psslcontext || !m_psslcontext->m_ssl)
      {

         trace_error() << "GetSsl: SSL is nullptr; check InitSSLServer/InitSSLClient";

         return nullptr;

      }

      return m_psslcontext->m_ssl;

   }


   ::ssl_ctx_st * tcp_socket::GetSslContext()
   {

      if (!m_psslcontext || !m_psslcontext->m_pclientcontext || !m_psslcontext->m_pclientcontext->m_pcontext)
      {

         trace_error() << "GetSslContext: SSL Context is nullptr; check InitSSLServer/InitSSLClient";

         return nullptr;

      }

      return m_psslcontext->m_pclientcontext->m_pcontext;

   }


   ::string tcp_socket::ssl_session_key()
   {

      ::string str;

      str.format("%s:%d", m_strConnectionHost.c_str(), (int) m_uConnectionPort);

      return str;

   }


   void tcp_socket::OnSSLConnect()
   {

      if (is_property_true("from_pool"))
      {

         return;

      }

      InitSSLClient();

      if (!m_psslcontext->m_pclientcontext || !m_psslcontext->m_pclientcontext->m_pcontext)
      {

         SetCloseAndDelete(true);

         return;

      }

      m_psslcontext->m_ssl = SSL_new(m_psslcontext->m_pclientcontext->m_pcontext);

      if (!m_psslcontext->m_ssl)
      {

         trace_error() << "m_ssl is nullptr";

         SetCloseAndDelete(true);

         return;

      }

      // Every connection names its server, resumed or not: virtual hosts choose their certificate by it.
      if (!m_strSniHost.is_empty())
      {

         SSL_set_tlsext_host_name(m_psslcontext->m_ssl, m_strSniHost.c_str());

      }

      m_psslcontext->m_sbio = BIO_new_socket((int) GetSocketId(), BIO_NOCLOSE);

      if (!m_psslcontext->m_sbio)
      {

         trace_error() << "m_sbio is nullptr";

         SetCloseAndDelete(true);

         return;

      }

      SSL_set_bio(m_psslcontext->m_ssl, m_psslcontext->m_sbio, m_psslcontext->m_sbio);

      if (m_bReuseSslSession)
      {

         m_psslcontext->m_strSessionKey = ssl_session_key();

         SSL_set_ex_data(m_psslcontext->m_ssl, ::sockets_bsd::ssl_client_context::session_key_index(), &m_psslcontext->m_strSessionKey);

      }

      if (!SSLNegotiate())
      {

         SetSslNegotiate(!IsCloseAndDelete());

      }

   }


   bool tcp_socket::SSLNegotiate()
   {

      if (IsSslServer())
      {

         return ::sockets_bsd::base_socket::SSLNegotiate();

      }

      return ssl_negotiate_client();

   }


   bool tcp_socket::ssl_negotiate_client()
   {

      if (!m_psslcontext || !m_psslcontext->m_ssl)
      {

         ssl_connect_failed();

         return false;

      }

      auto pclientcontext = m_psslcontext->m_pclientcontext.get();

      if (m_bReuseSslSession && !m_bSslSessionOffered && pclientcontext)
      {

         if (auto psession = pclientcontext->get1_session(ssl_session_key()))
         {

            SSL_set_session(m_psslcontext->m_ssl, psession);

            SSL_SESSION_free(psession);

            m_bSslSessionOffered = true;

         }

      }

      int iResult = SSL_connect(m_psslcontext->m_ssl);

      if (iResult > 0)
      {

         SetSslNegotiate(false);

         trace_information() << (SSL_session_reused(m_psslcontext->m_ssl) ? "REUSED SESSION" : "NEW SESSION");

         auto strHost = m_strCertificateHost.is_empty() ? m_strConnectionHost : m_strCertificateHost;

         auto iCheck = cert_common_name_check(strHost);

         if (iCheck != 0)
         {

            trace_error() << "SSLNegotiate/cert_common_name_check: cert_common_name_check failed (error=" << (long long) iCheck << ",url=" << m_strUrl << ")";

            ssl_connect_failed();

            return false;

         }

         SetConnected(true);

         if (get_output_length() != 0)
         {

            OnWrite();

         }

         if (is_reconnect())
         {

            event_target()->OnReconnect();

         }
         else
         {

            event_target()->OnConnect();

         }

         return true;

      }

      if (iResult < 0)
      {

         if (is_wanting(SSL_get_error(m_psslcontext->m_ssl, iResult)))
         {

            return false;

         }

         trace_error() << "SSLNegotiate: SSL_connect() failed: " << oldest_ssl_error_text();

      }
      else
      {

         trace_error() << "could not SSL_connect: " << oldest_ssl_error_text();

         trace_error() << "SSLNegotiate/SSL_connect: Connection failed";

      }

      // A session the server refused is not offered again.
      if (m_bSslSessionOffered && pclientcontext)
      {

         pclientcontext->drop_session(ssl_session_key());

      }

      ssl_connect_failed();

      return false;

   }


   void tcp_socket::ssl_connect_failed()
   {

      SetSslNegotiate(false);

      SetCloseAndDelete(true);

      event_target()->OnSSLConnectFailure();

   }


   long long tcp_socket::cert_common_name_check(const ::scoped_string & scopedstrHost)
   {

      auto pssl = m_psslcontext ? m_psslcontext->m_ssl : nullptr;

      auto px509 = pssl ? SSL_get1_peer_certificate(pssl) : nullptr;

      if (!px509)
      {

         return g_iNameCheckFailed;

      }

      // The chain always counts; turning the check off only lets another host name pass.
      long long iResult = SSL_get_verify_result(pssl);

      if (iResult == X509_V_OK && m_bCertificateNameCheck && !certificate_names_host(px509, ::string(scopedstrHost)))
      {

         iResult = g_iNameCheckFailed;

      }

      X509_free(px509);

      return iResult;

   }


   ::memsize tcp_socket::ssl_recv(void * p, ::memsize iSize)
   {

      if (!m_psslcontext || !m_psslcontext->m_ssl)
      {

         trace_error() << "tcp_socket::recv(ssl)" << (long long) iSize << "SSL context is nullptr";

         trace_error() << "tcp_socket::recv ssl SSL context is nullptr(0)";

         on_disconnected();

         return 0;

      }

      int iRead = SSL_read(m_psslcontext->m_ssl, p, (int) ::std::min < ::memsize >(iSize, 0x7fffffff));

      if (iRead > 0)
      {

         if (iRead > iSize)
         {

            trace_error() << "tcp_socket::recv(ssl) " << (long long) iRead << " abnormal value from SSL_read";

            trace_error() << "tcp_socket::recv ssl abnormal value from SSL_read(3)";

            return iRead;

         }

         touch_read_time();

         return iRead;

      }

      int iError = SSL_get_error(m_psslcontext->m_ssl, iRead);

      if (iError == SSL_ERROR_NONE || iError == SSL_ERROR_WANT_READ || iError == SSL_ERROR_WANT_WRITE)
      {

         trace_information() << "tcp_socket::recv ssl error(1)";

         return 0;

      }

      if (iError == SSL_ERROR_SYSCALL)
      {

         ::string str;

         str.format("SSL read problem, errcode = %d (SSL_FORMATTED_ERROR_SYSCALL) errno = %d ", iError, errno);

         trace_error() << str;

      }
      else if (iError == SSL_ERROR_ZERO_RETURN)
      {

         trace_information() << "SSL_read() returns zero - closing socket";

      }
      else
      {

         ::string str;

         str.format("SSL read problem, errcode = %d", iError);

         trace_error() << str;

      }

      on_disconnected();

      trace_information() << "tcp_socket::recv ssl error(1)";

      return 0;

   }


   ::memsize tcp_socket::ssl_try_write(const void * p, ::memsize iSize)
   {

      if (!m_psslcontext || !m_psslcontext->m_ssl)
      {

         on_disconnected();

         return -1;

      }

      int iSent = SSL_write(m_psslcontext->m_ssl, p, (int) ::std::min < ::memsize >(iSize, 0x7fffffff));

      if (iSent > 0)
      {

         note_bytes_sent(p, iSent);

         return iSent;

      }

      int iError = SSL_get_error(m_psslcontext->m_ssl, iSent);

      if (iSent < 0 && (iError == SSL_ERROR_WANT_READ || iError == SSL_ERROR_WANT_WRITE))
      {

         return 0;

      }

      on_disconnected();

      char sz[256] = {};

      ERR_error_string_n((unsigned long) iError, sz, sizeof(sz));

      if (iSent == 0)
      {

         trace_error() << "SSL_write() returns 0: " << (long long) iError << ", " << sz;

         return 0;

      }

      if (iError == SSL_ERROR_SYSCALL)
      {

         trace_error() << "SSL_ERROR_SYSCALL WSAGetLastError : " << (long long) ::WSAGetLastError();

      }

      trace_error() << "OnWrite / SSL_write " << (long long) iError << " " << sz;

      return -1;

   }


   void tcp_socket::OnSSLAccept()
   {

      ::sockets_bsd::base_socket::OnSSLAccept();

   }


} // namespace sockets_bsd
