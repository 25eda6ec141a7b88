#define OPENSSL_SUPPRESS_DEPRECATED

#include "crypto_openssl/hasher.h"

#include "veru/exception/exception.h"
#include "veru/memory/memory.h"

#include <openssl/evp.h>
#include <openssl/whrlpool.h>


namespace crypto_openssl
{


   namespace
   {


      const EVP_MD * digest_of(int iAlgorithm)
      {

         switch (iAlgorithm)
         {
         case ::crypto::e_hash_md5:
            return EVP_md5();
         case ::crypto::e_hash_sha1:
            return EVP_sha1();
         default:
            return EVP_sha256();
         }

      }


   } // namespace


   evp_hasher::evp_hasher(int iAlgorithm) :
      m_pctx(EVP_MD_CTX_new())
   {

      if (!m_pctx || EVP_DigestInit_ex(m_pctx, digest_of(iAlgorithm), nullptr) != 1)
      {

         EVP_MD_CTX_free(m_pctx);

         m_pctx = nullptr;

         throw ::exception(::error_failed, "crypto_openssl: the digest cannot be set up");

      }

   }


   evp_hasher::~evp_hasher()
   {

      EVP_MD_CTX_free(m_pctx);

   }


   void evp_hasher::update(const ::block & block)
   {

      if (EVP_DigestUpdate(m_pctx, block.data(), (size_t) block.size()) != 1)
      {

         throw ::exception(::error_failed, "crypto_openssl: the digest refused a block");

      }

   }


   ::memory evp_hasher::finish()
   {

      unsigned char digest[EVP_MAX_MD_SIZE];

      unsigned int uSize = 0;

      if (EVP_DigestFinal_ex(m_pctx, digest, &uSize) != 1)
      {

         throw ::exception(::error_failed, "crypto_openssl: the digest cannot be finished");

      }

      ::memory memory;

      memory.assign(digest, uSize);

      return memory;

   }


   whirlpool_hasher::whirlpool_hasher() :
      m_pctx(new WHIRLPOOL_CTX)
   {

      WHIRLPOOL_Init((WHIRLPOOL_CTX *) m_pctx);

   }


   whirlpool_hasher::~whirlpool_hasher()
   {

      delete (WHIRLPOOL_CTX *) m_pctx;

   }


   void whirlpool_hasher::update(const ::block & block)
   {

      WHIRLPOOL_Update((WHIRLPOOL_CTX *) m_pctx, block.data(), (size_t) block.size());

   }


   ::memory whirlpool_hasher::finish()
   {

      unsigned char digest[WHIRLPOOL_DIGEST_LENGTH];

      WHIRLPOOL_Final(digest, (WHIRLPOOL_CTX *) m_pctx);

      ::memory memory;

      memory.assign(digest, sizeof(digest));

      return memory;

   }


} // namespace crypto_openssl
