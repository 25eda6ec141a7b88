#pragma once


#include "veru/crypto/hasher.h"
#include "veru/heap/heap_index.h"
#include "veru/crypto/rsa.h"


class file_system;
namespace file { class path; }


namespace crypto
{


   // Opens data in the authenticated form; the stored form has no mark of its own.
   inline constexpr char g_szAuthenticatedMark[] = "VLP-GCM1";
   inline constexpr int g_iAuthenticatedMarkSize = 8;


   // The system's cryptography service. The engine operations are the implementation's; the
   // rest is written here once in their terms.
   class crypto :
      virtual public ::particle
   {
   public:


      ::pointer < ::crypto::initializer > m_pinitializer;
      // Files and the user folder; the owner sets it.
      ::pointer < ::file_system > m_pfilesystem;


      crypto();
      ~crypto() override;


      // Once, whichever thread comes first.
      virtual void defer_initializer();
      virtual ::pointer < ::crypto::initializer > create_initializer();
      virtual ::pointer < ::crypto::hasher_algorithm > create_hasher_algorithm(int iAlgorithm);
      // Null for an algorithm number outside the table.
      virtual ::pointer < ::crypto::hasher > create_hasher(int iAlgorithm);

      // Engine: 16, 20, 32 or 64; -1 for any other number.
      virtual int hash_size(int iAlgorithm);
      int digest_size(int iAlgorithm);
      void digest(::memory & memory, const ::block & block, int iAlgorithm);
      // The MD5 of the text as 32 upper-case hexadecimal digits.
      ::string digest_text(const ::scoped_string & scopedstr);

      void md5(::memory & memory, const ::block & block);
      void sha1(::memory & memory, const ::block & block);
      void sha256(::memory & memory, const ::block & block);
      void whirlpool(::memory & memory, const ::block & block);
      void md5_hex(::string & str, const ::block & block);
      void sha1_hex(::string & str, const ::block & block);
      void whirlpool_hex(::string & str, const ::block & block);

      // Engine. The stored form, kept so that stored data reads back: AES-256-ECB under the first
      // half of the key's Whirlpool, no IV, no integrity.
      virtual void encrypt(::memory & memory, const ::block & block, const ::block & blockKey);
      virtual void decrypt(::memory & memory, const ::block & block, const ::block & blockKey);
      // Engine. The form for new data: the mark, the PBKDF2-SHA256 count, a random salt and IV,
      // then AES-256-GCM of the data under the derived key, the tag last. A wrong key or changed
      // data throws and leaves the result empty.
      virtual void encrypt_authenticated(::memory & memory, const ::block & block, const ::block & blockKey);
      virtual void decrypt_authenticated(::memory & memory, const ::block & block, const ::block & blockKey);
      // Either form, told apart by the mark.
      void decrypt_any(::memory & memory, const ::block & block, const ::block & blockKey);
      // New data goes in the authenticated form; both forms read back.
      void encrypt_hex(::string & str, const ::block & block, const ::scoped_string & scopedstrKey);
      void decrypt_text(::string & str, const ::block & block, const ::scoped_string & scopedstrKey);

      // Engine: HMAC-SHA1 into 20 bytes at p; null on failure.
      virtual void * hmac(void * p, const ::block & block, const ::block & blockKey);
      void * hmac(void * p, const ::memory & memory, const ::memory & memoryKey);

      // Engine: bytes from a cryptographic source.
      virtual void random_bytes(const ::block & block);

      // Engine: whether the 64 bytes are an Ed25519 signature of the message by the 32-byte raw
      // public key; false for any other size and without an engine.
      virtual bool verify_ed25519(const ::block & blockMessage, const ::block & blockSignature, const ::block & blockPublicKey);
      memsize random_block(::memory & memory);
      void random_block_base64(::string & str);
      void random_key_text(::string & str);
      ::string random_alphanumeric(memsize iCount);

      void key_hash_new(::string & str, const ::scoped_string & scopedstrSecret, int iFirstRound);
      void key_hash(::string & str, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrSecret, int iFirstRound);
      void key_hash_prefix(::string & str, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrSecret, int iRoundCount);
      bool key_hash_matches(const ::scoped_string & scopedstrSecret, const ::scoped_string & scopedstrStored, int iFirstRound);
      bool is_strong_password(const ::scoped_string & scopedstr);

      virtual void key_file_path(::file::path & path);
      void defer_get_key(::memory & memory);
      void file_put_encrypted(const ::file::path & path, const ::scoped_string & scopedstrData, const ::scoped_string & scopedstrKey);
      void file_get_decrypted(const ::file::path & path, ::string & str, const ::scoped_string & scopedstrKey);

      // Engine; the defaults throw the status 0x80000034.
      virtual ::pointer < ::crypto::rsa > create_rsa();
      virtual ::pointer < ::crypto::rsa > generate_rsa_key(int iBits = 2048);
      virtual ::pointer < ::crypto::rsa > read_rsa_private_key(const ::scoped_string & scopedstrPath);
      virtual ::pointer < ::crypto::rsa > read_rsa_public_key(const ::scoped_string & scopedstrPath);
      ::pointer < ::crypto::rsa > rsa_from_key(const ::scoped_string & scopedstrKey);

      // Empty on failure, with false.
      bool rsa_encrypt_hex(::string & str, const ::scoped_string & scopedstrHex, const ::scoped_string & scopedstrKey);
      bool rsa_decrypt_hex(::string & str, const ::scoped_string & scopedstrHex, const ::scoped_string & scopedstrKey);
      bool rsa_public_encrypt_hex(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa);
      bool rsa_private_decrypt_hex(::string & str, const ::scoped_string & scopedstrHex, const ::scoped_string & scopedstrKey);
      bool rsa_private_decrypt_hex(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa);
      bool rsa_public_encrypt_text(::string & str, const ::scoped_string & scopedstrText, ::crypto::rsa * prsa);
      bool rsa_private_decrypt_text(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa);
      // OAEP with SHA-256, for whatever is newly encrypted with RSA; the forms above are PKCS #1
      // v1.5, for data and peers that already rely on it.
      bool rsa_public_encrypt_oaep_hex(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa);
      bool rsa_private_decrypt_oaep_hex(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa);
      bool rsa_public_encrypt_oaep_text(::string & str, const ::scoped_string & scopedstrText, ::crypto::rsa * prsa);
      bool rsa_private_decrypt_oaep_text(::string & str, const ::scoped_string & scopedstrHex, ::crypto::rsa * prsa);


   protected:


      ::file_system * crypto_file_system();
      void run_key_hash_rounds(::string & str, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrSecret, int iFirst, int iEnd);


   };


   bool is_authenticated_form(const ::block & block);


   // Upper-case hexadecimal, two digits a byte.
   ::string upper_hex(const ::block & block);


} // namespace crypto
