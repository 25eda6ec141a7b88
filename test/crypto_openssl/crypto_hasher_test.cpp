#include "crypto_openssl/crypto.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif


namespace
{


   struct digest_case
   {

      int m_iAlgorithm;
      const char * m_pszText;
      const char * m_pszDigest;

   };


   ::string digest_of(::crypto::crypto * pcrypto, int iAlgorithm, const std::string & str, size_t iPiece)
   {

      auto phasher = pcrypto->create_hasher(iAlgorithm);

      for (size_t i = 0; i < str.size(); i += iPiece)
      {

         auto strPiece = str.substr(i, iPiece);

         phasher->update(::block(strPiece.data(), (memsize) strPiece.size()));

      }

      return ::crypto::upper_hex(phasher->finish());

   }


} // namespace


TEST(CryptoHasher, EachAlgorithmGivesTheStandardDigestWhateverTheBlocks)
{

   // The digests as the host's openssl dgst gives them (Whirlpool through its legacy provider).
   const digest_case casea[] =
   {
      { ::crypto::e_hash_md5, "", "D41D8CD98F00B204E9800998ECF8427E" },
      { ::crypto::e_hash_md5, "abc", "900150983CD24FB0D6963F7D28E17F72" },
      { ::crypto::e_hash_sha1, "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D" },
      { ::crypto::e_hash_sha256, "abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD" },
      { ::crypto::e_hash_whirlpool, "", "19FA61D75522A4669B44E39C1D2E1726C530232130D407F89AFEE0964997F7A73E83BE698B288FEBCF88E3E03C4F0757EA8964E59B63D93708B138CC42A66EB3" },
      { ::crypto::e_hash_whirlpool, "abc", "4E2448A4C6F486BB16B6562C73B4020BF3043E3A731BCE721AE1B303D97E6D4C7181EEBDB6C57E277D0E34957114CBD6C797FC9D95D8B582D225292076D4EEF5" },
   };

   auto pcrypto = ::pointer < ::crypto::crypto >::adopt(new ::crypto_openssl::crypto());

   for (auto & c : casea)
   {

      for (size_t iPiece : { (size_t) 1, (size_t) 1000 })
      {

         EXPECT_STREQ(digest_of(pcrypto, c.m_iAlgorithm, c.m_pszText, iPiece).c_str(), c.m_pszDigest) << c.m_iAlgorithm << " \"" << c.m_pszText << "\" in pieces of " << iPiece;

      }

   }

   EXPECT_FALSE(pcrypto->create_hasher(5).is_set());

}


#ifndef _WIN32


namespace
{


   // The first word the command prints, upper-cased; empty when it fails.
   std::string outside_digest(const std::string & strCommand)
   {

      std::string str;

      auto pfile = ::popen(strCommand.c_str(), "r");

      if (!pfile)
      {

         return str;

      }

      char sz[256];

      while (std::fgets(sz, sizeof(sz), pfile))
      {

         str += sz;

      }

      if (::pclose(pfile) != 0)
      {

         return {};

      }

      str = str.substr(0, str.find_first_of(" \n"));

      for (auto & ch : str)
      {

         ch = (char) std::toupper((unsigned char) ch);

      }

      return str;

   }


} // namespace


// The host's openssl and Python's hashlib digest the same file as the service does.
TEST(CryptoDigest, TheHostsOpensslAndHashlibAgree)
{

   auto pcrypto = ::pointer < ::crypto_openssl::crypto >::adopt(new ::crypto_openssl::crypto());

   std::string strData;

   for (size_t i = 0; i < 1024 * 1024 + 77; i++)
   {

      strData += (char) (i * 131 + (i >> 11));

   }

   auto path = std::filesystem::temp_directory_path() / ("vestrel-digest-" + std::to_string(::getpid()) + ".bin");

   {

      std::ofstream stream(path, std::ios::binary);

      stream.write(strData.data(), (std::streamsize) strData.size());

   }

   auto strPath = "'" + path.string() + "'";

   struct outside_case { int m_iAlgorithm; const char * m_pszOpenssl; const char * m_pszHashlib; };

   for (auto c : {
      outside_case{ ::crypto::e_hash_md5, "-md5", "md5" },
      outside_case{ ::crypto::e_hash_sha1, "-sha1", "sha1" },
      outside_case{ ::crypto::e_hash_sha256, "-sha256", "sha256" },
      outside_case{ ::crypto::e_hash_whirlpool, "-whirlpool -provider legacy -provider default", nullptr } })
   {

      ::memory memory;

      pcrypto->digest(memory, ::block(strData.data(), (memsize) strData.size()), c.m_iAlgorithm);

      auto strOurs = std::string(::crypto::upper_hex(memory).c_str());

      EXPECT_EQ(outside_digest(std::string("openssl dgst -r ") + c.m_pszOpenssl + " " + strPath), strOurs) << c.m_pszOpenssl;

      if (c.m_pszHashlib)
      {

         EXPECT_EQ(outside_digest(std::string("python3 -c \"import hashlib, sys; print(hashlib.") + c.m_pszHashlib + "(open(sys.argv[1], 'rb').read()).hexdigest())\" " + strPath), strOurs) << c.m_pszHashlib;

      }

   }

   unsigned char uchaMac[20];

   ASSERT_NE(pcrypto->hmac(uchaMac, ::block(strData.data(), (memsize) strData.size()), ::block("mac key", 7)), nullptr);

   EXPECT_EQ(outside_digest("openssl dgst -r -sha1 -hmac 'mac key' " + strPath), std::string(::crypto::upper_hex(::block(uchaMac, 20)).c_str()));

   std::filesystem::remove(path);

}


#endif
