#include "networking_bsd/sockets/ssl_client_context.h"

#include "crypto_openssl/system_root_certificates.h"
#include "veru/trace/trace_statement.h"

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>


namespace sockets_bsd
{


   namespace
   {


      int client_context_index()
      {

         static int s_iIndex = SSL_CTX_get_ex_new_index(0, (void *) "ssl_client_context", nullptr, nullptr, nullptr);

         return s_iIndex;

      }


      // A new session (a ticket) of a client connection: kept under the connection's key.
      int on_new_client_session(SSL * pssl, SSL_SESSION * psession)
      {

         auto pclientcontext = (::sockets_bsd::ssl_client_context *) SSL_CTX_get_ex_data(SSL_get_SSL_CTX(pssl), client_context_index());

         auto pstrKey = (const ::string *) SSL_get_ex_data(pssl, ::sockets_bsd::ssl_client_context::session_key_index());

         if (!pclientcontext || !pstrKey || !SSL_SESSION_is_resumable(psession))
         {

            return 0;

         }

         pclientcontext->keep_session(*pstrKey, psession);

         return 1;

      }


   } // namespace


   int ssl_client_context::session_key_index()
   {

      static int s_iIndex = SSL_get_ex_new_index(0, (void *) "session key", nullptr, nullptr, nullptr);

      return s_iIndex;

   }



   ssl_client_context::ssl_client_context(const ::ssl_method_st * pmethod) :
      m_pmethod(pmethod ? pmethod : TLS_method())
   {

      m_pcontext = SSL_CTX_new(m_pmethod);

      if (!m_pcontext)
      {

         return;

      }

      SSL_CTX_set_mode(m_pcontext, SSL_MODE_AUTO_RETRY | SSL_MODE_RELEASE_BUFFERS);

      SSL_CTX_set_options(m_pcontext, SSL_CTX_get_options(m_pcontext) | SSL_OP_NO_COMPRESSION);

      SSL_CTX_set_min_proto_version(m_pcontext, TLS1_2_VERSION);

      if (m_pmethod == TLS_server_method())
      {

         return;

      }

      SSL_CTX_set_default_verify_paths(m_pcontext);

      ::crypto_openssl::add_system_root_certificates(SSL_CTX_get_cert_store(m_pcontext));

      SSL_CTX_set_verify(m_pcontext, SSL_VERIFY_PEER, nullptr);

      SSL_CTX_set_ex_data(m_pcontext, client_context_index(), this);

      SSL_CTX_set_session_cache_mode(m_pcontext, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);

      SSL_CTX_sess_set_new_cb(m_pcontext, &on_new_client_session);

   }


   ssl_client_context::~ssl_client_context()
   {

      for (auto & pair : m_mapSession)
      {

         SSL_SESSION_free(pair.second);

      }

      SSL_SESSION_free(m_psession);

      SSL_CTX_free(m_pcontext);

      m_pmethod = nullptr;

   }


   ::ssl_session_st * ssl_client_context::get1_session(const ::scoped_string & scopedstrKey)
   {

      std::lock_guard lock(m_mutexSession);

      auto iterator = m_mapSession.find(::string(scopedstrKey));

      if (iterator == m_mapSession.end() || !SSL_SESSION_up_ref(iterator->second))
      {

         return nullptr;

      }

      return iterator->second;

   }


   void ssl_client_context::keep_session(const ::scoped_string & scopedstrKey, ::ssl_session_st * psession)
   {

      std::lock_guard lock(m_mutexSession);

      auto & psessionKept = m_mapSession[::string(scopedstrKey)];

      SSL_SESSION_free(psessionKept);

      psessionKept = psession;

   }


   void ssl_client_context::drop_session(const ::scoped_string & scopedstrKey)
   {

      std::lock_guard lock(m_mutexSession);

      auto iterator = m_mapSession.find(::string(scopedstrKey));

      if (iterator != m_mapSession.end())
      {

         SSL_SESSION_free(iterator->second);

         m_mapSession.erase(iterator);

      }

   }


   bool ssl_client_context::trust_authority_file(const ::scoped_string & scopedstrPath)
   {

      if (!m_pcontext || ::X509_STORE_load_file(SSL_CTX_get_cert_store(m_pcontext), ::string(scopedstrPath).c_str()) != 1)
      {

         trace_error() << "ssl_client_context: the certificate authority file cannot be read: " << ::string(scopedstrPath);

         return false;

      }

      return true;

   }


   ssl_client_context_map::ssl_client_context_map() = default;


   ssl_client_context_map::~ssl_client_context_map() = default;


   ::pointer < ::sockets_bsd::ssl_client_context > ssl_client_context_map::get_context(const ::scoped_string & scopedstrName, const ::ssl_method_st * pmethod, const ::scoped_string & scopedstrAuthorityFile)
   {

      ::string strAuthorityFile(scopedstrAuthorityFile);

      // A path holds no line feed, so the two parts of the key cannot run into each other.
      auto strKey = strAuthorityFile.is_empty() ? ::string(scopedstrName) : ::string(scopedstrName) + "\n" + strAuthorityFile;

      std::lock_guard lock(m_mutex);

      auto & pclientcontext = m_mapClientContext[strKey][pmethod];

      if (pclientcontext)
      {

         return pclientcontext;

      }

      auto pclientcontextNew = ::pointer < ::sockets_bsd::ssl_client_context >::adopt(new ::sockets_bsd::ssl_client_context(pmethod));

      if (!strAuthorityFile.is_empty() && !pclientcontextNew->trust_authority_file(strAuthorityFile))
      {

         return pclientcontextNew;

      }

      pclientcontext = pclientcontextNew;

      return pclientcontext;

   }


} // namespace sockets_bsd
