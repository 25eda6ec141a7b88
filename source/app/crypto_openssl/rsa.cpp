#include "crypto_openssl/rsa.h"

#include "crypto_openssl/crypto.h"

#include "veru/file/file_system.h"
#include "veru/memory/memory.h"
#include "veru/status/e_status.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>


namespace crypto_openssl
{


   namespace
   {


      constexpr ::enum_status g_estatusRsaKeyNotOffered = failure_status(0x34);


      ::string latest_error_text()
      {

         char sz[256] = {};

         ERR_error_string_n(ERR_get_error(), sz, sizeof(sz));

         return sz;

      }


      bool set_padding(EVP_PKEY_CTX * pctx, int iPadding)
      {

         if (EVP_PKEY_CTX_set_rsa_padding(pctx, iPadding) <= 0)
         {

            return false;

         }

         return iPadding != RSA_PKCS1_OAEP_PADDING
            || (EVP_PKEY_CTX_set_rsa_oaep_md(pctx, EVP_sha256()) > 0 && EVP_PKEY_CTX_set_rsa_mgf1_md(pctx, EVP_sha256()) > 0);

      }


      // A context for the key set up for one direction and padding; null when it cannot be.
      EVP_PKEY_CTX * new_padded_context(EVP_PKEY * pkey, bool bEncrypt, int iPadding = RSA_PKCS1_PADDING)
      {

         if (!pkey)
         {

            return nullptr;

         }

         auto pctx = EVP_PKEY_CTX_new(pkey, nullptr);

         if (!pctx)
         {

            return nullptr;

         }

         int iInit = bEncrypt ? EVP_PKEY_encrypt_init(pctx) : EVP_PKEY_decrypt_init(pctx);

         if (iInit != 1 || !set_padding(pctx, iPadding))
         {

            EVP_PKEY_CTX_free(pctx);

            return nullptr;

         }

         return pctx;

      }


      int run_rsa(EVP_PKEY * pkey, bool bEncrypt, ::memory & memoryOut, const ::memory & memoryIn, ::string & strError, int iPadding = RSA_PKCS1_PADDING)
      {

         auto pctx = new_padded_context(pkey, bEncrypt, iPadding);

         if (!pctx)
         {

            return -1;

         }

         auto run = bEncrypt ? &EVP_PKEY_encrypt : &EVP_PKEY_decrypt;

         size_t iSize = 0;

         run(pctx, nullptr, &iSize, memoryIn.data(), (size_t) memoryIn.size());

         memoryOut.set_size((memsize) iSize);

         int iResult = run(pctx, memoryOut.data(), &iSize, memoryIn.data(), (size_t) memoryIn.size());

         // A refusal answered with 0 gets its text too, so that a caller can tell it from an
         // empty plain text.
         if (iResult != 1)
         {

            strError = latest_error_text();

         }

         memoryOut.set_size(iResult == 1 ? (memsize) iSize : 0);

         EVP_PKEY_CTX_free(pctx);

         return (int) memoryOut.size();

      }


      ::string component_hex(EVP_PKEY * pkey, const char * pszName, bool & bRead)
      {

         BIGNUM * pbn = nullptr;

         bRead = EVP_PKEY_get_bn_param(pkey, pszName, &pbn) == 1 && pbn;

         if (!bRead)
         {

            return {};

         }

         auto psz = BN_bn2hex(pbn);

         ::string str(psz);

         OPENSSL_free(psz);

         BN_free(pbn);

         return str;

      }


   } // namespace


   rsa::rsa() = default;


   rsa::~rsa()
   {

      EVP_PKEY_free(m_pkey);

   }


