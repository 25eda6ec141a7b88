#pragma once

#include "veru/operating_system/tcp_connection.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>


namespace tls_test
{


   // A key and its certificate, made at run time: nothing secret is kept in the tree.
   class key_certificate
   {
   public:

      EVP_PKEY * m_pkey = nullptr;
      X509 * m_px509 = nullptr;

      key_certificate(const char * pszCommonName, const char * pszAltNames, const key_certificate * pissuer)
      {
         m_pkey = ::EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
         m_px509 = ::X509_new();
         ::X509_set_version(m_px509, 2);
         std::random_device random;
         ::ASN1_INTEGER_set(::X509_get_serialNumber(m_px509), (long) (random() & 0x7fffffff));
         ::X509_gmtime_adj(::X509_getm_notBefore(m_px509), -3600);
         ::X509_gmtime_adj(::X509_getm_notAfter(m_px509), 86400);
         ::X509_set_pubkey(m_px509, m_pkey);
         auto pname = ::X509_get_subject_name(m_px509);
         ::X509_NAME_add_entry_by_txt(pname, "CN", MBSTRING_ASC, (const unsigned char *) pszCommonName, -1, -1, 0);
         auto psigner = pissuer ? pissuer : this;
         ::X509_set_issuer_name(m_px509, ::X509_get_subject_name(psigner->m_px509));
         X509V3_CTX context;
         X509V3_set_ctx_nodb(&context);
         ::X509V3_set_ctx(&context, psigner->m_px509, m_px509, nullptr, nullptr, 0);
         if (pszAltNames)
         {
            add_extension(context, NID_basic_constraints, "critical,CA:FALSE");
            add_extension(context, NID_subject_alt_name, pszAltNames);
         }
         else
         {
            add_extension(context, NID_basic_constraints, "critical,CA:TRUE");
            add_extension(context, NID_key_usage, "critical,keyCertSign,cRLSign");
         }
         add_extension(context, NID_subject_key_identifier, "hash");
         ::X509_sign(m_px509, psigner->m_pkey, ::EVP_sha256());
      }

      ~key_certificate()
      {
         ::X509_free(m_px509);
         ::EVP_PKEY_free(m_pkey);
      }

      key_certificate(const key_certificate &) = delete;
      key_certificate & operator = (const key_certificate &) = delete;

      // The certificate alone, as PEM.
      void write_pem(const std::filesystem::path & path) const
      {
         auto pfile = std::fopen(path.string().c_str(), "wb");
         ::PEM_write_X509(pfile, m_px509);
         std::fclose(pfile);
      }

      std::string certificate_pem() const
      {
         auto pbio = ::BIO_new(::BIO_s_mem());
         ::PEM_write_bio_X509(pbio, m_px509);
         return bio_text(pbio);
      }

      // Sealed under AES-256 when a pass phrase is given.
      std::string key_pem(const char * pszPassPhrase = nullptr) const
      {
         auto pbio = ::BIO_new(::BIO_s_mem());
         auto pcipher = pszPassPhrase ? ::EVP_aes_256_cbc() : nullptr;
         ::PEM_write_bio_PrivateKey(pbio, m_pkey, pcipher, (unsigned char *) pszPassPhrase, pszPassPhrase ? (int) std::strlen(pszPassPhrase) : 0, nullptr, nullptr);
         return bio_text(pbio);
      }

   private:

      static std::string bio_text(BIO * pbio)
      {
         char * p = nullptr;
         auto iSize = BIO_get_mem_data(pbio, &p);
         std::string str(p, (size_t) iSize);
         ::BIO_free(pbio);
         return str;
      }

      void add_extension(X509V3_CTX & context, int iNid, const char * pszValue)
      {
         auto pextension = ::X509V3_EXT_conf_nid(nullptr, &context, iNid, pszValue);
         ::X509_add_ext(m_px509, pextension, -1);
         ::X509_EXTENSION_free(pextension);
      }

   };


   // A file in the temporary folder, removed at the end.
   class temporary_file
   {
   public:

      std::filesystem::path m_path;

      explicit temporary_file(const char * pszSuffix)
      {
         std::random_device random;
         m_path = std::filesystem::temp_directory_path() / ("vestrel-tls-" + std::to_string(random()) + pszSuffix);
      }

      ~temporary_file()
      {
         std::error_code error;
         std::filesystem::remove_all(m_path, error);
      }

      std::string text() const { return m_path.string(); }

   };


