#include "networking_bsd/sockets/ssl_context.h"

#include "networking_bsd/sockets/ssl_client_context.h"

#include <openssl/ssl.h>


namespace sockets_bsd
{


   ssl_context::ssl_context() = default;


   ssl_context::~ssl_context()
   {

      if (m_ssl)
      {

         // Our close notice is owed also when the peer closed first: a connection freed without
         // it marks its session unfit for reuse.
         if (!(SSL_get_shutdown(m_ssl) & SSL_SENT_SHUTDOWN))
         {

            SSL_shutdown(m_ssl);

         }

         SSL_free(m_ssl);

         m_ssl = nullptr;

      }

   }


} // namespace sockets_bsd
