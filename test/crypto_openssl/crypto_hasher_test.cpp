#include "crypto_openssl/crypto.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>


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
