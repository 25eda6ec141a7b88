#include <winsock2.h>

#include "networking_bsd/sockets/tcp_socket.h"

#include "networking_bsd/networking/networking.h"
#include "networking_bsd/sockets/ssl_client_context.h"
#include "networking_bsd/sockets/ssl_context.h"
#include "networking_bsd/networking/cert.h"

#include "crypto_openssl/crypto.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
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


      constexpr const char * g_pszDefaultServerCipherList = "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256";


      bool starts_with_text_ci(const ::string & str, const char * pszLower, long long iOffset)
      {

         auto iLength = (long long) strlen(pszLower);

         if (iOffset < 0 || str.length() < iOffset + iLength)
         {

            return false;

         }

         for (long long i = 0; i < iLength; i++)
         {

            char ch = str.c_str()[iOffset + i];

            if ((ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch) != pszLower[i])
            {

               return false;

            }

         }

         return true;

      }


      bool starts_with_cat_scheme(const ::string & str)
      {

         return starts_with_text_ci(str, "cat://", 0);

      }


      bool ends_with_cat_extension(const ::string & str)
      {

         return starts_with_text_ci(str, ".cat", str.length() - 4);

      }


      constexpr char g_szResourceBundlePrefix[] = "matter://certificate/";


      // The name of a bundle among the program's resources; empty for any other source.
      ::string resource_bundle_name(const ::string & str)
      {

         auto iPrefix = (long long) sizeof(g_szResourceBundlePrefix) - 1;

         if (str.length() <= iPrefix + 4 || !starts_with_text_ci(str, g_szResourceBundlePrefix, 0) || !ends_with_cat_extension(str))
         {

            return {};

         }

         return ::string(str.c_str() + iPrefix, str.length() - iPrefix - 4);

      }


      int server_socket_index()
      {

         static int s_iIndex = SSL_get_ex_new_index(0, (void *) "Second papp Data for SSL", nullptr, nullptr, nullptr);

         return s_iIndex;

      }


      // The socket's key password, with its terminating zero when the buffer holds both.
      int on_key_password(char * pszBuffer, int iSize, int, void * pUserData)
      {

         auto psocket = (::sockets_bsd::tcp_socket *) pUserData;

         ::string strPassword = psocket ? psocket->get_ssl_key_password() : ::string();

         if (strPassword.length() + 1 > iSize)
         {

            return 0;

         }

         memcpy(pszBuffer, strPassword.c_str(), (size_t) strPassword.length() + 1);

         return (int) strPassword.length();

      }


      // Tickets under the socket's keys: new ones under the first key; one whose key name is
      // unknown gives a full handshake (0); accepted ones are renewed (2) under TLS 1.3.
      int on_session_ticket_key(SSL * pssl, unsigned char * pchKeyName, unsigned char * pchIv, EVP_CIPHER_CTX * pcipher, EVP_MAC_CTX * pmac, int iEncrypt)
      {

         auto psocket = (::sockets_bsd::tcp_socket *) SSL_get_ex_data(pssl, server_socket_index());

         if (!psocket || psocket->m_memoryTicketKeys.size() < 48)
         {

            return -1;

         }

         auto iKeys = psocket->m_memoryTicketKeys.size() / 48;

         auto pchKey = psocket->m_memoryTicketKeys.data();

         memsize iKey = 0;

         if (iEncrypt)
         {

            if (RAND_bytes(pchIv, 16) != 1)
            {

               return -1;

            }

            memcpy(pchKeyName, pchKey, 16);

         }
         else
         {

            while (iKey < iKeys && memcmp(pchKeyName, pchKey + iKey * 48, 16) != 0)
            {

               iKey++;

            }

            if (iKey == iKeys)
            {

               return 0;

            }

         }

         auto pchThisKey = pchKey + iKey * 48;

         char szDigest[] = "SHA256";

         OSSL_PARAM parama[] =
         {
            OSSL_PARAM_construct_octet_string(OSSL_MAC_PARAM_KEY, pchThisKey + 16, 16),
            OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, szDigest, 0),
            OSSL_PARAM_construct_end(),
         };

         if (EVP_MAC_CTX_set_params(pmac, parama) != 1)
         {

            return -1;

         }

         if (iEncrypt)
         {

            return EVP_EncryptInit_ex(pcipher, EVP_aes_128_cbc(), nullptr, pchThisKey + 32, pchIv) == 1 ? 1 : -1;

         }

         if (EVP_DecryptInit_ex(pcipher, EVP_aes_128_cbc(), nullptr, pchThisKey + 32, pchIv) != 1)
         {

            return -1;

         }

         return SSL_version(pssl) == TLS1_3_VERSION || iKey != 0 ? 2 : 1;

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

         m_psslcontext->m_pclientcontext = pnetworking->m_psslclientcontextmap->get_context(scopedstrContextName, pmethod, m_strCertificateAuthorityFile);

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


   ::string tcp_socket::checked_certificate_host() const
   {

      return m_strCertificateHost.is_empty() ? m_strConnectionHost : m_strCertificateHost;

   }


   ::sockets_bsd::tls_peer_check tcp_socket::peer_check()
   {

      ::sockets_bsd::tls_peer_check peercheck;

      if (!IsSsl())
      {

         return peercheck;

      }

      peercheck.m_bTls = true;

      peercheck.m_strServerName = m_strSniHost;

      peercheck.m_strClientContextName = m_strSslClientContextName;

      peercheck.m_strAuthorityFile = m_strCertificateAuthorityFile;

      peercheck.m_bNameCheck = m_bCertificateNameCheck;

      // With the name check off no name is checked, whatever the host.
      if (m_bCertificateNameCheck)
      {

         peercheck.m_strCertificateHost = checked_certificate_host();

      }

      return peercheck;

   }


   // Without a connection host set, the address opened is the key: one key for every server
   // would offer one server's session to all others.
   ::string tcp_socket::ssl_session_key()
   {

      ::string str;

      if (m_strConnectionHost.length() > 0)
      {

         str.format("%s:%d", m_strConnectionHost.c_str(), (int) m_uConnectionPort);

         return str;

      }

      auto paddress = get_client_remote_address();

      if (!paddress)
      {

         return str;

      }

      str.format("%s:%d", paddress->address_text().c_str(), (int) paddress->get_port());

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

         return ssl_negotiate_server();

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

      int iResult = ssl_connect();

      if (iResult > 0)
      {

         SetSslNegotiate(false);

         trace_information() << (SSL_session_reused(m_psslcontext->m_ssl) ? "REUSED SESSION" : "NEW SESSION");

         auto iCheck = cert_common_name_check(checked_certificate_host());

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

      auto iError = SSL_get_error(m_psslcontext->m_ssl, iResult);

      if (iResult < 0 && is_wanting(iError))
      {

         return false;

      }

      // The server closed cleanly during the handshake: OpenSSL 3 answers this with -1.
      if (iError == SSL_ERROR_ZERO_RETURN)
      {

         trace_error() << "could not SSL_connect: " << oldest_ssl_error_text();

         trace_error() << "ssl_error_zero_return";

      }
      else if (iResult < 0)
      {

         trace_error() << "SSLNegotiate: SSL_connect() failed: " << oldest_ssl_error_text();

      }
      else
      {

         trace_error() << "could not SSL_connect: " << oldest_ssl_error_text();

         // At once: a connection with nothing more to read would give the handler no readiness
         // to call again on.
         if (retry_without_saved_session(pclientcontext))
         {

            return ssl_negotiate_client();

         }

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


   int tcp_socket::ssl_connect()
   {

      return SSL_connect(m_psslcontext->m_ssl);

   }


   bool tcp_socket::retry_without_saved_session(::sockets_bsd::ssl_client_context * pclientcontext)
   {

      if (!m_bReuseSslSession || !pclientcontext)
      {

         return false;

      }

      auto psession = pclientcontext->get1_session(ssl_session_key());

      if (!psession)
      {

         return false;

      }

      SSL_SESSION_free(psession);

      // One retry per failure: a second failure in a row ends the connection.
      if (m_psslcontext->m_iSessionRetry)
      {

         m_psslcontext->m_iSessionRetry = 0;

         return false;

      }

      m_psslcontext->m_iSessionRetry = 1;

      pclientcontext->drop_session(ssl_session_key());

      SSL_clear(m_psslcontext->m_ssl);

      SSL_set_session(m_psslcontext->m_ssl, nullptr);

      return true;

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

      if (m_psslcontext && m_psslcontext->m_pclientcontext && m_psslcontext->m_pclientcontext->m_pcontext)
      {

         trace_error() << "SSL Context already initialized - closing socket";

         SetCloseAndDelete(true);

         return;

      }

      InitSSLServer();

      SetSslServer(true);

      if (!m_psslcontext || !m_psslcontext->m_pclientcontext || !m_psslcontext->m_pclientcontext->m_pcontext)
      {

         ssl_accept_failed();

         return;

      }

      m_psslcontext->m_ssl = SSL_new(m_psslcontext->m_pclientcontext->m_pcontext);

      if (!m_psslcontext->m_ssl)
      {

         trace_error() << "m_ssl is nullptr";

         ssl_accept_failed();

         return;

      }

      SSL_set_ex_data(m_psslcontext->m_ssl, server_socket_index(), this);

      m_psslcontext->m_sbio = BIO_new_socket((int) GetSocketId(), BIO_NOCLOSE);

      if (!m_psslcontext->m_sbio)
      {

         trace_error() << "m_sbio is nullptr";

         ssl_accept_failed();

         return;

      }

      SSL_set_bio(m_psslcontext->m_ssl, m_psslcontext->m_sbio, m_psslcontext->m_sbio);

      SetSslNegotiate(true);

   }


   void tcp_socket::ssl_accept_failed()
   {

      SetSslNegotiate(false);

      SetCloseAndDelete(true);

      event_target()->OnSSLAcceptFailure();

   }


   bool tcp_socket::ssl_negotiate_server()
   {

      if (!m_psslcontext || !m_psslcontext->m_ssl)
      {

         ssl_accept_failed();

         return false;

      }

      int iResult = SSL_accept(m_psslcontext->m_ssl);

      int iNetworkError = ::WSAGetLastError();

      if (iResult > 0)
      {

         SetSslNegotiate(false);

         SetConnected(true);

         if (get_output_length() != 0)
         {

            OnWrite();

         }

         event_target()->OnAccept();

         return true;

      }

      int iError = SSL_get_error(m_psslcontext->m_ssl, iResult);

      if (iResult < 0 && is_wanting(iError))
      {

         static const char * s_pszaWant[] = { "SSL_ERROR_WANT_READ", "SSL_ERROR_WANT_WRITE", "SSL_ERROR_WANT_CONNECT", "SSL_ERROR_WANT_ACCEPT" };

         const char * pszWant = iError == SSL_ERROR_WANT_READ ? s_pszaWant[0] : iError == SSL_ERROR_WANT_WRITE ? s_pszaWant[1] : iError == SSL_ERROR_WANT_CONNECT ? s_pszaWant[2] : s_pszaWant[3];

         trace_information() << "SSL_accept return code is " << pszWant;

         return false;

      }

      if (iResult == 0)
      {

         trace_error() << "SSLNegotiate/SSL_accept: Connection failed";

      }
      else if (iError == SSL_ERROR_SYSCALL)
      {

         trace_error() << "SSLNegotiate SSL_ERROR_SYSCALL networking_last_error() = " << (long long) iNetworkError;

      }
      else
      {

         trace_error() << "SSLNegotiate SSL_accept() failed with : " << (long long) iError << " network error = : " << (long long) iNetworkError;

      }

      ssl_accept_failed();

      return false;

   }


   void tcp_socket::init_ssl_server_context()
   {

      ::string strSetting(m_strSslServerCertificate);

      ::string strContextName(strSetting);

      if (starts_with_cat_scheme(strSetting))
      {

         ::crypto_openssl::crypto crypto;

         strContextName = "cat://" + crypto.digest_text(strSetting);

      }

      InitializeContext(strContextName, strSetting, "", TLS_server_method());

      auto pctx = GetSslContext();

      if (!pctx)
      {

         return;

      }

      ::string strCipherList = m_strSslServerCipherList.is_empty() ? ::string(g_pszDefaultServerCipherList) : m_strSslServerCipherList;

      if (strstr(strCipherList.c_str(), "ECDH"))
      {

         const int iaGroup[] = { NID_X25519, NID_secp256k1, NID_secp384r1 };

         if (SSL_CTX_set1_groups(pctx, iaGroup, 3) != 1)
         {

            trace_error() << "failed to set ecdhe curves";

         }

      }

      if (SSL_CTX_set_cipher_list(pctx, strCipherList.c_str()) != 1)
      {

         trace_error() << "failed to set cipher_list";

      }

   }


   void tcp_socket::InitializeContext(const ::scoped_string & scopedstrContextName, const ::scoped_string & scopedstrCertificate, const ::scoped_string & scopedstrPassword, const ::ssl_method_st * pmethod)
   {

      if (!m_psslcontext)
      {

         m_psslcontext = ::pointer < ::sockets_bsd::ssl_context >::adopt(new ::sockets_bsd::ssl_context());

      }

      if (!m_psslcontext->m_pclientcontext || !m_psslcontext->m_pclientcontext->m_pcontext)
      {

         m_psslcontext->m_pclientcontext = ::pointer < ::sockets_bsd::ssl_client_context >::adopt(new ::sockets_bsd::ssl_client_context(pmethod ? pmethod : TLS_server_method()));

      }

      auto pctx = m_psslcontext->m_pclientcontext->m_pcontext;

      if (!pctx)
      {

         return;

      }

      SSL_CTX_set_mode(pctx, SSL_MODE_AUTO_RETRY | SSL_MODE_RELEASE_BUFFERS);

      SSL_CTX_set_options(pctx, SSL_CTX_get_options(pctx) | SSL_OP_NO_COMPRESSION);

      ::string strContextName(scopedstrContextName);

      ::string strSessionIdContext;

      if (strContextName.is_empty())
      {

         strSessionIdContext = ::string("--is_empty--", 9);

      }
      else
      {

         ::crypto_openssl::crypto crypto;

         strSessionIdContext = crypto.digest_text(strContextName);

      }

      SSL_CTX_set_session_id_context(pctx, (const unsigned char *) strSessionIdContext.c_str(), (unsigned int) ::std::min < long long >(strSessionIdContext.length(), 32));

      load_server_certificate(pctx, strContextName, scopedstrCertificate, scopedstrPassword);

      auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(networking());

      if (pnetworking)
      {

         m_memoryTicketKeys.assign(pnetworking->m_uchaTicketKey, sizeof(pnetworking->m_uchaTicketKey));

      }

      SSL_CTX_set_tlsext_ticket_key_evp_cb(pctx, &on_session_ticket_key);

   }


   void tcp_socket::load_server_certificate(::ssl_ctx_st * pctx, const ::scoped_string & scopedstrContextName, const ::scoped_string & scopedstrCertificate, const ::scoped_string & scopedstrPassword)
   {

      ::string strCertificate(scopedstrCertificate);

      ::string strPassword(scopedstrPassword);

      auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(networking());

      // Every copy of the program carries the resource bundle's key: the user's setting may
      // name a bundle of their own instead.
      auto strResourceName = resource_bundle_name(strCertificate);

      if (!strResourceName.is_empty() && pnetworking)
      {

         try
         {

            strCertificate = pnetworking->server_bundle(strResourceName);

         }
         catch (const ::exception &)
         {

            trace_error() << "tcp_socket InitializeContext: no setting for the certificate " << strResourceName;

         }

      }

      if (starts_with_cat_scheme(strCertificate) || ends_with_cat_extension(strCertificate))
      {

         auto pcert = pnetworking ? pnetworking->get_cert(strCertificate, strPassword) : nullptr;

         if (!pcert || SSL_CTX_use_cert_and_key(pctx, pcert->m_pcertificate, pcert->m_pkey, pcert->m_pchain, 1) != 1)
         {

            // The context name, never the source: an inline bundle holds the private key.
            trace_error() << "tcp_socket InitializeContext,-1,Couldn't read certificate string " << ::string(scopedstrContextName);

         }

         return;

      }

      if (SSL_CTX_use_certificate_chain_file(pctx, strCertificate.c_str()) != 1 && SSL_CTX_use_certificate_file(pctx, strCertificate.c_str(), SSL_FILETYPE_PEM) != 1)
      {

         trace_error() << "tcp_socket InitializeContext: Couldn't read certificate file " << strCertificate;

      }

      m_strSslKeyPassword = strPassword;

      SSL_CTX_set_default_passwd_cb(pctx, &on_key_password);

      SSL_CTX_set_default_passwd_cb_userdata(pctx, this);

      if (SSL_CTX_use_PrivateKey_file(pctx, strCertificate.c_str(), SSL_FILETYPE_PEM) != 1)
      {

         ::string str;

         str.format("tcp_socket InitializeContext: Couldn't read private key file %s ", strCertificate.c_str());

         trace_error() << str;

      }

   }


} // namespace sockets_bsd
