#include "crypto_openssl/crypto.h"
#include "crypto_openssl/hasher.h"
#include "crypto_openssl/tls_connection.h"
#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given.
void crypto_openssl_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::crypto_openssl::crypto, ::crypto::crypto >();

   pfactory->add_factory_item < ::crypto_openssl::initializer, ::crypto::initializer >();

   pfactory->add_factory_item < ::crypto_openssl::hasher_algorithm, ::crypto::hasher_algorithm >();

   pfactory->add_factory_item < ::crypto_openssl::tls_connection, ::operating_system::tls_connection >();

}
