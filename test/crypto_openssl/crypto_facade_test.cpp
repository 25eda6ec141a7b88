#include "crypto_test_services.h"

#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>
#endif

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>


using crypto_test::block_of;
using crypto_test::new_crypto;
using crypto_test::text_of;


TEST(CryptoDigest, SizesFollowTheAlgorithmTableAndOtherNumbersHaveNone)
{

   auto pcrypto = new_crypto();

   const int iaExpected[] = { -1, 16, 20, 32, 64, -1 };

   for (int i = 0; i <= 5; i++)
   {

      EXPECT_EQ(pcrypto->hash_size(i), iaExpected[i]) << i;

   }

   EXPECT_FALSE(pcrypto->create_hasher(0).is_set());

}


TEST(CryptoDigest, AnUnknownAlgorithmThrowsAndKeepsItsNumber)
{

   ::crypto_openssl::hasher_algorithm algorithm;

   EXPECT_THROW(algorithm.set_hash(0), ::exception);

   EXPECT_EQ(algorithm.hash_type(), 0);

   algorithm.set_hash(::crypto::e_hash_whirlpool);

   EXPECT_EQ(algorithm.hash_type(), ::crypto::e_hash_whirlpool);

   EXPECT_EQ(algorithm.create_hasher()->hash_type(), ::crypto::e_hash_whirlpool);

}


TEST(CryptoDigest, FacadeTextsAreUpperCaseDigestsAndPiecesGiveTheOneShotResult)
{

   auto pcrypto = new_crypto();

   ::string str;

   pcrypto->md5_hex(str, block_of("abc"));
   EXPECT_STREQ(str.c_str(), "900150983CD24FB0D6963F7D28E17F72");

   pcrypto->sha1_hex(str, block_of("abc"));
   EXPECT_STREQ(str.c_str(), "A9993E364706816ABA3E25717850C26C9CD0D89D");

   pcrypto->whirlpool_hex(str, block_of("abc"));
   EXPECT_STREQ(str.c_str(), "4E2448A4C6F486BB16B6562C73B4020BF3043E3A731BCE721AE1B303D97E6D4C7181EEBDB6C57E277D0E34957114CBD6C797FC9D95D8B582D225292076D4EEF5");

   EXPECT_STREQ(pcrypto->digest_text("abc").c_str(), "900150983CD24FB0D6963F7D28E17F72");

   std::string strLong(100000, 'x');

   for (int iAlgorithm = 1; iAlgorithm <= 4; iAlgorithm++)
   {

      ::memory memoryWhole;

      pcrypto->digest(memoryWhole, block_of(strLong), iAlgorithm);

      EXPECT_EQ((int) memoryWhole.size(), pcrypto->digest_size(iAlgorithm));

      auto phasher = pcrypto->create_hasher(iAlgorithm);

      for (size_t i = 0; i < strLong.size(); i += 333)
      {

         phasher->update(block_of(strLong.substr(i, 333)));

      }

      EXPECT_EQ(::crypto::upper_hex(phasher->finish()), ::crypto::upper_hex(memoryWhole)) << iAlgorithm;

   }

}


TEST(CryptoDigest, TheInitializerIsMadeOnceWhateverTheThreads)
{

   auto pcrypto = new_crypto();

   std::vector < std::thread > threada;

   for (int i = 0; i < 8; i++)
   {

      threada.emplace_back([&] { pcrypto->defer_initializer(); });

   }

   for (auto & thread : threada)
   {

      thread.join();

   }

   auto pinitializer = pcrypto->m_pinitializer.m_p;

   ASSERT_NE(pinitializer, nullptr);

   pcrypto->defer_initializer();

   EXPECT_EQ(pcrypto->m_pinitializer.m_p, pinitializer);

}


