#include "matter_test_support.h"
#include "../../veru/platform/loopback_http_server.h"
#include "stored_zip.h"
#include "../https_store.h"

#include "veru/factory/factory.h"
#include "veru/http/context.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>


void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   using ::apex_test::http_answer;
   using ::apex_test::signing_key;


   const char * const MATTER_ARCHIVE_NAME = "app/_matter/main/en/dark.zip";
   const std::string MATTER_ARCHIVE_REQUEST = "/api/qvzignition/download?authnone&configuration=stage&stage=app%2F_matter%2Fmain%2Fen%2Fdark.zip";


   using ::apex_test::matter_directory_system;
   // The application as it is, but moving a folder whose name begins with the given text fails.
   class matter_application :
      public ::apex_test::pause_noting_application < ::apex::application >
   {
   public:

      std::string m_strFailingMoveFrom;

      bool move_matter_folder(const ::file::path & pathFrom, const ::file::path & pathTo) override
      {
         auto strFrom = ::apex_test::text_of(pathFrom);
         auto strName = strFrom.substr(strFrom.find_last_of("/\\") + 1);
         if (!m_strFailingMoveFrom.empty() && strName.rfind(m_strFailingMoveFrom, 0) == 0)
         {
            return false;
         }
         return ::apex_test::pause_noting_application < ::apex::application >::move_matter_folder(pathFrom, pathTo);
      }

   };


   // The HTTP client as it is, noting the answer size each request allows; a test may lower
   // that size so that a small answer passes it.
   class limit_noting_http :
      public ::http::context
   {
   public:

      std::vector < long long > m_iaAnswerSizeLimit;
      long long m_iLoweredLimit = 0;

      void get(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit) override
      {
         auto pproperty = setOptions.find_property("answer_size_limit");
         m_iaAnswerSizeLimit.push_back(pproperty ? pproperty->as_int64() : 0);
         if (m_iLoweredLimit)
         {
            setOptions.set_property("answer_size_limit", ::payload(m_iLoweredLimit));
         }
         ::http::context::get(pfileBody, url, setOptions, timeLimit);
      }

   };


   // The installer service on 127.0.0.1 over TLS, trusted through the test's own root; the
   // answers by request path, a 404 for any other.
   class ApplicationMatterDownload :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::apex_test::https_store m_store;
      tls_test::tls_server & m_server = m_store.m_server;
      signing_key m_key;
      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      ::pointer < limit_noting_http > m_phttp = ::pointer < limit_noting_http >::adopt(new limit_noting_http());
      ::pointer < matter_directory_system > m_pmatterdirectory = ::pointer < matter_directory_system >::adopt(new matter_directory_system());
      ::pointer < matter_application > m_pmatterapplication = ::pointer < matter_application >::adopt(new matter_application());
      std::filesystem::path m_pathFolder;

      ApplicationMatterDownload()
      {
         crypto_openssl_factory(m_pfactory);
         m_phttp->m_pfactory = m_pfactory;
         m_phttp->m_strCertificateAuthorityFile = m_store.authority_file().c_str();
         std::filesystem::create_directories(m_folder.m_path / "matter");
         m_pmatterdirectory->m_pathMatter = m_folder.path("matter");
         m_pmatterdirectory->m_pathConfig = m_folder.path("config");
         m_pmatterdirectory->m_ppathsystem = m_psystem->m_ppathsystem;
         m_pmatterapplication->m_pdirectorysystem = m_pmatterdirectory;
         m_pmatterapplication->m_phttp = m_phttp;
         m_pathFolder = m_folder.m_path / "matter" / "app" / "_matter" / "main" / "en" / "dark";
         m_psystem->write_text_setting("installer_stage_endpoint", m_server.url("localhost", "").c_str());
         m_psystem->write_text_setting("matter_update_public_key", m_key.public_hex().c_str());
      }

      ~ApplicationMatterDownload()
      {
         m_pmatterapplication->m_phttp.release();
      }

      // The archive served, with a signature of the signed bytes (the archive itself unless told).
      void serve(const std::string & strArchive, const std::string & strSigned)
      {
         m_store.set_answer(MATTER_ARCHIVE_REQUEST, http_answer("200 OK", strArchive));
         m_store.set_answer(MATTER_ARCHIVE_REQUEST + ".sig", http_answer("200 OK", m_key.signature_hex(MATTER_ARCHIVE_NAME, strSigned) + "\n"));
      }

      void serve(const std::string & strArchive) { serve(strArchive, strArchive); }

      bool update()
      {
         return m_pmatterapplication->update_appmatter("app", "main", "en", "dark");
      }

      // The folder as it was before an update: one old file.
      void make_previous_folder()
      {
         std::filesystem::create_directories(m_pathFolder);
         std::ofstream(m_pathFolder / "old.txt") << "old";
      }

      // Every file below the matter folder, relative, "/" separated.
      std::vector < std::string > matter_files() const
      {
         std::vector < std::string > stra;
         for (auto & entry : std::filesystem::recursive_directory_iterator(m_folder.m_path / "matter"))
         {
            if (entry.is_regular_file())
            {
               stra.push_back(std::filesystem::relative(entry.path(), m_folder.m_path / "matter").generic_string());
            }
         }
         std::sort(stra.begin(), stra.end());
         return stra;
      }

      static std::string file_text(const std::filesystem::path & path)
      {
         std::ifstream stream(path, std::ios::binary);
         return std::string(std::istreambuf_iterator < char >(stream), {});
      }

   };


   ::apex_test::stored_zip two_file_archive()
   {
      ::apex_test::stored_zip zip;
      zip.add("a.txt", "alpha");
      zip.add("sub/b.txt", "beta");
      return zip;
   }


} // namespace


