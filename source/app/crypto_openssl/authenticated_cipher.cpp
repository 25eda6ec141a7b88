#include "crypto_openssl/crypto.h"
#include "crypto_openssl/length_pieces.h"

#include "veru/exception/exception.h"
#include "veru/memory/memory.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <utility>


namespace crypto_openssl
{


   namespace
   {


      constexpr int g_iSaltSize = 16;
      constexpr int g_iIvSize = 12;
      constexpr int g_iTagSize = 16;
      constexpr int g_iIterationOffset = ::crypto::g_iAuthenticatedMarkSize;
      constexpr int g_iSaltOffset = g_iIterationOffset + 4;
      constexpr int g_iIvOffset = g_iSaltOffset + g_iSaltSize;
      constexpr int g_iHeaderSize = g_iIvOffset + g_iIvSize;

      // A stored count above this is damage (or a file meant to stall the reader).
      constexpr unsigned int g_uMaximumIterations = 10'000'000;


      void put_big_endian(unsigned char * p, unsigned int u)
      {

         p[0] = (unsigned char) (u >> 24);
         p[1] = (unsigned char) (u >> 16);
         p[2] = (unsigned char) (u >> 8);
         p[3] = (unsigned char) u;

      }


      unsigned int get_big_endian(const unsigned char * p)
      {

         return ((unsigned int) p[0] << 24) | ((unsigned int) p[1] << 16) | ((unsigned int) p[2] << 8) | (unsigned int) p[3];

      }


      void derive_key(unsigned char * pKey, const ::block & blockKey, const unsigned char * pSalt, unsigned int uIterations)
      {

         static const char s_szEmpty[1] = {};

         unsigned char uchaKeyDigest[EVP_MAX_MD_SIZE];

         auto blockKeyInRange = hmac_key_in_range(EVP_sha256(), blockKey, uchaKeyDigest);

         auto pszKey = blockKeyInRange.size() > 0 ? (const char *) blockKeyInRange.data() : s_szEmpty;

         if (PKCS5_PBKDF2_HMAC(pszKey, (int) blockKeyInRange.size(), pSalt, g_iSaltSize, (int) uIterations, EVP_sha256(), 32, pKey) != 1)
         {

            throw ::exception(::error_failed, "crypto_openssl: the key derivation failed");

         }

      }


      // The header is authenticated with the text, so a changed count, salt or IV fails too.
      bool run_aes_256_gcm(bool bEncrypt, const unsigned char * pKey, const unsigned char * pHeader, const unsigned char * pIn, memsize iSize, unsigned char * pOut, unsigned char * pTag)
      {

         auto pctx = EVP_CIPHER_CTX_new();

         if (!pctx)
         {

            return false;

         }

         int iHeader = 0;

         memsize iOut = 0;

         int iFinal = 0;

         bool bOk = EVP_CipherInit_ex(pctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, bEncrypt ? 1 : 0) == 1
            && EVP_CIPHER_CTX_ctrl(pctx, EVP_CTRL_GCM_SET_IVLEN, g_iIvSize, nullptr) == 1
            && EVP_CipherInit_ex(pctx, nullptr, nullptr, pKey, pHeader + g_iIvOffset, -1) == 1
            && EVP_CipherUpdate(pctx, nullptr, &iHeader, pHeader, g_iHeaderSize) == 1
            && cipher_update_whole(pctx, pOut, iOut, pIn, iSize)
            && (bEncrypt || EVP_CIPHER_CTX_ctrl(pctx, EVP_CTRL_GCM_SET_TAG, g_iTagSize, pTag) == 1)
            && EVP_CipherFinal_ex(pctx, pOut + iOut, &iFinal) == 1
            && (!bEncrypt || EVP_CIPHER_CTX_ctrl(pctx, EVP_CTRL_GCM_GET_TAG, g_iTagSize, pTag) == 1);

         EVP_CIPHER_CTX_free(pctx);

         return bOk;

      }


   } // namespace


   void crypto::encrypt_authenticated(::memory & memory, const ::block & block, const ::block & blockKey)
   {

      defer_initializer();

      memory.set_size(0);

      ::memory memoryOut;

      memoryOut.set_size((memsize) g_iHeaderSize + block.size() + g_iTagSize);

      auto p = memoryOut.data();

      ::memcpy(p, ::crypto::g_szAuthenticatedMark, ::crypto::g_iAuthenticatedMarkSize);

      put_big_endian(p + g_iIterationOffset, m_uKeyDerivationIterations);

      if (RAND_bytes(p + g_iSaltOffset, g_iSaltSize + g_iIvSize) != 1)
      {

         throw ::exception(::error_failed, "crypto_openssl: no random bytes");

      }

      unsigned char uchaKey[32];

      derive_key(uchaKey, blockKey, p + g_iSaltOffset, m_uKeyDerivationIterations);

      bool bOk = run_aes_256_gcm(true, uchaKey, p, block.data(), block.size(), p + g_iHeaderSize, p + g_iHeaderSize + block.size());

      OPENSSL_cleanse(uchaKey, sizeof(uchaKey));

      if (!bOk)
      {

         throw ::exception(::error_failed, "crypto_openssl: the authenticated encryption failed");

      }

      memory = ::std::move(memoryOut);

   }


   void crypto::decrypt_authenticated(::memory & memory, const ::block & block, const ::block & blockKey)
   {

      defer_initializer();

      memory.set_size(0);

      if (!::crypto::is_authenticated_form(block) || block.size() < (memsize) (g_iHeaderSize + g_iTagSize))
      {

         throw ::exception(::error_invalid_file, "crypto_openssl: not data in the authenticated form");

      }

      auto p = (const unsigned char *) block.data();

      auto uIterations = get_big_endian(p + g_iIterationOffset);

      if (uIterations < 1 || uIterations > g_uMaximumIterations)
      {

         throw ::exception(::error_invalid_file, "crypto_openssl: a damaged key derivation count");

      }

      auto iSize = block.size() - g_iHeaderSize - g_iTagSize;

      unsigned char uchaTag[g_iTagSize];

      ::memcpy(uchaTag, p + g_iHeaderSize + iSize, g_iTagSize);

      unsigned char uchaKey[32];

      derive_key(uchaKey, blockKey, p + g_iSaltOffset, uIterations);

      ::memory memoryOut;

      memoryOut.set_size(iSize);

      bool bOk = run_aes_256_gcm(false, uchaKey, p, p + g_iHeaderSize, iSize, memoryOut.data(), uchaTag);

      OPENSSL_cleanse(uchaKey, sizeof(uchaKey));

      if (!bOk)
      {

         // A wrong key and changed data look the same here: nothing of the text is given out.
         OPENSSL_cleanse(memoryOut.data(), (size_t) memoryOut.size());

         throw ::exception(::error_failed, "crypto_openssl: wrong key or damaged data");

      }

      memory = ::std::move(memoryOut);

   }


} // namespace crypto_openssl
