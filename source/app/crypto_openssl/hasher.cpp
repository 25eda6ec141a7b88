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


      [[noreturn]] void throw_digest_failure(const char * pszWhat)
      {

         throw ::exception(::error_failed, pszWhat);

      }


   } // namespace


   hasher_algorithm::hasher_algorithm() = default;


   hasher_algorithm::~hasher_algorithm() = default;


   void hasher_algorithm::set_hash(int iAlgorithm)
   {

      m_iHashType = iAlgorithm;

      m_pmd = nullptr;

      switch (iAlgorithm)
      {
      case ::crypto::e_hash_md5:
         m_pmd = EVP_md5();
         break;
      case ::crypto::e_hash_sha1:
         m_pmd = EVP_sha1();
         break;
      case ::crypto::e_hash_sha256:
         m_pmd = EVP_sha256();
         break;
      case ::crypto::e_hash_whirlpool:
         break;
      default:
         throw ::exception(::error_bad_argument);
      }

   }


   int hasher_algorithm::hash_type()
   {

      return m_iHashType;

   }


   void hasher_algorithm::digest(::memory & memory, const ::block & block)
   {

      ::crypto_openssl::hasher hasher(this);

      hasher.update(block);

      memory = hasher.finish();

   }


   ::pointer < ::crypto::hasher > hasher_algorithm::create_hasher()
   {

      return ::pointer < ::crypto::hasher >::adopt(new ::crypto_openssl::hasher(this));

   }


   hasher::hasher(::crypto_openssl::hasher_algorithm * palgorithm) :
      m_iHashType(palgorithm->m_iHashType)
   {

      if (m_iHashType == ::crypto::e_hash_whirlpool)
      {

         m_pwhirlpool = new WHIRLPOOL_CTX;

         WHIRLPOOL_Init((WHIRLPOOL_CTX *) m_pwhirlpool);

         return;

      }

      if (!palgorithm->m_pmd)
      {

         throw_digest_failure("crypto_openssl: no digest chosen");

      }

      m_pctx = EVP_MD_CTX_new();

      if (!m_pctx || EVP_DigestInit_ex(m_pctx, palgorithm->m_pmd, nullptr) != 1)
      {

         EVP_MD_CTX_free(m_pctx);

         m_pctx = nullptr;

         throw_digest_failure("crypto_openssl: the digest cannot be set up");

      }

   }


   hasher::~hasher()
   {

      EVP_MD_CTX_free(m_pctx);

      delete (WHIRLPOOL_CTX *) m_pwhirlpool;

   }


   int hasher::hash_type()
   {

      return m_iHashType;

   }


   void hasher::update(const ::block & block)
   {

      if (m_pwhirlpool)
      {

         WHIRLPOOL_Update((WHIRLPOOL_CTX *) m_pwhirlpool, block.data(), (size_t) block.size());

         return;

      }

      if (EVP_DigestUpdate(m_pctx, block.data(), (size_t) block.size()) != 1)
      {

         throw_digest_failure("crypto_openssl: the digest refused a block");

      }

   }


   ::memory hasher::finish()
   {

      unsigned char digest[EVP_MAX_MD_SIZE];

      unsigned int uSize = WHIRLPOOL_DIGEST_LENGTH;

      if (m_pwhirlpool)
      {

         if (WHIRLPOOL_Final(digest, (WHIRLPOOL_CTX *) m_pwhirlpool) != 1)
         {

            throw_digest_failure("crypto_openssl: the digest cannot be finished");

         }

      }
      else if (EVP_DigestFinal_ex(m_pctx, digest, &uSize) != 1)
      {

         throw_digest_failure("crypto_openssl: the digest cannot be finished");

      }

      ::memory memory;

      memory.assign(digest, uSize);

      return memory;

   }


} // namespace crypto_openssl
