#include "crypto_openssl/crypto.h"

#include "crypto_openssl/hasher.h"
#include "crypto_openssl/length_pieces.h"

#include "veru/exception/exception.h"
#include "veru/memory/memory.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>


namespace crypto_openssl
{


   namespace
   {


      // Runs the cipher over the input in one update; the result is emptied when the library
      // refuses (a wrong key or a length that is no whole number of blocks fails the padding).
      void run_aes_256_ecb(::memory & memory, const ::block & block, const ::memory & memoryKey, bool bEncrypt)
      {

         memory.set_size(0);

         auto pctx = EVP_CIPHER_CTX_new();

         if (!pctx)
         {

            throw ::exception(::error_failed);

         }

         bool bOk = EVP_CipherInit_ex(pctx, EVP_aes_256_ecb(), nullptr, memoryKey.data(), nullptr, bEncrypt ? 1 : 0) == 1;

         memsize iUpdated = 0;

         int iFinished = 0;

         if (bOk)
         {

            memory.set_size(block.size() + 16);

            bOk = cipher_update_whole(pctx, memory.data(), iUpdated, block.data(), block.size())
               && EVP_CipherFinal_ex(pctx, memory.data() + iUpdated, &iFinished) == 1;

         }

         EVP_CIPHER_CTX_free(pctx);

         if (!bOk)
         {

            memory.set_size(0);

            throw ::exception(::error_failed);

         }

         memory.set_size(iUpdated + (memsize) iFinished);

      }


   } // namespace


   initializer::initializer()
   {

      RAND_poll();

   }


   initializer::~initializer() = default;


   crypto::crypto() = default;


   crypto::~crypto() = default;


   ::pointer < ::crypto::initializer > crypto::create_initializer()
   {

      return ::pointer < ::crypto::initializer >::adopt(new ::crypto_openssl::initializer());

   }


   ::pointer < ::crypto::hasher_algorithm > crypto::create_hasher_algorithm(int iAlgorithm)
   {

      defer_initializer();

      auto palgorithm = ::pointer < ::crypto_openssl::hasher_algorithm >::adopt(new ::crypto_openssl::hasher_algorithm());

      palgorithm->set_hash(iAlgorithm);

      return palgorithm;

   }


   int crypto::hash_size(int iAlgorithm)
   {

      switch (iAlgorithm)
      {
      case ::crypto::e_hash_md5:
         return 16;
      case ::crypto::e_hash_sha1:
         return 20;
      case ::crypto::e_hash_sha256:
         return 32;
      case ::crypto::e_hash_whirlpool:
         return 64;
      default:
         return -1;
      }

   }


   ::memory crypto::cipher_key(const ::block & blockKey)
   {

      ::memory memory;

      whirlpool(memory, blockKey);

      if (memory.size() < 32)
      {

         throw ::exception(::error_failed);

      }

      memory.set_size(32);

      return memory;

   }


   void crypto::encrypt(::memory & memory, const ::block & block, const ::block & blockKey)
   {

      run_aes_256_ecb(memory, block, cipher_key(blockKey), true);

   }


   void crypto::decrypt(::memory & memory, const ::block & block, const ::block & blockKey)
   {

      run_aes_256_ecb(memory, block, cipher_key(blockKey), false);

   }


   void * crypto::hmac(void * p, const ::block & block, const ::block & blockKey)
   {

      unsigned int uSize = 20;

      unsigned char uchaKeyDigest[EVP_MAX_MD_SIZE];

      auto blockKeyInRange = hmac_key_in_range(EVP_sha1(), blockKey, uchaKeyDigest);

      if (!HMAC(EVP_sha1(), blockKeyInRange.data(), (int) blockKeyInRange.size(), block.data(), (size_t) block.size(), (unsigned char *) p, &uSize))
      {

         return nullptr;

      }

      return p;

   }


   void crypto::random_bytes(const ::block & block)
   {

      defer_initializer();

      if (!random_bytes_whole(block.data(), block.size()))
      {

         throw ::exception(::error_failed, "crypto_openssl: no random bytes");

      }

   }


} // namespace crypto_openssl
