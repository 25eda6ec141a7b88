#pragma once


#include "veru/crypto/rsa.h"


struct evp_pkey_st;


namespace crypto_openssl
{


   // An RSA key of the library, PKCS #1 v1.5 padded, or OAEP through the _oaep operations. Only the crypto object makes these.
   class rsa :
      virtual public ::crypto::rsa
   {
   public:


      ::evp_pkey_st * m_pkey = nullptr;


      rsa();
      ~rsa() override;


      int public_encrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError) override;
      int private_decrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError) override;
      // Stored data relies on the old pairing: this is private-key decryption, as private_decrypt.
      int public_decrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError) override;
      // Stored data relies on the old pairing: this is public-key encryption, as public_encrypt.
      int private_encrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError) override;
      int public_encrypt_oaep(::memory & memoryOut, const ::memory & memoryIn, ::string & strError) override;
      int private_decrypt_oaep(::memory & memoryOut, const ::memory & memoryIn, ::string & strError) override;


   };


} // namespace crypto_openssl