TEST(CryptoCipher, OutputIsWholeBlocksAndDecryptsBackForAnyKey)
{

   auto pcrypto = new_crypto();

   struct size_case { size_t m_iInput; memsize m_iOutput; };

   for (auto c : { size_case{ 0, 16 }, size_case{ 16, 32 }, size_case{ 17, 32 } })
   {

      for (std::string strKey : { std::string(), std::string("secret key") })
      {

         std::string strInput(c.m_iInput, 'q');

         ::memory memoryEncrypted;

         pcrypto->encrypt(memoryEncrypted, block_of(strInput), block_of(strKey));

         EXPECT_EQ(memoryEncrypted.size(), c.m_iOutput) << c.m_iInput;

         ::memory memoryDecrypted;

         pcrypto->decrypt(memoryDecrypted, memoryEncrypted, block_of(strKey));

         EXPECT_EQ(text_of(memoryDecrypted), strInput) << c.m_iInput << " key \"" << strKey << "\"";

      }

   }

}


TEST(CryptoCipher, BrokenInputThrowsAndLeavesNothing)
{

   auto pcrypto = new_crypto();

   ::memory memory;

   memory.assign("stale", 5);

   EXPECT_THROW(pcrypto->decrypt(memory, block_of(std::string(15, 'a')), block_of("k")), ::exception);

   EXPECT_EQ(memory.size(), 0);

   ::memory memoryEncrypted;

   pcrypto->encrypt(memoryEncrypted, block_of("a text that wants its own key"), block_of("right"));

   memory.assign("stale", 5);

   EXPECT_THROW(pcrypto->decrypt(memory, memoryEncrypted, block_of("wrong")), ::exception);

   EXPECT_EQ(memory.size(), 0);

}


TEST(CryptoCipher, TheStoredFormIsAes256EcbUnderTheKeysWhirlpool)
{

   auto pcrypto = new_crypto();

   ::memory memoryKey;

   pcrypto->whirlpool(memoryKey, block_of("k"));

   ::memory memoryEncrypted;

   pcrypto->encrypt(memoryEncrypted, block_of(std::string(16, '\x10')), block_of("k"));

   // A full block of padding follows a whole block: both encrypt to the same ciphertext block.
   ASSERT_EQ(memoryEncrypted.size(), 32);

   EXPECT_EQ(std::string((const char *) memoryEncrypted.data(), 16), std::string((const char *) memoryEncrypted.data() + 16, 16));

}


TEST(CryptoHmac, PublishedValueInBothForms)
{

   auto pcrypto = new_crypto();

   std::string strKey(20, '\x0b');

   unsigned char bufBlock[21] = {};

   unsigned char bufMemory[21] = {};

   EXPECT_EQ(pcrypto->hmac(bufBlock, block_of("Hi There"), block_of(strKey)), bufBlock);

   EXPECT_EQ(pcrypto->hmac(bufMemory, ::memory("Hi There", 8), ::memory(strKey.data(), 20)), bufMemory);

   EXPECT_STREQ(::crypto::upper_hex(::block(bufBlock, 20)).c_str(), "B617318655057264E28BC0B6FB378C8EF146BE00");

   EXPECT_EQ(bufBlock[20], 0);

   EXPECT_EQ(std::string((char *) bufBlock, 21), std::string((char *) bufMemory, 21));

}


TEST(CryptoKeyHash, RandomKeyTextIs992LowerCaseHexDigits)
{

   auto pcrypto = new_crypto();

   ::string strFirst;

   ::string strSecond;

   pcrypto->random_key_text(strFirst);

   pcrypto->random_key_text(strSecond);

   ASSERT_EQ(strFirst.length(), 992);

   EXPECT_EQ(std::string(strFirst.c_str()).find_first_not_of("0123456789abcdef"), std::string::npos);

   EXPECT_NE(strFirst, strSecond);

}


TEST(CryptoRandom, ABlockIsSixteenFreshBytesAndItsBase64TwentyFourCharacters)
{

   auto pcrypto = new_crypto();

   ::memory memoryFirst;

   ::memory memorySecond;

   EXPECT_EQ(pcrypto->random_block(memoryFirst), 16);

   pcrypto->random_block(memorySecond);

   ASSERT_EQ(memoryFirst.size(), 16);

   EXPECT_NE(text_of(memoryFirst), text_of(memorySecond));

   ::string strFirst;

   ::string strSecond;

   pcrypto->random_block_base64(strFirst);

   pcrypto->random_block_base64(strSecond);

   EXPECT_EQ(strFirst.length(), 24);

   EXPECT_NE(strFirst, strSecond);

}


