#include "crypto_openssl/crypto.h"

#include "crypto_openssl/hasher.h"


namespace crypto_openssl
{


   crypto::crypto() = default;


   crypto::~crypto() = default;


   ::pointer < ::crypto::hasher > crypto::create_hasher(int iAlgorithm)
   {

      switch (iAlgorithm)
      {
      case ::crypto::e_hash_md5:
      case ::crypto::e_hash_sha1:
      case ::crypto::e_hash_sha256:
         return ::pointer < ::crypto::hasher >::adopt(new ::crypto_openssl::evp_hasher(iAlgorithm));
      case ::crypto::e_hash_whirlpool:
         return ::pointer < ::crypto::hasher >::adopt(new ::crypto_openssl::whirlpool_hasher());
      default:
         return nullptr;
      }

   }


} // namespace crypto_openssl
