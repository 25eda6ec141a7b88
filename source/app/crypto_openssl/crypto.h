#pragma once


#include "veru/crypto/crypto.h"


namespace crypto_openssl
{


   // Seeds the library's random generator once.
   class initializer :
      virtual public ::crypto::initializer
   {
   public:


      initializer();
      ~initializer() override;


   };


   // The cryptography service over libcrypto.
   class crypto :
      virtual public ::crypto::crypto
   {
   public:


      // PBKDF2-SHA256 rounds for new data; what was stored carries its own count.
      unsigned int m_uKeyDerivationIterations = 600'000;


      crypto();
      ~crypto() override;


      ::pointer < ::crypto::initializer > create_initializer() override;
      ::pointer < ::crypto::hasher_algorithm > create_hasher_algorithm(int iAlgorithm) override;

      int hash_size(int iAlgorithm) override;
      void encrypt(::memory & memory, const ::block & block, const ::block & blockKey) override;
      void decrypt(::memory & memory, const ::block & block, const ::block & blockKey) override;
      void encrypt_authenticated(::memory & memory, const ::block & block, const ::block & blockKey) override;
      void decrypt_authenticated(::memory & memory, const ::block & block, const ::block & blockKey) override;
      void * hmac(void * p, const ::block & block, const ::block & blockKey) override;
      void random_bytes(const ::block & block) override;
      bool verify_ed25519(const ::block & blockMessage, const ::block & blockSignature, const ::block & blockPublicKey) override;

      ::pointer < ::crypto::rsa > create_rsa() override;
      // 1024 bits only where a peer or stored data needs it.
      ::pointer < ::crypto::rsa > generate_rsa_key(int iBits = 2048) override;
      // The content is not parsed: a file with content throws the status 0x80000034.
      ::pointer < ::crypto::rsa > read_rsa_private_key(const ::scoped_string & scopedstrPath) override;
      ::pointer < ::crypto::rsa > read_rsa_public_key(const ::scoped_string & scopedstrPath) override;

      // Writes "META-INF/zigbert.rsa" in the folder: the detached DER PKCS#7 signature of the
      // data with the signer and chain certificates. An encrypted key needs its pass phrase.
      // Throws, writing nothing, when a certificate, the key or the signing fails.
      virtual void write_zigbert_signature(const ::file::path & pathFolder, const ::scoped_string & scopedstrCertificate, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrChain, const ::block & block, const ::scoped_string & scopedstrPassPhrase = {});


   protected:


      // The first 32 bytes of the key text's Whirlpool.
      ::memory cipher_key(const ::block & blockKey);


   };


} // namespace crypto_openssl