TEST_F(ApplicationMatterDownload, ASignedArchiveReplacesTheFolderWhole)
{

   make_previous_folder();

   serve(two_file_archive().bytes());

   ASSERT_TRUE(update());

   EXPECT_EQ(matter_files(), (std::vector < std::string >{ "app/_matter/main/en/dark/a.txt", "app/_matter/main/en/dark/sub/b.txt" })) << "the old file went, nothing stayed beside the folder";
   EXPECT_EQ(file_text(m_pathFolder / "a.txt"), "alpha");
   EXPECT_EQ(file_text(m_pathFolder / "sub" / "b.txt"), "beta");
   EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_pathFolder.parent_path()), std::filesystem::directory_iterator()), 1) << "no incoming or previous folder left";

   EXPECT_EQ(m_store.requests(), (std::vector < std::string >{ MATTER_ARCHIVE_REQUEST, MATTER_ARCHIVE_REQUEST + ".sig" }));
   EXPECT_EQ(traces_containing("update_appmatter(root=app, relative=main, locale=en, style=dark)"), 1);

   // A larger answer stops during the transfer, before it fills the memory.
   const long long iLimit = (long long) ::apex::application::MATTER_ARCHIVE_SIZE_LIMIT + 65'536;
   EXPECT_EQ(m_phttp->m_iaAnswerSizeLimit, (std::vector < long long >{ iLimit, iLimit }));

}


