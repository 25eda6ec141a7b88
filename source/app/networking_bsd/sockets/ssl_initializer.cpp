#include "networking_bsd/sockets/ssl_initializer.h"

#include <openssl/ssl.h>


namespace sockets_bsd
{


   SSLInitializer::SSLInitializer() = default;


   SSLInitializer::~SSLInitializer() = default;


   void SSLInitializer::initialize(::particle * pparticleOwner)
   {

      ::particle::initialize(pparticleOwner);

      OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);

   }


} // namespace sockets_bsd
