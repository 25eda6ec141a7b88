#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


class memory;


namespace crypto
{


   // An RSA key with its components as upper-case hexadecimal text.
   class rsa :
      virtual public ::particle
   {
   public:


      ::string n;
      ::string e;
      ::string d;
      ::string p;
      ::string q;
      ::string dmp1;
      ::string dmq1;
      ::string iqmp;


      rsa();
      ~rsa() override;


      // Each answers the output length, or a negative value with the library's text in strError.
      virtual int public_encrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError);
      virtual int private_decrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError);
      virtual int public_decrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError);
      virtual int private_encrypt(::memory & memoryOut, const ::memory & memoryIn, ::string & strError);
      // The same with OAEP padding over SHA-256 (the label empty, MGF1 with SHA-256).
      virtual int public_encrypt_oaep(::memory & memoryOut, const ::memory & memoryIn, ::string & strError);
      virtual int private_decrypt_oaep(::memory & memoryOut, const ::memory & memoryIn, ::string & strError);


   };


   // The engine's start-up object: made once per cryptography service.
   class initializer :
      virtual public ::particle
   {
   public:


      initializer();
      ~initializer() override;


   };


} // namespace crypto
