#include "crypto_test_services.h"
#include "test_tls_server.h"

#include "veru/exception/exception.h"

#include <openssl/pkcs7.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>


using crypto_test::block_of;
using crypto_test::new_crypto;


namespace
{


   std::string pem_of(const tls_test::key_certificate & keycertificate)
   {

      return keycertificate.certificate_pem();

   }


   std::string key_pem_of(const tls_test::key_certificate & keycertificate, const char * pszPassPhrase = nullptr)
   {

      return keycertificate.key_pem(pszPassPhrase);

   }


   std::string signature_file_bytes(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);
      std::stringstream stringstream;
      stringstream << stream.rdbuf();
      return stringstream.str();

   }


   // A signer under a test CA, its files written into the service's folder.
   class signing_fixture :
      public ::testing::Test
   {
   public:

      tls_test::key_certificate m_ca{"Vestrel Test Signing CA", nullptr, nullptr};
      tls_test::key_certificate m_signer{"Vestrel Test Signer", "DNS:signer.test", &m_ca};
      tls_test::key_certificate m_other{"Vestrel Other Signer", "DNS:other.test", &m_ca};
      ::pointer < crypto_test::crypto_with_files > m_pcrypto = new_crypto();
      std::string m_strData = std::string("signed archive manifest\r\n\x00\x01 binary", 33);

      void SetUp() override
      {
         m_pcrypto->m_folder.write("signer.pem", pem_of(m_signer));
         m_pcrypto->m_folder.write("key.pem", key_pem_of(m_signer));
         m_pcrypto->m_folder.write("ca.pem", pem_of(m_ca));
         m_pcrypto->m_folder.write("data.bin", m_strData);
      }

      std::filesystem::path signature_path() const
      {
         return m_pcrypto->m_folder.m_path / "out" / "META-INF" / "zigbert.rsa";
      }

      void sign(const std::string & strChain, const char * pszKeyFile = "key.pem", const char * pszPassPhrase = "")
      {
         m_pcrypto->m_folder.write("chain.pem", strChain);
         m_pcrypto->write_zigbert_signature(m_pcrypto->m_folder.path("out"), m_pcrypto->m_folder.path("signer.pem"), m_pcrypto->m_folder.path(pszKeyFile), m_pcrypto->m_folder.path("chain.pem"), block_of(m_strData), pszPassPhrase);
      }

      // The number of certificates the block carries, after checking it is a detached
      // signature of the data that verifies under the CA; -1 when it does not.
      int verified_certificate_count(const std::string & strData)
      {
         auto strDer = signature_file_bytes(signature_path());
         auto p = (const unsigned char *) strDer.data();
         auto ppkcs7 = d2i_PKCS7(nullptr, &p, (long) strDer.size());
         if (!ppkcs7 || !PKCS7_type_is_signed(ppkcs7) || !PKCS7_get_detached(ppkcs7))
         {
            PKCS7_free(ppkcs7);
            return -1;
         }
         auto pstore = X509_STORE_new();
         X509_STORE_add_cert(pstore, m_ca.m_px509);
         auto pbioData = BIO_new_mem_buf(strData.data(), (int) strData.size());
         bool bVerified = PKCS7_verify(ppkcs7, nullptr, pstore, pbioData, nullptr, PKCS7_BINARY) == 1;
         int iCount = sk_X509_num(ppkcs7->d.sign->cert);
         BIO_free(pbioData);
         X509_STORE_free(pstore);
         PKCS7_free(ppkcs7);
         return bVerified ? iCount : -1;
      }

   };


} // namespace


TEST_F(signing_fixture, DetachedSignatureCarriesTheChainInFileOrderAndVerifies)
{

   struct chain_case { const char * m_pszName; std::string m_strChain; int m_iCertificates; };

   const std::string strUnterminated = "-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIE\n";

   const chain_case casea[] =
   {
      { "no block", "just a comment\n", 1 },
      { "one block", "comment\n" + pem_of(m_ca), 2 },
      { "two blocks", pem_of(m_ca) + pem_of(m_other), 3 },
      { "unterminated last block", pem_of(m_ca) + strUnterminated, 2 },
   };

   for (auto & c : casea)
   {

      sign(c.m_strChain);

      EXPECT_EQ(verified_certificate_count(m_strData), c.m_iCertificates) << c.m_pszName;

      EXPECT_EQ(verified_certificate_count(m_strData + "x"), -1) << c.m_pszName;

   }

}


TEST_F(signing_fixture, ADamagedBlockOrAForeignKeyWritesNothing)
{

   m_pcrypto->m_folder.write("other-key.pem", key_pem_of(m_other));

   struct failure_case { const char * m_pszName; std::string m_strChain; const char * m_pszKey; const char * m_pszMessage; };

   const failure_case casea[] =
   {
      { "damaged block", pem_of(m_ca) + "-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n", "key.pem", "write_zigbert_signature: a chain certificate does not parse" },
      { "key of another certificate", pem_of(m_ca), "other-key.pem", "write_zigbert_signature: the signing failed" },
      { "no key", pem_of(m_ca), "ca.pem", "write_zigbert_signature: the key does not parse" },
   };

   for (auto & c : casea)
   {

      std::string strMessage;

      try
      {

         sign(c.m_strChain, c.m_pszKey);

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      EXPECT_EQ(strMessage, c.m_pszMessage) << c.m_pszName;

      EXPECT_FALSE(std::filesystem::exists(signature_path())) << c.m_pszName;

   }

}


TEST_F(signing_fixture, AnEncryptedKeyNeedsItsPassPhrase)
{

   m_pcrypto->m_folder.write("sealed-key.pem", key_pem_of(m_signer, "correct horse"));

   EXPECT_THROW(sign(pem_of(m_ca), "sealed-key.pem", "wrong horse"), ::exception);

   EXPECT_FALSE(std::filesystem::exists(signature_path()));

   sign(pem_of(m_ca), "sealed-key.pem", "correct horse");

   EXPECT_EQ(verified_certificate_count(m_strData), 2);

}


#ifndef _WIN32


TEST_F(signing_fixture, TheHostsOpensslVerifiesTheBlock)
{

   sign(pem_of(m_ca));

   auto & path = m_pcrypto->m_folder.m_path;

   auto strCommand = "openssl smime -verify -binary -inform DER -purpose any -in '" + signature_path().string() + "' -content '" + (path / "data.bin").string() + "' -CAfile '" + (path / "ca.pem").string() + "' -out /dev/null 2>/dev/null";

   EXPECT_EQ(std::system(strCommand.c_str()), 0);

   m_pcrypto->m_folder.write("data.bin", m_strData + "changed");

   EXPECT_NE(std::system(strCommand.c_str()), 0);

}


#endif
