#include "crypto_test_services.h"

#include "crypto_openssl/rsa.h"
#include "veru/status/e_status.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>


using crypto_test::new_crypto;


namespace
{


   BIGNUM * bignum_of(const ::string & str)
   {

      BIGNUM * pbn = nullptr;

      BN_hex2bn(&pbn, str.c_str());

      return pbn;

   }


   // The eight texts agree as RSA components do.
   void expect_consistent_components(const ::crypto::rsa & rsa)
   {

      auto pctx = BN_CTX_new();
      auto n = bignum_of(rsa.n), e = bignum_of(rsa.e), d = bignum_of(rsa.d), p = bignum_of(rsa.p), q = bignum_of(rsa.q);
      auto dmp1 = bignum_of(rsa.dmp1), dmq1 = bignum_of(rsa.dmq1), iqmp = bignum_of(rsa.iqmp);
      auto r = BN_new(), pMinus1 = BN_dup(p), qMinus1 = BN_dup(q);

      BN_sub_word(pMinus1, 1);
      BN_sub_word(qMinus1, 1);

      BN_mul(r, p, q, pctx);
      EXPECT_EQ(BN_cmp(r, n), 0) << "n = p q";

      BN_mod(r, d, pMinus1, pctx);
      EXPECT_EQ(BN_cmp(r, dmp1), 0) << "dmp1";

      BN_mod(r, d, qMinus1, pctx);
      EXPECT_EQ(BN_cmp(r, dmq1), 0) << "dmq1";

      BN_mod_mul(r, iqmp, q, p, pctx);
      EXPECT_TRUE(BN_is_one(r)) << "iqmp q = 1 mod p";

      BN_mod_mul(r, e, d, pMinus1, pctx);
      EXPECT_TRUE(BN_is_one(r)) << "e d = 1 mod p - 1";

      for (auto pbn : { n, e, d, p, q, dmp1, dmq1, iqmp, r, pMinus1, qMinus1 })
      {
         BN_free(pbn);
      }

      BN_CTX_free(pctx);

   }


   ::memory counting_bytes(size_t iSize)
   {

      ::memory memory;

      memory.set_size((memsize) iSize);

      for (size_t i = 0; i < iSize; i++)
      {

         memory.data()[i] = (unsigned char) (i * 7 + 1);

      }

      return memory;

   }


} // namespace


TEST(CryptoRsa, GeneratedKeysCarryConsistentComponents)
{

   auto pcrypto = new_crypto();

   auto prsaOld = pcrypto->generate_rsa_key(1024);

   ASSERT_TRUE(prsaOld.is_set());

   EXPECT_EQ(prsaOld->n.length(), 256);

   EXPECT_STREQ(prsaOld->e.c_str(), "010001");

   expect_consistent_components(*prsaOld);

   auto prsaNew = pcrypto->generate_rsa_key();

   ASSERT_TRUE(prsaNew.is_set());

   EXPECT_EQ(prsaNew->n.length(), 512);

   expect_consistent_components(*prsaNew);

}


TEST(CryptoRsa, EncryptionFitsTheBlockAndDecryptsBack)
{

   auto pcrypto = new_crypto();

   auto prsa = pcrypto->generate_rsa_key(1024);

   ASSERT_TRUE(prsa.is_set());

   for (size_t iSize : { (size_t) 0, (size_t) 1, (size_t) 117 })
   {

      ::memory memoryEncrypted;

      ::string strError;

      EXPECT_EQ(prsa->public_encrypt(memoryEncrypted, counting_bytes(iSize), strError), 128) << iSize;

      ::memory memoryDecrypted;

      EXPECT_EQ(prsa->private_decrypt(memoryDecrypted, memoryEncrypted, strError), (int) iSize);

      EXPECT_EQ(::crypto::upper_hex(memoryDecrypted), ::crypto::upper_hex(counting_bytes(iSize)));

      // The old pairing kept for stored data: the same two operations under the other names.
      ::memory memoryPaired;

      EXPECT_EQ(prsa->private_encrypt(memoryPaired, counting_bytes(iSize), strError), 128);

      EXPECT_EQ(prsa->public_decrypt(memoryDecrypted, memoryPaired, strError), (int) iSize);

      EXPECT_EQ(::crypto::upper_hex(memoryDecrypted), ::crypto::upper_hex(counting_bytes(iSize)));

   }

}


