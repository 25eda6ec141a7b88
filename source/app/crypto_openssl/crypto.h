#pragma once


#include "veru/crypto/crypto.h"


namespace crypto_openssl
{


   // Hashes through libcrypto's digests.
   class crypto :
      virtual public ::crypto::crypto
   {
   public:


      crypto();
      ~crypto() override;


      // Null for an algorithm number it does not know.
      ::pointer < ::crypto::hasher > create_hasher(int iAlgorithm) override;


   };


} // namespace crypto_openssl
