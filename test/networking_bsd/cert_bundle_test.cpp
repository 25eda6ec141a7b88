#include "socket_test_support.h"
#include "../crypto_openssl/test_tls_server.h"
#include "../veru/file/temporary_folder.h"

#include "networking_bsd/networking/cert.h"
#include "networking_bsd/networking/networking.h"
#include "veru/object/synchronous_lock.h"
#include "veru/synchronization/mutex.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <string>
#include <vector>


namespace
{


   // A test CA, a server certificate under it and two more certificates for the chain.
   class bundle_fixture
   {
   public:

      networking_test::socket_fixture m_socketfixture;
      ::pointer < ::platform::application > m_papplication;
      temporary_folder m_folder{"vestrel-cat-"};
      tls_test::key_certificate m_ca{"Vestrel Bundle CA", nullptr, nullptr};
      tls_test::key_certificate m_server{"127.0.0.1", "IP:127.0.0.1,DNS:localhost", &m_ca};
      tls_test::key_certificate m_other{"other", "DNS:other.test", &m_ca};

      // Bundle files are read through the file context of an application, as in the program.
      bundle_fixture()
      {
         m_socketfixture.m_system.m_psystem->register_portable_context_services();
         m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
         networking()->m_pcontext = m_papplication.m_p;
      }

      ~bundle_fixture()
      {
         networking()->m_pcontext = nullptr;
      }

      ::networking_bsd::networking * networking()
      {
         return dynamic_cast < ::networking_bsd::networking * >(m_socketfixture.m_system.m_psystem->networking());
      }

      std::string file_name(const char * pszName) const
      {
         return (m_folder.m_path / pszName).string();
      }

   };


   // Which certificates the entry holds, by their subjects' common names; "" for none.
   struct entry_shape
   {

      bool m_bKey;
      std::string m_strCertificate;
      std::vector < std::string > m_straChain;
      bool m_bChain;

   };


   std::string common_name(X509 * px509)
   {

      if (!px509)
      {

         return {};

      }

      char sz[256] = {};

      ::X509_NAME_get_text_by_NID(::X509_get_subject_name(px509), NID_commonName, sz, sizeof(sz));

      return sz;

   }


   entry_shape shape_of(::networking_bsd::cert * pcert)
   {

      entry_shape shape{ pcert->m_pkey != nullptr, common_name(pcert->m_pcertificate), {}, pcert->m_pchain != nullptr };

      for (int i = 0; pcert->m_pchain && i < sk_X509_num(pcert->m_pchain); i++)
      {

         shape.m_straChain.push_back(common_name(sk_X509_value(pcert->m_pchain, i)));

      }

      return shape;

   }


} // namespace


TEST(CertBundle, KeyCertificateAndChainInFileOrderWhereverTheKeyStands)
{

   bundle_fixture f;

   auto strKey = f.m_server.key_pem();

   auto strServer = f.m_server.certificate_pem();

   auto strCa = f.m_ca.certificate_pem();

   auto strOther = f.m_other.certificate_pem();

   struct bundle_case { const char * m_pszName; std::string m_strBundle; entry_shape m_shape; };

   const bundle_case casea[] =
   {
      { "key first", strKey + strServer + strCa + strOther, { true, "127.0.0.1", { "Vestrel Bundle CA", "other" }, true } },
      { "certificate, key, two more", "a note\n" + strServer + strKey + strOther + strCa, { true, "127.0.0.1", { "other", "Vestrel Bundle CA" }, true } },
      { "key and one certificate", strServer + strKey, { true, "127.0.0.1", {}, false } },
      { "certificates only", strServer + strCa, { false, "127.0.0.1", {}, false } },
      { "key only", strKey, { true, "", {}, false } },
   };

   // "cat://" before the text, or the bare text: the same bundle.
   for (auto pszPrefix : { "cat://", "" })
   {

      for (auto & c : casea)
      {

         auto pcert = f.networking()->get_cert((pszPrefix + c.m_strBundle).c_str());

         ASSERT_TRUE(pcert) << c.m_pszName;

         auto shape = shape_of(pcert);

         EXPECT_EQ(shape.m_bKey, c.m_shape.m_bKey) << pszPrefix << c.m_pszName;

         EXPECT_EQ(shape.m_strCertificate, c.m_shape.m_strCertificate) << pszPrefix << c.m_pszName;

         EXPECT_EQ(shape.m_straChain, c.m_shape.m_straChain) << pszPrefix << c.m_pszName;

         EXPECT_EQ(shape.m_bChain, c.m_shape.m_bChain) << pszPrefix << c.m_pszName;

      }

   }

}