TEST_F(ApplicationMatterDownload, AnythingUnverifiedOrUnsafeIsRefusedAndNothingIsWritten)
{

   signing_key keyStranger;

   auto strGood = two_file_archive().bytes();

   struct case_t { const char * m_pszWhat; std::string m_strArchive; std::string m_strSigned; std::string m_strSignatureAnswer; const char * m_pszReason; };

   auto archive_with = [](const std::string & strName)
   {
      auto zip = two_file_archive();
      zip.add(strName, "escaped");
      return zip.bytes();
   };

   ::apex_test::stored_zip zipManyEntries;
   for (int i = 0; i <= ::apex::application::MATTER_ENTRY_LIMIT; i++)
   {
      zipManyEntries.add("f" + std::to_string(i), "");
   }

   ::apex_test::stored_zip zipClaimsTooMuch = two_file_archive();
   zipClaimsTooMuch.add_claiming("big.bin", "x", (uint32_t) ::apex::application::MATTER_EXPANDED_SIZE_LIMIT + 1);

   const case_t casea[] =
   {
      { "a changed archive", strGood + " ", strGood, "", "signature does not match" },
      { "another key's signature", strGood, strGood, http_answer("200 OK", keyStranger.signature_hex(MATTER_ARCHIVE_NAME, strGood)), "signature does not match" },
      { "another archive name signed", strGood, strGood, http_answer("200 OK", m_key.signature_hex("app/_matter/main/pt/dark.zip", strGood)), "signature does not match" },
      { "no signature", strGood, strGood, http_answer("404 Not Found", ""), "signature could not be downloaded" },
      { "a signature that is no hexadecimal text", strGood, strGood, http_answer("200 OK", std::string(128, 'z')), "signature could not be downloaded" },
      { "an entry climbing out", archive_with("../escape.txt"), {}, "", "would leave the matter folder" },
      { "an entry climbing out from a folder", archive_with("sub/../../escape.txt"), {}, "", "would leave the matter folder" },
      { "an absolute entry", archive_with("/escape.txt"), {}, "", "would leave the matter folder" },
      { "a drive entry", archive_with("C:/escape.txt"), {}, "", "would leave the matter folder" },
      { "a UNC entry", archive_with("\\\\host\\share\\escape.txt"), {}, "", "would leave the matter folder" },
      { "an entry with a NUL", archive_with(std::string("ok.txt\0/../../escape.txt", 24)), {}, "", "would leave the matter folder" },
      { "too many entries", zipManyEntries.bytes(), {}, "", "more entries or bytes than the limits" },
      { "a size claim over the limit", zipClaimsTooMuch.bytes(), {}, "", "more entries or bytes than the limits" },
      { "no ZIP archive", "plain text", {}, "", "no ZIP archive" },
   };

   make_previous_folder();

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszWhat);

      serve(c.m_strArchive, c.m_strSigned.empty() ? c.m_strArchive : c.m_strSigned);

      if (!c.m_strSignatureAnswer.empty())
      {
         m_store.set_answer(MATTER_ARCHIVE_REQUEST + ".sig", c.m_strSignatureAnswer);
      }

      int iTraces = traces_containing(c.m_pszReason);

      EXPECT_FALSE(update());

      EXPECT_EQ(traces_containing(c.m_pszReason), iTraces + 1);
      EXPECT_EQ(matter_files(), std::vector < std::string >{ "app/_matter/main/en/dark/old.txt" }) << "the old folder stays as it was";
      EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "escape.txt"));
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_pathFolder.parent_path()), std::filesystem::directory_iterator()), 1) << "no incoming folder left";

   }

}


TEST_F(ApplicationMatterDownload, AFailedSwapOrExpansionPutsTheOldFolderBackAndLeavesNothingBeside)
{

   auto zipClash = two_file_archive();
   // A file and a folder of one name: the expansion fails half way.
   zipClash.add("a.txt/c.txt", "gamma");

   struct case_t { const char * m_pszWhat; std::string m_strArchive; const char * m_pszFailingMoveFrom; const char * m_pszReason; };

   const case_t casea[] =
   {
      { "the new folder cannot be moved into place", two_file_archive().bytes(), "dark.incoming-", "could not be moved into place" },
      { "the old folder cannot be moved aside", two_file_archive().bytes(), "dark", "could not be moved into place" },
      { "the expansion fails", zipClash.bytes(), "", "could not be expanded" },
   };

   make_previous_folder();

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszWhat);

      serve(c.m_strArchive);

      m_pmatterapplication->m_strFailingMoveFrom = c.m_pszFailingMoveFrom;

      int iTraces = traces_containing(c.m_pszReason);

      EXPECT_FALSE(update());

      EXPECT_EQ(traces_containing(c.m_pszReason), iTraces + 1);
      EXPECT_EQ(matter_files(), std::vector < std::string >{ "app/_matter/main/en/dark/old.txt" }) << "the old folder is back, whole";
      EXPECT_EQ(file_text(m_pathFolder / "old.txt"), "old");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_pathFolder.parent_path()), std::filesystem::directory_iterator()), 1) << "no incoming or previous folder left";

   }

}