TEST(CryptoRsa, TooLongOrForeignInputGivesNothing)
{

   auto pcrypto = new_crypto();

   auto prsa = pcrypto->generate_rsa_key(1024);

   ASSERT_TRUE(prsa.is_set());

   ::memory memory = counting_bytes(5);

   ::string strError;

   EXPECT_EQ(prsa->public_encrypt(memory, counting_bytes(118), strError), 0);

   EXPECT_EQ(memory.size(), 0);

   memory = counting_bytes(5);

   EXPECT_EQ(prsa->private_decrypt(memory, counting_bytes(128), strError), 0);

   EXPECT_EQ(memory.size(), 0);

   memory = counting_bytes(5);

   strError.clear();

   EXPECT_EQ(prsa->public_decrypt(memory, counting_bytes(128), strError), 0) << "the same decryption, the same answer";

   EXPECT_EQ(memory.size(), 0);

   EXPECT_TRUE(strError.is_empty()) << "an answer of 0 stores no text: " << strError.c_str();

   ::crypto_openssl::rsa rsaEmpty;

   EXPECT_EQ(rsaEmpty.public_encrypt(memory, counting_bytes(5), strError), -1);

   EXPECT_EQ(rsaEmpty.public_decrypt(memory, counting_bytes(5), strError), -1);

}


TEST(CryptoRsa, TextFormsRoundTripAndAFailureGivesEmptyText)
{

   auto pcrypto = new_crypto();

   auto prsa = pcrypto->generate_rsa_key();

   ASSERT_TRUE(prsa.is_set());

   ::string strEncrypted;

   ASSERT_TRUE(pcrypto->rsa_public_encrypt_text(strEncrypted, "Grüße aus dem Labor", prsa));

   EXPECT_EQ(strEncrypted.length(), 512);

   ::string strDecrypted;

   ASSERT_TRUE(pcrypto->rsa_private_decrypt_text(strDecrypted, strEncrypted, prsa));

   EXPECT_STREQ(strDecrypted.c_str(), "Grüße aus dem Labor");

   ::string strHex;

   ASSERT_TRUE(pcrypto->rsa_public_encrypt_hex(strHex, "00FF10", prsa));

   ASSERT_TRUE(pcrypto->rsa_private_decrypt_hex(strDecrypted, strHex, prsa));

   EXPECT_STREQ(strDecrypted.c_str(), "00FF10");

   ::string strFailed("stale");

   EXPECT_FALSE(pcrypto->rsa_private_decrypt_hex(strFailed, std::string(512, 'A').c_str(), prsa));

   EXPECT_TRUE(strFailed.is_empty());

   strFailed = "stale";

   EXPECT_FALSE(pcrypto->rsa_public_encrypt_text(strFailed, std::string(300, 'x').c_str(), prsa));

   EXPECT_TRUE(strFailed.is_empty());

}


TEST(CryptoRsa, KeysNotOfferedThrowTheStatusAndAnEmptyFileGivesNoKey)
{

   auto pcrypto = new_crypto();

   const auto estatusExpected = (::enum_status) -2147483596LL;

   auto expect_status = [&](auto function)
   {
      try
      {
         function();
         ADD_FAILURE() << "no status thrown";
      }
      catch (::enum_status estatus)
      {
         EXPECT_EQ(estatus, estatusExpected);
      }
   };

   expect_status([&] { pcrypto->create_rsa(); });

   pcrypto->m_folder.write("key.pem", "-----BEGIN PRIVATE KEY-----\n");

   expect_status([&] { pcrypto->read_rsa_private_key(pcrypto->m_folder.path("key.pem")); });

   expect_status([&] { pcrypto->read_rsa_public_key(pcrypto->m_folder.path("key.pem")); });

   expect_status([&] { pcrypto->rsa_from_key("anything"); });

   pcrypto->m_folder.write("empty.pem", "");

   EXPECT_FALSE(pcrypto->read_rsa_private_key(pcrypto->m_folder.path("empty.pem")).is_set());

}