TEST(CertBundle, AFileGivesTheSameEntryAsItsTextAndNamesKeepTheirCase)
{

   bundle_fixture f;

   auto strBundle = f.m_server.key_pem() + f.m_server.certificate_pem() + f.m_ca.certificate_pem();

   f.m_folder.write("server.cat", strBundle);

   auto pcertFile = f.networking()->get_cert(f.file_name("server.cat").c_str());

   auto pcertText = f.networking()->get_cert(("CAT://" + strBundle).c_str());

   auto shapeFile = shape_of(pcertFile);

   auto shapeText = shape_of(pcertText);

   EXPECT_TRUE(shapeFile.m_bKey);

   EXPECT_EQ(shapeFile.m_strCertificate, shapeText.m_strCertificate);

   EXPECT_EQ(shapeFile.m_straChain, shapeText.m_straChain);

   EXPECT_EQ(::EVP_PKEY_eq(pcertFile->m_pkey, pcertText->m_pkey), 1);

   auto pcertUpper = f.networking()->get_cert(f.file_name("server.CAT").c_str());

   EXPECT_NE(pcertUpper.m_p, pcertFile.m_p) << "another name, another entry";

   EXPECT_TRUE(shape_of(pcertUpper).m_bKey) << "read as a file all the same";

   EXPECT_EQ(f.networking()->get_cert(f.file_name("server.cat").c_str()).m_p, pcertFile.m_p);

   auto strTextEndingInCat = "cat://" + strBundle + "server.cat";

   EXPECT_FALSE(shape_of(f.networking()->get_cert(strTextEndingInCat.c_str())).m_bKey) << "a name ending in .cat is a file name, not the text";

   auto strTextEndingInXcat = "cat://" + strBundle + "xcat";

   EXPECT_TRUE(shape_of(f.networking()->get_cert(strTextEndingInXcat.c_str())).m_bKey) << "only \".cat\" ends a file name";

}


TEST(CertBundle, AMissingFileKeepsItsIncompleteEntry)
{

   bundle_fixture f;

   auto strName = f.file_name("late.cat");

   auto pcertFirst = f.networking()->get_cert(strName.c_str());

   EXPECT_FALSE(pcertFirst->m_pkey);

   EXPECT_FALSE(pcertFirst->m_pcertificate);

   f.m_folder.write("late.cat", f.m_server.key_pem() + f.m_server.certificate_pem());

   auto pcertSecond = f.networking()->get_cert(strName.c_str());

   EXPECT_EQ(pcertSecond.m_p, pcertFirst.m_p);

   EXPECT_FALSE(pcertSecond->m_pkey);

}


TEST(CertBundle, AnEncryptedKeyOpensWithItsPassPhraseOnly)
{

   bundle_fixture f;

   auto strBundle = f.m_server.key_pem("bundle pass") + f.m_server.certificate_pem();

   f.m_folder.write("sealed.cat", strBundle);

   f.m_folder.write("sealed-again.cat", strBundle);

   EXPECT_FALSE(f.networking()->get_cert(f.file_name("sealed.cat").c_str(), "wrong pass")->m_pkey);

   EXPECT_FALSE(f.networking()->get_cert(f.file_name("sealed-again.cat").c_str())->m_pkey) << "no pass phrase, no key (and no prompt)";

   EXPECT_TRUE(f.networking()->get_cert(("cat://" + strBundle).c_str(), "bundle pass")->m_pkey);

}


// Two threads asking for one name get one entry: the table is used under its lock.
TEST(CertBundle, AnEntryIsLookedUpOnlyUnderTheCertificatesLock)
{

   bundle_fixture f;

   auto strText = "cat://" + f.m_server.key_pem() + f.m_server.certificate_pem();

   ::synchronous_lock synchronouslock(f.networking()->m_pmutexCert);

   ASSERT_TRUE(synchronouslock.lock());

   auto future = std::async(std::launch::async, [&]()
   {
      return f.networking()->get_cert(strText.c_str()).get() != nullptr;
   });

   EXPECT_EQ(future.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "the lookup waits while another thread holds the table";

   synchronouslock.unlock();

   EXPECT_TRUE(future.get());

}