TEST_F(ApplicationMatterDownload, PartsThatAreNoPlainFolderNamesAreRefusedBeforeAnyRequest)
{

   // The configuration folder beside the matter folder, which a climbing name would reach.
   std::filesystem::create_directories(m_folder.m_path / "config");
   std::ofstream(m_folder.m_path / "config" / "key.txt") << "secret";

   auto config_names = [this]
   {
      std::vector < std::string > stra;
      for (auto & entry : std::filesystem::directory_iterator(m_folder.m_path / "config"))
      {
         stra.push_back(entry.path().filename().string());
      }
      std::sort(stra.begin(), stra.end());
      return stra;
   };

   auto straConfig = config_names();

   struct case_t { const char * m_pszRoot; const char * m_pszRelative; const char * m_pszLocale; const char * m_pszStyle; };

   const case_t casea[] =
   {
      { "app", "main", "../../../../config", "dark" },
      { "app", "main", "../../../..", "config" },
      { "app", "main", "en", "" },
      { "app", "main", "", "dark" },
      { "", "main", "en", "dark" },
      { "app", "main/../..", "en", "dark" },
      { "app", "main", ".", "dark" },
      { "app", "main", "en", ".." },
      { "app", "/main", "en", "dark" },
      { "app", "main", "C:\\config", "dark" },
      { "app", "main", "en", "dark\\..\\.." },
      { "app", "main", "en:x", "dark" },
      { "app", "main//sub", "en", "dark" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(std::string(c.m_pszRoot) + "|" + c.m_pszRelative + "|" + c.m_pszLocale + "|" + c.m_pszStyle);

      int iTraces = traces_containing("must be plain folder names");

      EXPECT_FALSE(m_pmatterapplication->update_appmatter(c.m_pszRoot, c.m_pszRelative, c.m_pszLocale, c.m_pszStyle));

      EXPECT_EQ(traces_containing("must be plain folder names"), iTraces + 1);

   }

   EXPECT_TRUE(m_store.requests().empty()) << "nothing asked";
   EXPECT_EQ(file_text(m_folder.m_path / "config" / "key.txt"), "secret");
   EXPECT_EQ(config_names(), straConfig);

   serve(two_file_archive().bytes());
   EXPECT_TRUE(update());

   // Names of several plain parts still pass.
   const char * pszNestedName = "app/_matter/main/sub/en/dark.zip";
   const std::string strNestedRequest = "/api/qvzignition/download?authnone&configuration=stage&stage=app%2F_matter%2Fmain%2Fsub%2Fen%2Fdark.zip";
   auto strArchive = two_file_archive().bytes();
   m_store.set_answer(strNestedRequest, http_answer("200 OK", strArchive));
   m_store.set_answer(strNestedRequest + ".sig", http_answer("200 OK", m_key.signature_hex(pszNestedName, strArchive) + "\n"));
   EXPECT_TRUE(m_pmatterapplication->update_appmatter("app", "main/sub", "en", "dark"));
   EXPECT_EQ(file_text(m_folder.m_path / "matter" / "app" / "_matter" / "main" / "sub" / "en" / "dark" / "a.txt"), "alpha");

}


TEST_F(ApplicationMatterDownload, NoKeyABadKeyOrAPlainAddressRefusesBeforeAnyRequest)
{

   ::loopback_test::loopback_http_server serverPlain;
   serverPlain.m_mapRawAnswer["/"] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
   serverPlain.start();

   serve(two_file_archive().bytes());

   struct case_t { std::string m_strKey; std::string m_strEndpoint; const char * m_pszReason; };

   const case_t casea[] =
   {
      { "", m_server.url("localhost", ""), "no public key is configured" },
      { "zz", m_server.url("localhost", ""), "is not a public key of 64 hexadecimal digits" },
      { m_key.public_hex() + "00", m_server.url("localhost", ""), "is not a public key of 64 hexadecimal digits" },
      { m_key.public_hex(), serverPlain.base_url(), "is not an HTTPS address" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_strKey + " at " + c.m_strEndpoint);

      m_psystem->write_text_setting("matter_update_public_key", c.m_strKey.c_str());
      m_psystem->write_text_setting("installer_stage_endpoint", c.m_strEndpoint.c_str());

      int iTraces = traces_containing(c.m_pszReason);

      EXPECT_FALSE(update());

      EXPECT_EQ(traces_containing(c.m_pszReason), iTraces + 1);

   }

   EXPECT_TRUE(m_store.requests().empty());
   EXPECT_EQ(serverPlain.request_count(), 0);
   EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "matter" / "app")) << "nothing written";

}