TEST(CryptoRsa, OaepRoundTripsWithinItsLimitAndIsNotTheOldPadding)
{

   auto pcrypto = new_crypto();

   auto prsa = pcrypto->generate_rsa_key();

   ASSERT_TRUE(prsa.is_set());

   ::string strError;

   // 2048 bits less two SHA-256 digests and two bytes: 190 bytes fit, 191 do not.
   for (size_t iSize : { (size_t) 0, (size_t) 1, (size_t) 190 })
   {

      ::memory memoryEncrypted;

      EXPECT_EQ(prsa->public_encrypt_oaep(memoryEncrypted, counting_bytes(iSize), strError), 256) << iSize;

      ::memory memoryDecrypted;

      EXPECT_EQ(prsa->private_decrypt_oaep(memoryDecrypted, memoryEncrypted, strError), (int) iSize) << iSize;

      EXPECT_EQ(::crypto::upper_hex(memoryDecrypted), ::crypto::upper_hex(counting_bytes(iSize)));

   }

   ::memory memory = counting_bytes(5);

   EXPECT_EQ(prsa->public_encrypt_oaep(memory, counting_bytes(191), strError), 0);

   EXPECT_EQ(memory.size(), 0);

   ::memory memoryOaep;

   prsa->public_encrypt_oaep(memoryOaep, counting_bytes(20), strError);

   ::memory memoryOld;

   prsa->public_encrypt(memoryOld, counting_bytes(20), strError);

   // About one OAEP block in 400 also carries valid old padding (its second byte is 2 and a
   // zero byte follows): the old padding must not give the plain text back, failing or not.
   strError.clear();

   prsa->private_decrypt(memory, memoryOaep, strError);

   EXPECT_NE(::crypto::upper_hex(memory), ::crypto::upper_hex(counting_bytes(20)));

   strError.clear();

   EXPECT_EQ(prsa->private_decrypt_oaep(memory, memoryOld, strError), 0);

   ::string strEncrypted;

   ASSERT_TRUE(pcrypto->rsa_public_encrypt_oaep_text(strEncrypted, "Grüße aus dem Labor", prsa));

   ::string strDecrypted;

   pcrypto->rsa_private_decrypt_text(strDecrypted, strEncrypted, prsa);

   EXPECT_STRNE(strDecrypted.c_str(), "Grüße aus dem Labor");

   ASSERT_TRUE(pcrypto->rsa_private_decrypt_oaep_text(strDecrypted, strEncrypted, prsa));

   EXPECT_STREQ(strDecrypted.c_str(), "Grüße aus dem Labor");

   ::string strHex;

   ASSERT_TRUE(pcrypto->rsa_public_encrypt_oaep_hex(strHex, "00FF10", prsa));

   ASSERT_TRUE(pcrypto->rsa_private_decrypt_oaep_hex(strDecrypted, strHex, prsa));

   EXPECT_STREQ(strDecrypted.c_str(), "00FF10");

}


#ifndef _WIN32


// The host's openssl decrypts with OAEP over SHA-256 what the program encrypted.
TEST(CryptoRsa, TheHostsOpensslReadsOaep)
{

   auto pcrypto = new_crypto();

   auto prsa = pcrypto->generate_rsa_key();

   ASSERT_TRUE(prsa.is_set());

   auto & folder = pcrypto->m_folder;

   auto pbio = BIO_new_file((folder.m_path / "key.pem").string().c_str(), "w");

   ASSERT_NE(pbio, nullptr);

   PEM_write_bio_PrivateKey(pbio, dynamic_cast < ::crypto_openssl::rsa * >(prsa.m_p)->m_pkey, nullptr, nullptr, 0, nullptr, nullptr);

   BIO_free(pbio);

   ::memory memoryEncrypted;

   ::string strError;

   ASSERT_EQ(prsa->public_encrypt_oaep(memoryEncrypted, counting_bytes(40), strError), 256);

   folder.write("sealed.bin", std::string((const char *) memoryEncrypted.data(), (size_t) memoryEncrypted.size()));

   auto strPath = folder.m_path.string();

   auto command = [&](const char * pszMgf)
   {
      return "openssl pkeyutl -decrypt -inkey '" + strPath + "/key.pem' -in '" + strPath + "/sealed.bin' -out '" + strPath + "/plain.bin' -pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha256 -pkeyopt rsa_mgf1_md:" + pszMgf + " 2>/dev/null";
   };

   ASSERT_EQ(std::system(command("sha256").c_str()), 0);

   std::ifstream stream(folder.m_path / "plain.bin", std::ios::binary);

   std::string strPlain(std::istreambuf_iterator < char >(stream), {});

   EXPECT_EQ(::crypto::upper_hex(::block(strPlain.data(), (memsize) strPlain.size())), ::crypto::upper_hex(counting_bytes(40)));

   EXPECT_NE(std::system(command("sha1").c_str()), 0);

}


#endif