   // An HTTPS server on 127.0.0.1 showing one certificate: answers every request with 200 and
   // the body, records the server name each client sent and counts the requests it read.
   class tls_server
   {
   public:

      ::operating_system::tcp_listener m_listener;
      SSL_CTX * m_psslctx = nullptr;
      std::string m_strBody;
      std::string m_strServerName;
      std::atomic < int > m_iRequests = 0;
      std::atomic < int > m_iHandshakesFailed = 0;
      // When set (before the first request): the whole answer to the request's head.
      std::function < std::string(const std::string &) > m_functionAnswer;
      // The body its Content-Length declares is read too and handed on after the head.
      bool m_bReadBody = false;
      std::mutex m_mutex;
      std::thread m_thread;

      tls_server(const key_certificate & keycertificate, const char * pszBody) :
         m_strBody(pszBody)
      {
         m_psslctx = ::SSL_CTX_new(::TLS_server_method());
         ::SSL_CTX_use_certificate(m_psslctx, keycertificate.m_px509);
         ::SSL_CTX_use_PrivateKey(m_psslctx, keycertificate.m_pkey);
         m_listener.listen(0);
         m_thread = std::thread([this] { serve(); });
      }

      ~tls_server()
      {
         m_listener.close();
         if (m_thread.joinable())
         {
            m_thread.join();
         }
         ::SSL_CTX_free(m_psslctx);
      }

      tls_server(const tls_server &) = delete;
      tls_server & operator = (const tls_server &) = delete;

      std::string url(const char * pszHost, const char * pszPath) const
      {
         return std::string("https://") + pszHost + ":" + std::to_string(m_listener.m_iPort) + pszPath;
      }

      std::string server_name()
      {
         std::lock_guard lock(m_mutex);
         return m_strServerName;
      }

   private:

      static size_t declared_length(const std::string & strRequest)
      {
         std::string strLower(strRequest.substr(0, strRequest.find("\r\n\r\n")));
         for (auto & ch : strLower)
         {
            ch = (char) std::tolower((unsigned char) ch);
         }
         auto iField = strLower.find("\r\ncontent-length:");
         return iField == std::string::npos ? 0 : (size_t) std::strtoull(strLower.c_str() + iField + 18, nullptr, 10);
      }

      static void read_body(SSL * pssl, std::string & strRequest)
      {
         auto iWhole = strRequest.find("\r\n\r\n") + 4 + declared_length(strRequest);
         char buffer[4096];
         while (strRequest.size() < iWhole)
         {
            auto iRead = ::SSL_read(pssl, buffer, sizeof(buffer));
            if (iRead <= 0)
            {
               return;
            }
            strRequest.append(buffer, (size_t) iRead);
         }
      }

      void serve()
      {
         ::operating_system::tcp_connection connection;
         while (m_listener.accept(connection))
         {
            auto pssl = ::SSL_new(m_psslctx);
            auto pbio = ::BIO_new_socket((int) connection.m_iSocket, BIO_NOCLOSE);
            ::SSL_set_bio(pssl, pbio, pbio);
            if (::SSL_accept(pssl) == 1)
            {
               answer(pssl);
               ::SSL_shutdown(pssl);
            }
            else
            {
               m_iHandshakesFailed++;
            }
            ::SSL_free(pssl);
            connection.close();
         }
      }

      void answer(SSL * pssl)
      {
         {
            std::lock_guard lock(m_mutex);
            auto pszName = ::SSL_get_servername(pssl, TLSEXT_NAMETYPE_host_name);
            m_strServerName = pszName ? pszName : "";
         }
         std::string strRequest;
         char buffer[4096];
         while (strRequest.find("\r\n\r\n") == std::string::npos)
         {
            auto iRead = ::SSL_read(pssl, buffer, sizeof(buffer));
            if (iRead <= 0)
            {
               return;
            }
            strRequest.append(buffer, (size_t) iRead);
         }
         if (m_bReadBody)
         {
            read_body(pssl, strRequest);
         }
         m_iRequests++;
         if (m_functionAnswer)
         {
            auto strRaw = m_functionAnswer(strRequest);
            ::SSL_write(pssl, strRaw.data(), (int) strRaw.size());
            return;
         }
         auto strAnswer = "HTTP/1.1 200 OK\r\nX-FsType: text\r\nContent-Length: " + std::to_string(m_strBody.size())
            + "\r\nConnection: close\r\n\r\n" + m_strBody;
         ::SSL_write(pssl, strAnswer.data(), (int) strAnswer.size());
      }

   };


} // namespace tls_test
