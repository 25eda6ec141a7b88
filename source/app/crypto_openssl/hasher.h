#pragma once


#include "veru/crypto/hasher.h"


struct evp_md_ctx_st;
struct evp_md_st;


namespace crypto_openssl
{


   // One of the four digests, chosen by its number.
   class hasher_algorithm :
      virtual public ::crypto::hasher_algorithm
   {
   public:


      int m_iHashType = 0;
      // The library's static description; null for Whirlpool, which goes through its own functions.
      const ::evp_md_st * m_pmd = nullptr;


      hasher_algorithm();
      ~hasher_algorithm() override;


      // Throws for a number outside the table; the number stays stored.
      void set_hash(int iAlgorithm) override;
      int hash_type() override;
      void digest(::memory & memory, const ::block & block) override;
      ::pointer < ::crypto::hasher > create_hasher() override;


   };


   // A running digest. Whirlpool sits in OpenSSL 3's legacy provider, which the static Windows
   // build cannot load; libcrypto's own Whirlpool functions give the same digest everywhere.
   class hasher :
      virtual public ::crypto::hasher
   {
   public:


      int m_iHashType;
      ::evp_md_ctx_st * m_pctx = nullptr;
      // The library's Whirlpool context, whose type has no name to declare here.
      void * m_pwhirlpool = nullptr;


      explicit hasher(::crypto_openssl::hasher_algorithm * palgorithm);
      ~hasher() override;


      int hash_type() override;
      void update(const ::block & block) override;
      ::memory finish() override;


   };


} // namespace crypto_openssl