// Without an engine nothing is verified and no RSA operation gives output.
TEST(CryptoInterface, TheBareInterfaceVerifiesNoSignatureAndItsRsaAnswersMinusOne)
{

   auto pcrypto = ::pointer < ::crypto::crypto >::adopt(new ::crypto::crypto());

   EXPECT_FALSE(pcrypto->verify_ed25519(block_of("message"), block_of(std::string(64, 's')), block_of(std::string(32, 'k'))));

   auto prsa = ::pointer < ::crypto::rsa >::adopt(new ::crypto::rsa());

   ::memory memoryIn("in", 2);

   ::memory memoryOut;

   ::string strError;

   EXPECT_EQ(prsa->public_encrypt(memoryOut, memoryIn, strError), -1);
   EXPECT_EQ(prsa->private_decrypt(memoryOut, memoryIn, strError), -1);
   EXPECT_EQ(prsa->public_decrypt(memoryOut, memoryIn, strError), -1);
   EXPECT_EQ(prsa->private_encrypt(memoryOut, memoryIn, strError), -1);
   EXPECT_EQ(prsa->public_encrypt_oaep(memoryOut, memoryIn, strError), -1);
   EXPECT_EQ(prsa->private_decrypt_oaep(memoryOut, memoryIn, strError), -1);

}


TEST(CryptoKeyHash, RoundsSplitBetweenPrefixAndRestCoverAllOnce)
{

   auto pcrypto = new_crypto();

   ::string strKey;

   pcrypto->random_key_text(strKey);

   ::string strNone;

   pcrypto->key_hash(strNone, strKey, "secret", 992);

   EXPECT_EQ(strNone, strKey + "secret");

   ::string strAll;

   pcrypto->key_hash(strAll, strKey, "secret", 0);

   EXPECT_EQ(strAll.length(), 992 + 128);

   for (int n : { 0, 1, 500, 991, 992 })
   {

      ::string strPrefix;

      pcrypto->key_hash_prefix(strPrefix, strKey, "secret", n);

      ::string strRest;

      pcrypto->key_hash(strRest, strKey, ::string(strPrefix.c_str() + 992), n);

      EXPECT_EQ(strRest, strAll) << n;

   }

   // One round by hand: the key rotated by the round index, then the text.
   ::string strOne;

   pcrypto->key_hash(strOne, strKey, "secret", 991);

   ::string strExpected;

   auto strRound = ::string(strKey.c_str() + 991, 1) + ::string(strKey.c_str(), 991) + "secret";

   pcrypto->whirlpool_hex(strExpected, ::block(strRound.c_str(), (memsize) strRound.length()));

   EXPECT_EQ(strOne, strKey + strExpected);

}


