#include "networking_bsd/sockets/ssl_client_context.h"

#include "crypto_openssl/system_root_certificates.h"

#include <openssl/ssl.h>


namespace sockets_bsd
{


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

   }


   ssl_client_context::~ssl_client_context()
   {

      SSL_SESSION_free(m_psession);

      SSL_CTX_free(m_pcontext);

      m_pmethod = nullptr;

   }


   ssl_client_context_map::ssl_client_context_map() = default;


   ssl_client_context_map::~ssl_client_context_map() = default;


   ::pointer < ::sockets_bsd::ssl_client_context > ssl_client_context_map::get_context(const ::scoped_string & scopedstrName, const ::ssl_method_st * pmethod)
   {

      std::lock_guard lock(m_mutex);

      auto & pclientcontext = m_mapClientContext[::string(scopedstrName)][pmethod];

      if (!pclientcontext)
      {

         pclientcontext = ::pointer < ::sockets_bsd::ssl_client_context >::adopt(new ::sockets_bsd::ssl_client_context(pmethod));

      }

      return pclientcontext;

   }


} // namespace sockets_bsd