   int rsa::public_encrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError)
   {

      return run_rsa(m_pkey, true, memoryOut, memoryIn, strError);

   }


   int rsa::private_decrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError)
   {

      return run_rsa(m_pkey, false, memoryOut, memoryIn, strError);

   }


   int rsa::public_encrypt_oaep(::memory & memoryOut, const ::memory & memoryIn, ::string & strError)
   {

      return run_rsa(m_pkey, true, memoryOut, memoryIn, strError, RSA_PKCS1_OAEP_PADDING);

   }


   int rsa::private_decrypt_oaep(::memory & memoryOut, const ::memory & memoryIn, ::string & strError)
   {

      return run_rsa(m_pkey, false, memoryOut, memoryIn, strError, RSA_PKCS1_OAEP_PADDING);

   }


   int rsa::public_decrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError)
   {

      auto pctx = new_padded_context(m_pkey, false);

      if (!pctx)
      {

         return -1;

      }

      size_t iSize = 0;

      int iResult = EVP_PKEY_decrypt(pctx, nullptr, &iSize, memoryIn.data(), (size_t) memoryIn.size());

      if (iResult >= 0)
      {

         memoryOut.set_size((memsize) iSize);

         iResult = EVP_PKEY_decrypt(pctx, memoryOut.data(), &iSize, memoryIn.data(), (size_t) memoryIn.size());

      }

      if (iResult < 0)
      {

         strError = latest_error_text();

      }
      else
      {

         memoryOut.set_size(iResult == 0 ? 0 : (memsize) iSize);

         iResult = (int) memoryOut.size();

      }

      EVP_PKEY_CTX_free(pctx);

      return iResult;

   }


   int rsa::private_encrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError)
   {

      return public_encrypt(memoryOut, memoryIn, strError);

   }


   ::pointer < ::crypto::rsa > crypto::create_rsa()
   {

      ::pointer < ::crypto_openssl::rsa >::adopt(new ::crypto_openssl::rsa());

      throw g_estatusRsaKeyNotOffered;

   }


   ::pointer < ::crypto::rsa > crypto::generate_rsa_key(int iBits)
   {

      auto prsa = ::pointer < ::crypto_openssl::rsa >::adopt(new ::crypto_openssl::rsa());

      prsa->m_pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", (size_t) iBits);

      if (!prsa->m_pkey)
      {

         return nullptr;

      }

      bool bN = false;
      bool bE = false;
      bool bD = false;
      bool bOther = false;

      prsa->n = component_hex(prsa->m_pkey, OSSL_PKEY_PARAM_RSA_N, bN);
      prsa->e = component_hex(prsa->m_pkey, OSSL_PKEY_PARAM_RSA_E, bE);
      prsa->d = component_hex(prsa->m_pkey, OSSL_PKEY_PARAM_RSA_D, bD);
      prsa->p = component_hex(prsa->m_pkey, OSSL_PKEY_PARAM_RSA_FACTOR1, bOther);
      prsa->q = component_hex(prsa->m_pkey, OSSL_PKEY_PARAM_RSA_FACTOR2, bOther);
      prsa->dmp1 = component_hex(prsa->m_pkey, OSSL_PKEY_PARAM_RSA_EXPONENT1, bOther);
      prsa->dmq1 = component_hex(prsa->m_pkey, OSSL_PKEY_PARAM_RSA_EXPONENT2, bOther);
      prsa->iqmp = component_hex(prsa->m_pkey, OSSL_PKEY_PARAM_RSA_COEFFICIENT1, bOther);

      if (!bN || !bE || !bD)
      {

         return nullptr;

      }

      return prsa;

   }


   ::pointer < ::crypto::rsa > crypto::read_rsa_private_key(const ::scoped_string & scopedstrPath)
   {

      auto memory = crypto_file_system()->as_memory(::file::path(scopedstrPath));

      if (memory.size() == 0)
      {

         return nullptr;

      }

      throw g_estatusRsaKeyNotOffered;

   }


   ::pointer < ::crypto::rsa > crypto::read_rsa_public_key(const ::scoped_string & scopedstrPath)
   {

      return read_rsa_private_key(scopedstrPath);

   }


} // namespace crypto_openssl
