#include "veru/crypto/crypto.h"

#include "veru/memory/memory.h"
#include "veru/status/e_status.h"
#include "veru/string/string.h"


namespace crypto
{


   namespace
   {


      // The status of an RSA operation that the service does not offer.
      constexpr ::enum_status g_estatusRsaNotOffered = failure_status(0x34);


      using rsa_operation = int (::crypto::rsa::*)(::memory &, const ::memory &, ::string &);


      // A failed operation leaves the result empty: its output block holds nothing meant. The
      // engine answers a library refusal with an error text; an encryption never gives 0 bytes.
      bool run_rsa(::memory & memoryOut, ::crypto::rsa * prsa, rsa_operation operation, const ::memory & memoryIn)
      {

         memoryOut.set_size(0);

         if (!prsa)
         {

            return false;

         }

         memoryOut.set_size(2048);

         ::string strError;

         auto iResult = (prsa->*operation)(memoryOut, memoryIn, strError);

         bool bEncryption = operation == &::crypto::rsa::public_encrypt || operation == &::crypto::rsa::public_encrypt_oaep;

         if (iResult < 0 || !strError.is_empty() || (bEncryption && iResult == 0))
         {

            memoryOut.set_size(0);

            return false;

         }

         memoryOut.set_size((memsize) iResult);

         return true;

      }


      bool rsa_hex(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa, rsa_operation operation)
      {

         ::memory memoryIn;

         memoryIn.from_hex(scopedstrHex);

         ::memory memoryOut;

         bool bOk = run_rsa(memoryOut, prsa, operation, memoryIn);

         str = bOk ? upper_hex(memoryOut) : ::string();

         return bOk;

      }


      bool rsa_from_text(::string & str, const ::scoped_string & scopedstrText, ::crypto::rsa * prsa, rsa_operation operation)
      {

         ::memory memoryIn(scopedstrText.m_begin, (memsize) scopedstrText.length());

         ::memory memoryOut;

         bool bOk = run_rsa(memoryOut, prsa, operation, memoryIn);

         str = bOk ? upper_hex(memoryOut) : ::string();

         return bOk;

      }


      bool rsa_to_text(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa, rsa_operation operation)
      {

         ::memory memoryIn;

         memoryIn.from_hex(scopedstrHex);

         ::memory memoryOut;

         bool bOk = run_rsa(memoryOut, prsa, operation, memoryIn);

         str = bOk ? memoryOut.get_string() : ::string();

         return bOk;

      }


   } // namespace


   rsa::rsa() = default;


   rsa::~rsa() = default;


   int rsa::public_encrypt(::memory &, const ::memory &, ::string &) { return -1; }
   int rsa::private_decrypt(::memory &, const ::memory &, ::string &) { return -1; }
   int rsa::public_decrypt(::memory &, const ::memory &, ::string &) { return -1; }
   int rsa::private_encrypt(::memory &, const ::memory &, ::string &) { return -1; }
   int rsa::public_encrypt_oaep(::memory &, const ::memory &, ::string &) { return -1; }
   int rsa::private_decrypt_oaep(::memory &, const ::memory &, ::string &) { return -1; }


   initializer::initializer() = default;


   initializer::~initializer() = default;


   ::pointer < ::crypto::rsa > crypto::create_rsa()
   {

      throw g_estatusRsaNotOffered;

   }


   ::pointer < ::crypto::rsa > crypto::generate_rsa_key(int iBits)
   {

      throw g_estatusRsaNotOffered;

   }


   ::pointer < ::crypto::rsa > crypto::read_rsa_private_key(const ::scoped_string & scopedstrPath)
   {

      throw g_estatusRsaNotOffered;

   }


   ::pointer < ::crypto::rsa > crypto::read_rsa_public_key(const ::scoped_string & scopedstrPath)
   {

      throw g_estatusRsaNotOffered;

   }


   ::pointer < ::crypto::rsa > crypto::rsa_from_key(const ::scoped_string & scopedstrKey)
   {

      throw g_estatusRsaNotOffered;

   }


   bool crypto::rsa_encrypt_hex(::string & str, const ::scoped_string & scopedstrHex, const ::scoped_string & scopedstrKey)
   {

      return rsa_hex(str, scopedstrHex, rsa_from_key(scopedstrKey), &::crypto::rsa::public_encrypt);

   }


   bool crypto::rsa_decrypt_hex(::string & str, const ::scoped_string & scopedstrHex, const ::scoped_string & scopedstrKey)
   {

      return rsa_hex(str, scopedstrHex, rsa_from_key(scopedstrKey), &::crypto::rsa::private_decrypt);

   }


   bool crypto::rsa_public_encrypt_hex(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa)
   {

      return rsa_hex(str, scopedstrHex, prsa, &::crypto::rsa::public_encrypt);

   }


   bool crypto::rsa_private_decrypt_hex(::string & str, const ::scoped_string & scopedstrHex, const ::scoped_string & scopedstrKey)
   {

      return rsa_hex(str, scopedstrHex, rsa_from_key(scopedstrKey), &::crypto::rsa::private_decrypt);

   }


   bool crypto::rsa_private_decrypt_hex(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa)
   {

      return rsa_hex(str, scopedstrHex, prsa, &::crypto::rsa::private_decrypt);

   }


   bool crypto::rsa_public_encrypt_text(::string & str, const ::scoped_string & scopedstrText, ::crypto::rsa * prsa)
   {

      return rsa_from_text(str, scopedstrText, prsa, &::crypto::rsa::public_encrypt);

   }


   bool crypto::rsa_private_decrypt_text(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa)
   {

      return rsa_to_text(str, scopedstrHex, prsa, &::crypto::rsa::private_decrypt);

   }


   bool crypto::rsa_public_encrypt_oaep_hex(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa)
   {

      return rsa_hex(str, scopedstrHex, prsa, &::crypto::rsa::public_encrypt_oaep);

   }


   bool crypto::rsa_private_decrypt_oaep_hex(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa)
   {

      return rsa_hex(str, scopedstrHex, prsa, &::crypto::rsa::private_decrypt_oaep);

   }


   bool crypto::rsa_public_encrypt_oaep_text(::string & str, const ::scoped_string & scopedstrText, ::crypto::rsa * prsa)
   {

      return rsa_from_text(str, scopedstrText, prsa, &::crypto::rsa::public_encrypt_oaep);

   }


   bool crypto::rsa_private_decrypt_oaep_text(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa)
   {

      return rsa_to_text(str, scopedstrHex, prsa, &::crypto::rsa::private_decrypt_oaep);

   }


} // namespace crypto
