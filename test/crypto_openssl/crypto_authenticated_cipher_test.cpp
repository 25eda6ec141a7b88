#include "crypto_test_services.h"

#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>


using crypto_test::block_of;
using crypto_test::new_crypto;
using crypto_test::text_of;


namespace
{


   // Few rounds keep the tests quick; the default count has a test of its own.
   ::pointer < crypto_test::crypto_with_files > quick_crypto()
   {

      auto pcrypto = new_crypto();

      pcrypto->m_uKeyDerivationIterations = 1000;

      return pcrypto;

   }


   unsigned int stored_count(const ::memory & memory)
   {

      auto p = memory.data() + 8;

      return ((unsigned int) p[0] << 24) | ((unsigned int) p[1] << 16) | ((unsigned int) p[2] << 8) | (unsigned int) p[3];

   }


   std::string sealed_file_text(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      return std::string(std::istreambuf_iterator < char >(stream), {});

   }


} // namespace


TEST(CryptoAuthenticatedCipher, NewDataCarriesMarkCountSaltIvAndTagAndReadsBack)
{

   auto pcrypto = quick_crypto();

   for (size_t iSize : { 0, 1, 17 })
   {

      for (std::string strKey : { std::string(), std::string("secret key") })
      {

         std::string strInput(iSize, 'q');

         ::memory memoryFirst;
         ::memory memorySecond;

         pcrypto->encrypt_authenticated(memoryFirst, block_of(strInput), block_of(strKey));
         pcrypto->encrypt_authenticated(memorySecond, block_of(strInput), block_of(strKey));

         ASSERT_EQ(memoryFirst.size(), 8 + 4 + 16 + 12 + iSize + 16) << iSize;

         EXPECT_EQ(text_of(memoryFirst).substr(0, 8), "VLP-GCM1");

         EXPECT_EQ(stored_count(memoryFirst), 1000u);

         // Salt and IV are fresh each time: equal texts do not give equal data.
         EXPECT_NE(text_of(memoryFirst), text_of(memorySecond));

         ::memory memoryDecrypted;

         pcrypto->decrypt_authenticated(memoryDecrypted, memoryFirst, block_of(strKey));

         EXPECT_EQ(text_of(memoryDecrypted), strInput) << iSize << " key \"" << strKey << "\"";

      }

   }

}


TEST(CryptoAuthenticatedCipher, TheDefaultCountIsSlowAndTheStoredCountIsTheOneUsed)
{

   auto pcryptoDefault = new_crypto();

   ::memory memory;

   pcryptoDefault->encrypt_authenticated(memory, block_of("kept"), block_of("k"));

   EXPECT_EQ(stored_count(memory), 600000u);

   // A reader set to another count still reads what the stored count made.
   auto pcryptoQuick = quick_crypto();

   ::memory memoryDecrypted;

   pcryptoQuick->decrypt_authenticated(memoryDecrypted, memory, block_of("k"));

   EXPECT_EQ(text_of(memoryDecrypted), "kept");

}


