#include "veru/crypto/crypto.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"

#include <cstring>
#include <mutex>


namespace crypto
{


   namespace
   {


      // One lock for every facade: start-up happens once per process in practice.
      std::mutex & initializer_mutex()
      {

         static std::mutex s_mutex;

         return s_mutex;

      }


   } // namespace


   crypto::crypto() = default;


   crypto::~crypto() = default;


   void crypto::defer_initializer()
   {

      std::lock_guard lock(initializer_mutex());

      if (m_pinitializer)
      {

         return;

      }

      m_pinitializer = create_initializer();

   }


   ::pointer < ::crypto::initializer > crypto::create_initializer()
   {

      ::pointer < ::crypto::initializer > pinitializer;

      ::factory::__øconstruct(this, factory_map(), pinitializer);

      return pinitializer;

   }


   ::pointer < ::crypto::hasher_algorithm > crypto::create_hasher_algorithm(int iAlgorithm)
   {

      defer_initializer();

      ::pointer < ::crypto::hasher_algorithm > palgorithm;

      ::factory::__øconstruct(this, factory_map(), palgorithm);

      palgorithm->set_hash(iAlgorithm);

      return palgorithm;

   }


   ::pointer < ::crypto::hasher > crypto::create_hasher(int iAlgorithm)
   {

      if (hash_size(iAlgorithm) < 0)
      {

         return nullptr;

      }

      auto palgorithm = create_hasher_algorithm(iAlgorithm);

      if (!palgorithm)
      {

         return nullptr;

      }

      return palgorithm->create_hasher();

   }


   int crypto::hash_size(int iAlgorithm)
   {

      throw ::interface_only();

   }


   int crypto::digest_size(int iAlgorithm)
   {

      return hash_size(iAlgorithm);

   }


   void crypto::digest(::memory & memory, const ::block & block, int iAlgorithm)
   {

      auto palgorithm = create_hasher_algorithm(iAlgorithm);

      if (!palgorithm)
      {

         throw ::exception(::error_failed, "crypto: no digest algorithm");

      }

      palgorithm->digest(memory, block);

   }


   ::string crypto::digest_text(const ::scoped_string & scopedstr)
   {

      ::string str;

      md5_hex(str, ::block(scopedstr.m_begin, (memsize) scopedstr.length()));

      return str;

   }


   void crypto::md5(::memory & memory, const ::block & block) { digest(memory, block, e_hash_md5); }
   void crypto::sha1(::memory & memory, const ::block & block) { digest(memory, block, e_hash_sha1); }
   void crypto::sha256(::memory & memory, const ::block & block) { digest(memory, block, e_hash_sha256); }
   void crypto::whirlpool(::memory & memory, const ::block & block) { digest(memory, block, e_hash_whirlpool); }


   void crypto::md5_hex(::string & str, const ::block & block)
   {

      ::memory memory;

      md5(memory, block);

      str = upper_hex(memory);

   }


   void crypto::sha1_hex(::string & str, const ::block & block)
   {

      ::memory memory;

      sha1(memory, block);

      str = upper_hex(memory);

   }


   void crypto::whirlpool_hex(::string & str, const ::block & block)
   {

      ::memory memory;

      whirlpool(memory, block);

      str = upper_hex(memory);

   }


   void crypto::encrypt(::memory & memory, const ::block & block, const ::block & blockKey)
   {

      throw ::interface_only();

   }


   void crypto::decrypt(::memory & memory, const ::block & block, const ::block & blockKey)
   {

      throw ::interface_only();

   }


   void crypto::encrypt_authenticated(::memory & memory, const ::block & block, const ::block & blockKey)
   {

      throw ::interface_only();

   }


   void crypto::decrypt_authenticated(::memory & memory, const ::block & block, const ::block & blockKey)
   {

      throw ::interface_only();

   }


   void crypto::decrypt_any(::memory & memory, const ::block & block, const ::block & blockKey)
   {

      if (is_authenticated_form(block))
      {

         decrypt_authenticated(memory, block, blockKey);

         return;

      }

      decrypt(memory, block, blockKey);

   }


   void crypto::encrypt_hex(::string & str, const ::block & block, const ::scoped_string & scopedstrKey)
   {

      ::memory memory;

      encrypt_authenticated(memory, block, ::block(scopedstrKey.m_begin, (memsize) scopedstrKey.length()));

      str = upper_hex(memory);

   }


   void crypto::decrypt_text(::string & str, const ::block & block, const ::scoped_string & scopedstrKey)
   {

      ::memory memory;

      decrypt_any(memory, block, ::block(scopedstrKey.m_begin, (memsize) scopedstrKey.length()));

      str = memory.get_string();

   }


   void * crypto::hmac(void * p, const ::block & block, const ::block & blockKey)
   {

      throw ::interface_only();

   }


   void * crypto::hmac(void * p, const ::memory & memory, const ::memory & memoryKey)
   {

      return hmac(p, ::block(memory.data(), memory.size()), ::block(memoryKey.data(), memoryKey.size()));

   }


   void crypto::random_bytes(const ::block & block)
   {

      throw ::interface_only();

   }


   bool crypto::verify_ed25519(const ::block &, const ::block &, const ::block &)
   {

      return false;

   }


   ::file_system * crypto::crypto_file_system()
   {

      if (!m_pfilesystem)
      {

         throw ::exception(::error_wrong_state, "crypto: no file system to reach files through");

      }

      return m_pfilesystem;

   }


   void crypto::key_file_path(::file::path & path)
   {

      path = crypto_file_system()->m_pdirectorysystem->user() / "databin.bin";

   }


   void crypto::defer_get_key(::memory & memory)
   {

      ::file::path path;

      key_file_path(path);

      memory = crypto_file_system()->as_memory(path, -1, true);

      if (memory.size() > 0)
      {

         return;

      }

      auto strKey = random_alphanumeric(256);

      memory.assign(strKey.c_str(), (memsize) strKey.length());

      // The key sits in clear in the user folder: nobody else may read it.
      crypto_file_system()->put_private_contents(path, memory);

   }


   void crypto::file_put_encrypted(const ::file::path & path, const ::scoped_string & scopedstrData, const ::scoped_string & scopedstrKey)
   {

      ::memory memory;

      encrypt_authenticated(memory, ::block(scopedstrData.m_begin, (memsize) scopedstrData.length()), ::block(scopedstrKey.m_begin, (memsize) scopedstrKey.length()));

      crypto_file_system()->put_contents(path, memory);

   }


   void crypto::file_get_decrypted(const ::file::path & path, ::string & str, const ::scoped_string & scopedstrKey)
   {

      if (!crypto_file_system()->exists(path))
      {

         str.clear();

         return;

      }

      auto memory = crypto_file_system()->as_memory(path);

      decrypt_text(str, memory, scopedstrKey);

   }


   bool is_authenticated_form(const ::block & block)
   {

      return block.size() >= (memsize) g_iAuthenticatedMarkSize && ::memcmp(block.data(), g_szAuthenticatedMark, (size_t) g_iAuthenticatedMarkSize) == 0;

   }


   ::string upper_hex(const ::block & block)
   {

      static const char s_szDigit[] = "0123456789ABCDEF";

      ::string str;

      auto p = (const unsigned char *) block.data();

      for (memsize i = 0; i < block.size(); i++)
      {

         char sz[3] = { s_szDigit[p[i] >> 4], s_szDigit[p[i] & 15], '\0' };

         str += sz;

      }

      return str;

   }


} // namespace crypto