TEST_F(ApplicationMatterDownload, AFailingServiceIsAskedABoundedNumberOfTimes)
{

   std::atomic < int > iFailuresLeft = 0;

   auto strArchive = two_file_archive().bytes();

   serve(strArchive);

   m_server.m_functionAnswer = [&](const std::string & strRequest)
   {
      if (iFailuresLeft > 0)
      {
         iFailuresLeft--;
         return http_answer("503 Service Unavailable", "");
      }
      return m_store.answer(strRequest);
   };

   // Two failures, then the archive and its signature.
   iFailuresLeft = 2;
   EXPECT_TRUE(update());
   EXPECT_EQ(m_pmatterapplication->m_iaPause, (std::vector < int >{ 200, 200 }));
   EXPECT_EQ(file_text(m_pathFolder / "a.txt"), "alpha");

   // Never answering: the attempts stop at the bound, 200 ms apart.
   std::filesystem::remove_all(m_folder.m_path / "matter" / "app");
   m_pmatterapplication->m_iaPause.clear();
   int iRequests = m_server.m_iRequests;
   iFailuresLeft = 1'000;
   EXPECT_FALSE(update());
   EXPECT_EQ(m_server.m_iRequests - iRequests, ::apex::application::MATTER_FETCH_ATTEMPTS);
   EXPECT_EQ(m_pmatterapplication->m_iaPause, std::vector < int >(::apex::application::MATTER_FETCH_ATTEMPTS - 1, 200));
   EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "matter" / "app"));

   // The task asked to finish: no attempt after the pause.
   m_pmatterapplication->m_iaPause.clear();
   m_pmatterapplication->m_bTaskStops = true;
   iRequests = m_server.m_iRequests;
   EXPECT_FALSE(update());
   EXPECT_EQ(m_server.m_iRequests - iRequests, 1);
   EXPECT_EQ(m_pmatterapplication->m_iaPause.size(), 1u);

   m_server.m_functionAnswer = [this](const std::string & strRequest) { return m_store.answer(strRequest); };

}


TEST_F(ApplicationMatterDownload, AnAnswerPastTheSizeLimitIsNotAskedForAgain)
{

   serve(two_file_archive().bytes());

   m_phttp->m_iLoweredLimit = 64;

   int iTraces = traces_containing("the archive could not be downloaded");

   EXPECT_FALSE(update());

   EXPECT_EQ(m_server.m_iRequests, 1) << "one transfer, stopped at the limit";
   EXPECT_TRUE(m_pmatterapplication->m_iaPause.empty());
   EXPECT_EQ(traces_containing("the archive could not be downloaded"), iTraces + 1);
   EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "matter" / "app"));

}


TEST(ApplicationMatterEntryName, OnlyNamesInsideTheFolderAreSafe)
{

   struct case_t { std::string m_strName; bool m_bSafe; };

   const case_t casea[] =
   {
      { "a.txt", true },
      { "sub/b.txt", true },
      { "sub\\b.txt", true },
      { "a..b/c..", true },
      { "./a.txt", true },
      { "", false },
      { "..", false },
      { "../a", false },
      { "a/..", false },
      { "a\\..\\..\\b", false },
      { "/a", false },
      { "\\a", false },
      { "\\\\host\\share\\a", false },
      { "C:a", false },
      { "c:/a", false },
      { "a:stream", false },
      { std::string("a\0b", 3), false },
   };

   for (auto & c : casea)
   {
      EXPECT_EQ(::apex::application::matter_entry_name_is_safe(::string(c.m_strName.data(), (long long) c.m_strName.size())), c.m_bSafe) << c.m_strName;
   }

}