TEST(CryptoKeyHash, StoredValueMatchesOnlyItsOwnSecretAndRound)
{

   auto pcrypto = new_crypto();

   ::string strStored;

   pcrypto->key_hash_new(strStored, "my secret", 900);

   ::string strLastChanged(strStored);

   auto p = strLastChanged.get_buffer_for_overwrite(strLastChanged.length());

   p[strLastChanged.length() - 1] = p[strLastChanged.length() - 1] == 'A' ? 'B' : 'A';

   struct match_case { const char * m_pszSecret; ::string m_strStored; int m_iRound; bool m_bMatch; };

   const match_case casea[] =
   {
      { "my secret", strStored, 900, true },
      { "my secreT", strStored, 900, false },
      { "my secret", strStored, 901, false },
      { "my secret", strLastChanged, 900, false },
      { "my secret", strStored + "0", 900, false },
      { "my secret", ::string(strStored.c_str(), strStored.length() - 1), 900, false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(pcrypto->key_hash_matches(c.m_pszSecret, c.m_strStored, c.m_iRound), c.m_bMatch) << c.m_pszSecret << " " << c.m_iRound << " " << c.m_strStored.length();

   }

}


TEST(CryptoPassword, StrengthNeedsSixBytesAndThreeKindsCountedByUnicode)
{

   auto pcrypto = new_crypto();

   struct password_case { const char * m_psz; bool m_bStrong; };

   const password_case casea[] =
   {
      { "Ab1cd", false },
      { "Ab1cde", true },
      { "ab1cde", false },
      { "AB1CDE", false },
      { "Abcdef", false },
      { "\xC3\x89" "b1cde", true },
      { "\xC3\xA9" "b1cde", false },
      { "\xC3\x89\xC3\xA9" "12", true },
      { "\xD0\x96\xD0\xB6" "12", true },
      { "\xC5\x81\xC5\x82" "12", true },
      { "1234\xC3\x97\xC3\xB7", false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(pcrypto->is_strong_password(c.m_psz), c.m_bStrong) << c.m_psz;

   }

}


TEST(CryptoKeyFile, KeyIsMadeOnceAndAnEmptyFileGetsANewOne)
{

   auto pcrypto = new_crypto();

   auto pathKey = pcrypto->m_folder.m_path / "databin.bin";

   ::memory memoryFirst;

   pcrypto->defer_get_key(memoryFirst);

   ASSERT_EQ(memoryFirst.size(), 256);

   EXPECT_EQ(text_of(memoryFirst).find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);

   auto timeOld = std::filesystem::last_write_time(pathKey) - std::chrono::hours(24);

   std::filesystem::last_write_time(pathKey, timeOld);

   ::memory memorySecond;

   pcrypto->defer_get_key(memorySecond);

   EXPECT_EQ(text_of(memorySecond), text_of(memoryFirst));

   EXPECT_EQ(std::filesystem::last_write_time(pathKey), timeOld);

   pcrypto->m_folder.write("databin.bin", "");

   ::memory memoryThird;

   pcrypto->defer_get_key(memoryThird);

   EXPECT_EQ(memoryThird.size(), 256);

   EXPECT_NE(text_of(memoryThird), text_of(memoryFirst));

}


#ifdef _WIN32


namespace
{


   std::vector < unsigned char > current_user_sid_of_test()
   {

      HANDLE hToken = nullptr;

      if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &hToken))
      {

         return {};

      }

      DWORD dwSize = 0;

      ::GetTokenInformation(hToken, TokenUser, nullptr, 0, &dwSize);

      std::vector < unsigned char > buffer(dwSize);

      bool bOk = dwSize > 0 && ::GetTokenInformation(hToken, TokenUser, buffer.data(), dwSize, &dwSize);

      ::CloseHandle(hToken);

      if (!bOk)
      {

         return {};

      }

      auto psid = ((TOKEN_USER *) buffer.data())->User.Sid;

      auto pbegin = (unsigned char *) psid;

      return std::vector < unsigned char >(pbegin, pbegin + ::GetLengthSid(psid));

   }


   // The SIDs the file's access list allows, sorted; empty when it cannot be read.
   std::vector < std::vector < unsigned char > > allowed_sids_of_file(const std::filesystem::path & path)
   {

      ACL * pacl = nullptr;

      PSECURITY_DESCRIPTOR psecuritydescriptor = nullptr;

      if (::GetNamedSecurityInfoW(path.wstring().c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &pacl, nullptr, &psecuritydescriptor) != ERROR_SUCCESS)
      {

         return {};

      }

      std::vector < std::vector < unsigned char > > sids;

      for (DWORD i = 0; pacl && i < pacl->AceCount; i++)
      {

         ACCESS_ALLOWED_ACE * pace = nullptr;

         if (!::GetAce(pacl, i, (void **) &pace) || pace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
         {

            sids.push_back({});

            continue;

         }

         auto pbegin = (unsigned char *) &pace->SidStart;

         sids.emplace_back(pbegin, pbegin + ::GetLengthSid((PSID) pbegin));

      }

      ::LocalFree(psecuritydescriptor);

      std::sort(sids.begin(), sids.end());

      return sids;

   }


} // namespace


TEST(CryptoKeyFile, KeyFileIsOpenOnlyToTheUserAndTheSystemAlsoWhenAnOpenEmptyOneIsRenewed)
{

   auto sidUser = current_user_sid_of_test();

   ASSERT_FALSE(sidUser.empty());

   unsigned char sidSystemBytes[SECURITY_MAX_SID_SIZE];

   DWORD dwSystem = sizeof(sidSystemBytes);

   ASSERT_TRUE(::CreateWellKnownSid(WinLocalSystemSid, nullptr, sidSystemBytes, &dwSystem));

   std::vector < unsigned char > sidSystem(sidSystemBytes, sidSystemBytes + dwSystem);

   std::vector < std::vector < unsigned char > > sidsExpected { sidUser, sidSystem };

   std::sort(sidsExpected.begin(), sidsExpected.end());

   auto pcrypto = new_crypto();

   auto pathKey = pcrypto->m_folder.m_path / "databin.bin";

   ::memory memory;

   pcrypto->defer_get_key(memory);

   EXPECT_EQ(allowed_sids_of_file(pathKey), sidsExpected) << "a new key file";

   std::filesystem::remove(pathKey);

   pcrypto->m_folder.write("databin.bin", "");

   ASSERT_NE(allowed_sids_of_file(pathKey), sidsExpected) << "the test's empty file has the folder's open access list";

   pcrypto->defer_get_key(memory);

   EXPECT_EQ(memory.size(), 256);

   EXPECT_EQ(allowed_sids_of_file(pathKey), sidsExpected) << "an empty key file given a new key";

   EXPECT_EQ(std::filesystem::file_size(pathKey), 256u) << "the user still reads and writes it";

}


#else


TEST(CryptoKeyFile, KeyFileIsOpenOnlyToItsOwnerAlsoWhenAnOpenEmptyOneIsRenewed)
{

   auto pcrypto = new_crypto();

   auto pathKey = pcrypto->m_folder.m_path / "databin.bin";

   const auto permsOthers = std::filesystem::perms::group_all | std::filesystem::perms::others_all;

   ::memory memory;

   pcrypto->defer_get_key(memory);

   EXPECT_EQ(std::filesystem::status(pathKey).permissions() & permsOthers, std::filesystem::perms::none) << "a new key file";

   pcrypto->m_folder.write("databin.bin", "");

   std::filesystem::permissions(pathKey, permsOthers, std::filesystem::perm_options::add);

   pcrypto->defer_get_key(memory);

   EXPECT_EQ(std::filesystem::status(pathKey).permissions() & permsOthers, std::filesystem::perms::none) << "an empty key file given a new key";

   EXPECT_EQ(std::filesystem::file_size(pathKey), 256u);

}


#endif


TEST(CryptoKeyFile, RandomAlphanumericsUseEveryCharacterEvenly)
{

   auto pcrypto = new_crypto();

   auto str = pcrypto->random_alphanumeric(62 * 400);

   int iaCount[128] = {};

   for (auto ch : std::string(str.c_str()))
   {

      iaCount[(unsigned char) ch & 127]++;

   }

   std::set < char > setSeen;

   int iFirstEight = 0;

   for (int ch = 0; ch < 128; ch++)
   {

      if (iaCount[ch])
      {

         setSeen.insert((char) ch);

      }

   }

   for (char ch : std::string("01234567"))
   {

      iFirstEight += iaCount[(int) ch];

   }

   EXPECT_EQ(setSeen.size(), 62);

   // Even: 3200 (spread about 57). Taking each byte modulo 62 gave these eight 5 chances in 256
   // instead of 4: about 3875.
   EXPECT_LT(iFirstEight, 3500);

}


TEST(CryptoEncryptedFile, RoundTripsAndAMissingFileGivesEmptyText)
{

   auto pcrypto = new_crypto();

   ::string str("stale");

   pcrypto->file_get_decrypted(pcrypto->m_folder.path("missing.bin"), str, "key");

   EXPECT_TRUE(str.is_empty());

   pcrypto->file_put_encrypted(pcrypto->m_folder.path("kept.bin"), "Grüße, 42", "key");

   // The authenticated form: 40 bytes before the text's 11, the tag after.
   EXPECT_EQ(std::filesystem::file_size(pcrypto->m_folder.m_path / "kept.bin"), 40 + 11 + 16);

   pcrypto->file_get_decrypted(pcrypto->m_folder.path("kept.bin"), str, "key");

   EXPECT_STREQ(str.c_str(), "Grüße, 42");

}
