#include "crypto_openssl/tls_connection.h"

#include "crypto_openssl/system_root_certificates.h"
#include "veru/exception/exception.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>


namespace crypto_openssl
{


   namespace
   {


      ::operating_system::tcp_connection * bio_connection(BIO * pbio)
      {

         return (::operating_system::tcp_connection *) ::BIO_get_data(pbio);

      }


      // An exception must not cross OpenSSL's frames: a transport failure becomes an error result.
      int bio_write(BIO * pbio, const char * p, int iSize)
      {

         try
         {

            bio_connection(pbio)->send(p, iSize);

            return iSize;

         }
         catch (...)
         {

            return -1;

         }

      }


      int bio_read(BIO * pbio, char * p, int iSize)
      {

         try
         {

            return (int) bio_connection(pbio)->receive(p, iSize);

         }
         catch (...)
         {

            return -1;

         }

      }


      long bio_control(BIO * pbio, int iCommand, long lArgument, void * pArgument)
      {

         return iCommand == BIO_CTRL_FLUSH ? 1 : 0;

      }


      int bio_create(BIO * pbio)
      {

         ::BIO_set_init(pbio, 1);

         return 1;

      }


      BIO_METHOD * tcp_connection_bio_method()
      {

         static BIO_METHOD * s_pmethod = []()
         {

            auto pmethod = ::BIO_meth_new(::BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "tcp_connection");

            ::BIO_meth_set_write(pmethod, &bio_write);
            ::BIO_meth_set_read(pmethod, &bio_read);
            ::BIO_meth_set_ctrl(pmethod, &bio_control);
            ::BIO_meth_set_create(pmethod, &bio_create);

            return pmethod;

         }();

         return s_pmethod;

      }


   } // namespace


   tls_connection::tls_connection() = default;


   tls_connection::~tls_connection()
   {

      close();

   }


   void tls_connection::connect(const ::scoped_string & scopedstrHost, int iPort, int iTimeoutSeconds)
   {

      close();

      ::string strHost(scopedstrHost);

      m_tcpconnection.connect(strHost, iPort, iTimeoutSeconds);

      create_context();

      create_session(strHost);

      if (::SSL_connect(m_pssl) != 1 || ::SSL_get_verify_result(m_pssl) != X509_V_OK)
      {

         fail("the handshake failed");

      }

   }


   void tls_connection::create_context()
   {

      m_psslctx = ::SSL_CTX_new(::TLS_client_method());

      if (!m_psslctx)
      {

         fail("no context");

      }

      ::SSL_CTX_set_min_proto_version(m_psslctx, TLS1_2_VERSION);

      ::SSL_CTX_set_verify(m_psslctx, SSL_VERIFY_PEER, nullptr);

      auto pstore = ::SSL_CTX_get_cert_store(m_psslctx);

      add_system_root_certificates(pstore);

      if (!m_strCertificateAuthorityFile.is_empty() && ::X509_STORE_load_file(pstore, m_strCertificateAuthorityFile.c_str()) != 1)
      {

         fail("the certificate authority file could not be read");

      }

   }


   void tls_connection::create_session(const ::string & strHost)
   {

      m_pssl = ::SSL_new(m_psslctx);

      if (!m_pssl)
      {

         fail("no session");

      }

      // An address is checked against the certificate's addresses; a name against its names,
      // a wildcard covering one whole left-most label only.
      if (::X509_VERIFY_PARAM_set1_ip_asc(::SSL_get0_param(m_pssl), strHost.c_str()) != 1)
      {

         ::SSL_set_hostflags(m_pssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);

         if (::SSL_set1_host(m_pssl, strHost.c_str()) != 1 || ::SSL_set_tlsext_host_name(m_pssl, strHost.c_str()) != 1)
         {

            fail("the host name was refused");

         }

      }

      auto pbio = ::BIO_new(tcp_connection_bio_method());

      if (!pbio)
      {

         fail("no transport");

      }

      ::BIO_set_data(pbio, &m_tcpconnection);

      ::SSL_set_bio(m_pssl, pbio, pbio);

   }


   void tls_connection::fail(const char * pszWhat)
   {

      ::string strMessage("tls_connection: ");

      strMessage += pszWhat;

      if (m_pssl)
      {

         if (auto iVerify = ::SSL_get_verify_result(m_pssl); iVerify != X509_V_OK)
         {

            strMessage += ": ";

            strMessage += ::X509_verify_cert_error_string(iVerify);

         }

      }

      if (auto iError = ::ERR_peek_last_error())
      {

         char sz[256];

         ::ERR_error_string_n(iError, sz, sizeof(sz));

         strMessage += " (";

         strMessage += sz;

         strMessage += ")";

      }

      ::ERR_clear_error();

      close();

      throw ::exception(::error_failed, strMessage);

   }


   void tls_connection::send(const void * p, long long iSize)
   {

      auto pbyte = (const char *) p;

      while (iSize > 0)
      {

         size_t iWritten = 0;

         if (!m_pssl || ::SSL_write_ex(m_pssl, pbyte, (size_t) iSize, &iWritten) != 1)
         {

            fail("a write failed");

         }

         pbyte += iWritten;

         iSize -= (long long) iWritten;

      }

   }


   long long tls_connection::receive(void * p, long long iSize)
   {

      if (!m_pssl)
      {

         fail("not connected");

      }

      size_t iRead = 0;

      if (::SSL_read_ex(m_pssl, p, (size_t) iSize, &iRead) == 1)
      {

         return (long long) iRead;

      }

      auto iError = ::SSL_get_error(m_pssl, 0);

      // Only the closing alert ends the stream: a cut connection could be a cut answer.
      if (iError == SSL_ERROR_ZERO_RETURN)
      {

         return 0;

      }

      fail("a read failed");

   }


   void tls_connection::close()
   {

      if (m_pssl)
      {

         ::SSL_free(m_pssl);

         m_pssl = nullptr;

      }

      if (m_psslctx)
      {

         ::SSL_CTX_free(m_psslctx);

         m_psslctx = nullptr;

      }

      m_tcpconnection.close();

   }


} // namespace crypto_openssl