TEST(CryptoAuthenticatedCipher, AWrongKeyOrAnyChangedByteThrowsAndGivesNothing)
{

   auto pcrypto = quick_crypto();

   ::memory memoryEncrypted;

   pcrypto->encrypt_authenticated(memoryEncrypted, block_of("a text that wants its own key"), block_of("right"));

   ::memory memory;

   memory.assign("stale", 5);

   EXPECT_THROW(pcrypto->decrypt_authenticated(memory, memoryEncrypted, block_of("wrong")), ::exception);

   EXPECT_EQ(memory.size(), 0);

   struct change_case { const char * m_pszName; memsize m_iOffset; };

   auto iSize = memoryEncrypted.size();

   for (auto c : { change_case{ "mark", 0 }, change_case{ "count", 11 }, change_case{ "salt", 12 }, change_case{ "iv", 28 }, change_case{ "text", 40 }, change_case{ "tag", iSize - 1 } })
   {

      ::memory memoryChanged(memoryEncrypted);

      memoryChanged.data()[c.m_iOffset] ^= 0x01;

      memory.assign("stale", 5);

      EXPECT_THROW(pcrypto->decrypt_authenticated(memory, memoryChanged, block_of("right")), ::exception) << c.m_pszName;

      EXPECT_EQ(memory.size(), 0) << c.m_pszName;

   }

   ::memory memoryShort(memoryEncrypted.data(), 51);

   EXPECT_THROW(pcrypto->decrypt_authenticated(memory, memoryShort, block_of("right")), ::exception);

   // A count beyond any this program writes is refused before it is run.
   ::memory memoryHuge(memoryEncrypted);

   memoryHuge.data()[8] = 0x7F;

   EXPECT_THROW(pcrypto->decrypt_authenticated(memory, memoryHuge, block_of("right")), ::exception);

}


TEST(CryptoAuthenticatedCipher, TextsAndFilesAreWrittenNewAndStoredOnesStillRead)
{

   auto pcrypto = quick_crypto();

   ::string strHex;

   pcrypto->encrypt_hex(strHex, block_of("Grüße"), "key");

   ::memory memoryNew;

   memoryNew.from_hex(strHex);

   EXPECT_TRUE(::crypto::is_authenticated_form(memoryNew));

   ::memory memoryStored;

   pcrypto->encrypt(memoryStored, block_of("Grüße"), block_of("key"));

   EXPECT_FALSE(::crypto::is_authenticated_form(memoryStored));

   for (auto pmemory : { &memoryNew, &memoryStored })
   {

      ::string str;

      pcrypto->decrypt_text(str, *pmemory, "key");

      EXPECT_STREQ(str.c_str(), "Grüße");

   }

   auto & folder = pcrypto->m_folder;

   folder.write("old.bin", text_of(memoryStored));

   ::string str;

   pcrypto->file_get_decrypted(folder.path("old.bin"), str, "key");

   EXPECT_STREQ(str.c_str(), "Grüße");

   pcrypto->file_put_encrypted(folder.path("old.bin"), "Grüße", "key");

   EXPECT_EQ(sealed_file_text(folder.m_path / "old.bin").substr(0, 8), "VLP-GCM1");

   pcrypto->file_get_decrypted(folder.path("old.bin"), str, "key");

   EXPECT_STREQ(str.c_str(), "Grüße");

}


#ifndef _WIN32


// Python's own PBKDF2 and AES-GCM read what the program writes.
TEST(CryptoAuthenticatedCipher, AnIndependentReaderDecryptsTheFile)
{

   auto pcrypto = quick_crypto();

   auto & folder = pcrypto->m_folder;

   pcrypto->file_put_encrypted(folder.path("sealed.bin"), "the plain text, 42", "pass phrase");

   folder.write("read.py",
      "import hashlib, sys\n"
      "from cryptography.hazmat.primitives.ciphers.aead import AESGCM\n"
      "d = open(sys.argv[1], 'rb').read()\n"
      "assert d[:8] == b'VLP-GCM1'\n"
      "n = int.from_bytes(d[8:12], 'big')\n"
      "k = hashlib.pbkdf2_hmac('sha256', b'pass phrase', d[12:28], n, 32)\n"
      "open(sys.argv[2], 'wb').write(AESGCM(k).decrypt(d[28:40], d[40:], d[:40]))\n");

   auto strCommand = "python3 '" + (folder.m_path / "read.py").string() + "' '" + (folder.m_path / "sealed.bin").string() + "' '" + (folder.m_path / "plain.txt").string() + "' 2>/dev/null";

   ASSERT_EQ(std::system(strCommand.c_str()), 0);

   EXPECT_EQ(sealed_file_text(folder.m_path / "plain.txt"), "the plain text, 42");

}


#endif
