#pragma once


#include "veru/crypto/crypto.h"


struct evp_md_ctx_st;


namespace crypto_openssl
{


   // One EVP digest (MD5, SHA-1, SHA-256).
   class evp_hasher :
      virtual public ::crypto::hasher
   {
   public:


      ::evp_md_ctx_st * m_pctx = nullptr;


      explicit evp_hasher(int iAlgorithm);
      ~evp_hasher() override;


      void update(const ::block & block) override;
      ::memory finish() override;


   };


   // Whirlpool sits in OpenSSL 3's legacy provider, which a static library without loadable
   // modules cannot load; libcrypto's own Whirlpool functions compute the same digest.
   class whirlpool_hasher :
      virtual public ::crypto::hasher
   {
   public:


      // The library's context, whose type has no name to declare here.
      void * m_pctx = nullptr;


      whirlpool_hasher();
      ~whirlpool_hasher() override;


      void update(const ::block & block) override;
      ::memory finish() override;


   };


} // namespace crypto_openssl
