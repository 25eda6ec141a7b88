#include "crypto_openssl/crypto.h"

#include "veru/memory/memory.h"

#include <openssl/evp.h>


namespace crypto_openssl
{


   bool crypto::verify_ed25519(const ::block & blockMessage, const ::block & blockSignature, const ::block & blockPublicKey)
   {

      if (blockSignature.size() != 64 || blockPublicKey.size() != 32)
      {

         return false;

      }

      auto pkey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, blockPublicKey.data(), (size_t) blockPublicKey.size());

      if (!pkey)
      {

         return false;

      }

      auto pctx = EVP_MD_CTX_new();

      // Ed25519 hashes the message itself: no digest is named, and the whole message goes in one call.
      bool bVerified = pctx
         && EVP_DigestVerifyInit(pctx, nullptr, nullptr, nullptr, pkey) == 1
         && EVP_DigestVerify(pctx, blockSignature.data(), (size_t) blockSignature.size(), blockMessage.data(), (size_t) blockMessage.size()) == 1;

      EVP_MD_CTX_free(pctx);

      EVP_PKEY_free(pkey);

      return bVerified;

   }


} // namespace crypto_openssl
