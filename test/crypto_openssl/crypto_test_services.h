#pragma once

#include "../veru/file/temporary_folder.h"

#include "crypto_openssl/crypto.h"
#include "crypto_openssl/hasher.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"

#include <string>


namespace crypto_test
{


   // The OpenSSL service with the file services linked as the system links them, and its
   // key file in a folder of the test's own.
   class crypto_with_files :
      virtual public ::crypto_openssl::crypto
   {
   public:

      temporary_folder m_folder{"vestrel-crypto-"};
      ::pointer < ::path_system > m_ppathsystem = ::pointer < ::path_system >::adopt(new ::path_system());
      ::pointer < ::directory_system > m_pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

      crypto_with_files()
      {
         m_pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());
         m_ppathsystem->m_pdirectorysystem = m_pdirectorysystem;
         m_pdirectorysystem->m_ppathsystem = m_ppathsystem;
         m_pfilesystem->m_pdirectorysystem = m_pdirectorysystem;
         m_pfilesystem->m_ppathsystem = m_ppathsystem;
      }

      void key_file_path(::file::path & path) override
      {
         path = m_folder.path("databin.bin");
      }

   };


   inline ::pointer < crypto_with_files > new_crypto()
   {
      return ::pointer < crypto_with_files >::adopt(new crypto_with_files());
   }


   inline ::block block_of(const std::string & str)
   {
      return ::block(str.data(), (memsize) str.size());
   }


   inline std::string text_of(const ::memory & memory)
   {
      return std::string((const char *) memory.data(), (size_t) memory.size());
   }


} // namespace crypto_test
