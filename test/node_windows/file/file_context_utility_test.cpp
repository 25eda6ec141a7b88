#include "../../veru/file/temporary_folder.h"
#include "../../veru/platform/loopback_http_server.h"
#include "../../folder_zip/zip_test_support.h"

#include "node_windows/file/directory_context.h"
#include "node_windows/file/file_context.h"
#include "traced_file_context.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/folder.h"
#include "veru/file/memory_file.h"
#include "veru/file/open_flags.h"
#include "veru/file/thread_archive.h"
#include "veru/http/context.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/path_array.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/tracer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


void folder_zip_factory(::factory::factory * pfactory);
void crypto_openssl_factory(::factory::factory * pfactory);
void veru_windows_common_factory(::factory::factory * pfactory);


namespace
{


   // Every folder the services name lies in the test's own folder.
   class test_directory_system :
      public ::directory_system
   {
   public:


      ::file::path m_pathRoaming;


      ::file::path roaming_base() override { return m_pathRoaming; }


   };


   class test_directory_context :
      public ::veru_windows::directory_context
   {
   public:


      ::file::path m_pathTrash;
      ::file::path m_pathCache;


      ::file::path trash_folder(const ::file::path &) override { return m_pathTrash; }
      ::file::path cache_folder() override { return m_pathCache; }


   };


   class utility_file_context :
      public ::node_windows_test::traced_file_context
   {
   public:


      utility_file_context()
      {

         ::crypto_openssl_factory(m_pfactory);

         ::veru_windows_common_factory(m_pfactory);

      }


   };


   class utility_fixture :
      public ::testing::Test
   {
   public:


      ::temporary_folder m_folder{ "vestrel_utility_" };
      ::pointer < test_directory_system > m_pdirectorysystem = ::pointer < test_directory_system >::adopt(new test_directory_system());
      ::pointer < test_directory_context > m_pdirectorycontext = ::pointer < test_directory_context >::adopt(new test_directory_context());
      ::pointer < utility_file_context > m_pcontext = ::pointer < utility_file_context >::adopt(new utility_file_context());


      void SetUp() override
      {

         m_pdirectorysystem->m_pathRoaming = m_folder.path("roaming");

         m_pdirectorycontext->m_pdirectorysystem = m_pdirectorysystem;

         m_pdirectorycontext->m_pathTrash = m_folder.path("trash");

         m_pdirectorycontext->m_pathCache = m_folder.path("cache");

         m_pcontext->m_pdirectorysystem = m_pdirectorysystem;

         m_pcontext->m_pdirectorycontext = m_pdirectorycontext;

         m_pcontext->m_pathUploadFolder = m_folder.path("upload");

         m_pcontext->m_pathUploadCollisionLog = m_folder.path("log/toomuchuploads.txt");

      }


      std::string read(const std::filesystem::path & path) const
      {

         std::ifstream stream(m_folder.m_path / path, std::ios::binary);

         std::stringstream ss;

         ss << stream.rdbuf();

         return ss.str();

      }


      bool exists(const std::filesystem::path & path) const
      {

         return std::filesystem::exists(m_folder.m_path / path);

      }


      void write(const std::filesystem::path & path, const std::string & str) const
      {

         std::filesystem::create_directories((m_folder.m_path / path).parent_path());

         std::ofstream stream(m_folder.m_path / path, std::ios::binary | std::ios::trunc);

         stream << str;

      }


      ::file::path path(const std::filesystem::path & path) const
      {

         return ::file::path((const char *) (m_folder.m_path / path).u8string().c_str());

      }


   };


} // namespace


TEST_F(utility_fixture, TrashKeepsSameNamesOfOneListAndOfLaterCalls)
{

   write("a/x.txt", "a");

   write("b/x.txt", "b");

   write("c/x.txt", "c");

   m_pcontext->trash(::file::path_array());

   EXPECT_FALSE(exists("trash")) << "an empty list makes no folder";

   ::file::path_array patha;

   patha.add(path("a/x.txt"));

   patha.add(path("b/x.txt"));

   m_pcontext->trash(patha);

   m_pcontext->trash(path("c/x.txt"));

   EXPECT_EQ(read("trash/x.txt"), "a");

   EXPECT_EQ(read("trash/x-1.txt"), "b");

   EXPECT_EQ(read("trash/x-2.txt"), "c");

   EXPECT_FALSE(exists("a/x.txt") || exists("b/x.txt") || exists("c/x.txt"));

}


TEST_F(utility_fixture, ReplaceInNamesRenamesButNeverOntoATakenName)
{

   write("f/old-1.txt", "1");

   write("f/old-2.txt", "2");

   write("f/new-2.txt", "keep");

   m_pcontext->replace_in_names(path("f"), "new", "old");

   EXPECT_EQ(read("f/new-1.txt"), "1");

   EXPECT_FALSE(exists("f/old-1.txt"));

   EXPECT_EQ(read("f/old-2.txt"), "2") << "a taken name leaves the entry as it is";

   EXPECT_EQ(read("f/new-2.txt"), "keep");

}


TEST_F(utility_fixture, MoveIfFreeRefusesATakenTargetAndRenameStaysInItsFolder)
{

   write("s.txt", "s");

   write("t.txt", "t");

   EXPECT_FALSE(m_pcontext->move_if_free(path("t.txt"), path("s.txt")));

   EXPECT_EQ(read("t.txt"), "t");

   EXPECT_TRUE(m_pcontext->move_if_free(path("u.txt"), path("s.txt")));

   EXPECT_EQ(read("u.txt"), "s");

   // Another folder is refused even where it exists; within the folder the name changes.
   std::filesystem::create_directories(m_folder.m_path / "sub");

   EXPECT_THROW(m_pcontext->rename(path("sub/v.txt"), path("u.txt")), ::exception);

   EXPECT_FALSE(exists("sub/v.txt"));

   m_pcontext->rename(path("v.txt"), path("u.txt"));

   EXPECT_EQ(read("v.txt"), "s");

   write("w.txt", "w");

   EXPECT_THROW(m_pcontext->rename_or_discard(path("sub/w.txt"), path("w.txt")), ::exception);

   EXPECT_FALSE(exists("w.txt")) << "a failed rename discards the source";

}


TEST_F(utility_fixture, TwoUploadsOfOneNameInOneSecondTakeTwoCounterFolders)
{

   for (int iTry = 0; iTry < 10; iTry++)
   {

      std::filesystem::remove_all(m_folder.m_path / "upload");

      std::filesystem::remove_all(m_folder.m_path / "log");

      auto pfileFirst = m_pcontext->create_upload_file("n");

      auto pfileSecond = m_pcontext->create_upload_file("n");

      ASSERT_TRUE(pfileFirst.is_set() && pfileSecond.is_set());

      std::vector < std::filesystem::path > patha;

      for (auto & entry : std::filesystem::recursive_directory_iterator(m_folder.m_path / "upload"))
      {

         if (entry.is_regular_file())
         {

            patha.push_back(entry.path());

         }

      }

      ASSERT_EQ(patha.size(), 2u);

      if (patha[0].parent_path().parent_path() != patha[1].parent_path().parent_path())
      {

         continue;

      }

      std::vector < std::string > straCounter{ patha[0].parent_path().filename().string(), patha[1].parent_path().filename().string() };

      std::sort(straCounter.begin(), straCounter.end());

      EXPECT_EQ(straCounter, (std::vector < std::string >{ "00000000", "00000001" }));

      EXPECT_EQ(patha[0].filename().string(), "n");

      auto strLog = read("log/toomuchuploads.txt");

      EXPECT_NE(strLog.find("00000000"), std::string::npos) << strLog;

      EXPECT_EQ(strLog.find("00000000"), strLog.rfind("00000000")) << "one collision text: " << strLog;

      EXPECT_EQ(strLog.find('\n'), std::string::npos);

      return;

   }

   FAIL() << "no two uploads fell in one second";

}


TEST_F(utility_fixture, TheAccountIniTakesACidOfLettersAndDigitsOnly)
{

   EXPECT_TRUE(m_pcontext->onedrive_settings_ini().is_empty()) << "no global ini";

   struct cid_case { const char * m_pszIni; const char * m_pszEnding; };

   const cid_case casea[] =
   {
      { "cid = ABC123\n", "OneDrive/Settings/Personal/ABC123.ini" },
      { "cid = ..\\..\\evil\n", nullptr },
      { "cid = a/b\n", nullptr },
   };

   for (auto & c : casea)
   {

      write("roaming/OneDrive/settings/Personal/global.ini", c.m_pszIni);

      auto path = m_pcontext->onedrive_settings_ini();

      if (!c.m_pszEnding)
      {

         EXPECT_TRUE(path.is_empty()) << c.m_pszIni << " gave " << path.c_str();

         continue;

      }

      std::string str(path.c_str());

      ASSERT_GE(str.size(), std::strlen(c.m_pszEnding)) << str;

      EXPECT_EQ(str.substr(str.size() - std::strlen(c.m_pszEnding)), c.m_pszEnding);

   }

}


TEST_F(utility_fixture, HashesOfFilesAreTheStandardDigestsInUpperCase)
{

   write("empty.bin", "");

   write("abc.txt", "abc");

   EXPECT_STREQ(m_pcontext->md5_hex(::payload(::string(path("empty.bin")))).c_str(), "D41D8CD98F00B204E9800998ECF8427E");

   EXPECT_STREQ(m_pcontext->hash_hex(::payload(::string(path("abc.txt"))), 3).c_str(), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");

}


TEST_F(utility_fixture, UnzipToFolderRefusesAMemberThatLeavesTheFolder)
{

   write("good.zip", zip_bytes_of({ { "a/b.txt", "b" } }));

   m_pcontext->unzip_to_folder(path("out"), path("good.zip"));

   EXPECT_EQ(read("out/a/b.txt"), "b");

   write("slip.zip", zip_bytes_of({ { "ok.txt", "ok" }, { "../evil.txt", "evil" } }));

   EXPECT_THROW(m_pcontext->unzip_to_folder(path("slip"), path("slip.zip")), ::exception);

   EXPECT_FALSE(exists("evil.txt"));

   EXPECT_FALSE(exists("slip/ok.txt")) << "nothing is written once a member is refused";

}


TEST_F(utility_fixture, TheProgramIsKeptOnlyWithItsPinnedHash)
{

   write("pack.zip", zip_bytes_of({ { "readme.txt", "r" }, { "setup.EXE", "MZ program" } }));

   write("none.zip", zip_bytes_of({ { "readme.txt", "r" } }));

   // The host's sha256sum of "MZ program".
   const char * pszPinned = "8B06C5FC916E99E35B74AFA2BF2FDCD079CC33D0F7E8E84859C69C529E4748D1";

   EXPECT_TRUE(m_pcontext->unzip_executable(path("pack.zip"), "00").is_empty());

   EXPECT_FALSE(exists("pack/setup.EXE")) << "a program of another hash is not written";

   auto pathProgram = m_pcontext->unzip_executable(path("pack.zip"), pszPinned);

   EXPECT_EQ(std::filesystem::path((const char *) pathProgram.c_str()), m_folder.m_path / "pack" / "setup.EXE");

   EXPECT_EQ(read("pack/setup.EXE"), "MZ program");

   EXPECT_TRUE(m_pcontext->unzip_executable(path("none.zip"), pszPinned).is_empty());

}


TEST_F(utility_fixture, OnlyTheBase64FormOfADataUrlOpens)
{

   struct data_case { const char * m_pszUrl; const char * m_pszBytes; };

   const data_case casea[] =
   {
      { "data:text/plain;base64,QQ==", "A" },
      { "data:text/plain;BASE64,QUI=", "AB" },
      { "data:text/plain;charset=utf-8;base64,QQ==", nullptr },
      { "data:;base64,QQ==", nullptr },
      { "data:text/plain;base64,Q Q==", nullptr },
      { "data:text/plain,A", nullptr },
   };

   for (auto & c : casea)
   {

      m_pcontext->m_tracer.m_linea.clear();

      auto pfile = m_pcontext->open_file(::payload(::string(c.m_pszUrl)), ::file::e_open_read | ::file::e_open_no_exception);

      auto strTrace = m_pcontext->m_tracer.m_linea.empty() ? std::string() : m_pcontext->m_tracer.m_linea.back().m_strText;

      if (!c.m_pszBytes)
      {

         EXPECT_TRUE(!pfile || !pfile->is_opened()) << c.m_pszUrl;

         EXPECT_NE(strTrace.find("::file::file_context::data_get_file Failed"), std::string::npos) << c.m_pszUrl;

         continue;

      }

      ASSERT_TRUE(pfile.is_set()) << c.m_pszUrl;

      EXPECT_EQ(::node_windows_test::file_text(pfile), c.m_pszBytes) << c.m_pszUrl;

      EXPECT_NE(strTrace.find("::file::file_context::data_get_file Succeeded"), std::string::npos) << c.m_pszUrl;

   }

}


TEST_F(utility_fixture, CacheNamesAreEscapedSoNoTwoAddressesShareOne)
{

   auto relative = [this](const char * pszUrl)
   {

      std::string str(m_pcontext->web_cache_path(pszUrl).c_str());

      std::string strCache(path("cache").c_str());

      return str.substr(strCache.size() + 1);

   };

   EXPECT_EQ(relative("http://h:81/a?b=1"), "http_/h_81/a_b=1.cache");

   const char * pszaUrl[] = { "http://h/a?b", "http://h/a_b", "http://h/a:b", "http://h/a%5Fb", "http://h/a//b", "http://h/a/b", "http://h/a?b?c", "http://h/a?b_c" };

   std::vector < std::string > straName;

   for (auto pszUrl : pszaUrl)
   {

      auto strName = relative(pszUrl);

      for (auto & strOther : straName)
      {

         EXPECT_NE(strName, strOther) << pszUrl;

      }

      straName.push_back(strName);

   }

   auto strUp = relative("http://h/../../x");

   EXPECT_EQ(strUp.find("/../"), std::string::npos) << strUp;

   EXPECT_EQ(strUp.find("\\..\\"), std::string::npos) << strUp;

}


TEST_F(utility_fixture, OnlyAWhole2xxBodyIsReturnedAndCached)
{

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/ok"] = { 200, "", "body" };

   server.m_mapAnswer["/fresh"] = { 200, "", "fresh" };

   server.m_mapRawAnswer["/cut"] = "HTTP/1.1 200 X\r\nContent-Length: 10\r\nConnection: close\r\n\r\nabc";

   server.start();

   auto open = [&](const char * pszPath, unsigned int eopen = 0)
   {

      return m_pcontext->open_file(::payload(::string((server.base_url() + pszPath).c_str())), ::file::e_open_read | ::file::e_open_no_exception | eopen);

   };

   auto pfile = open("/ok");

   ASSERT_TRUE(pfile.is_set());

   EXPECT_EQ(::node_windows_test::file_text(pfile), "body");

   auto pathCache = m_pcontext->web_cache_path((server.base_url() + "/ok").c_str());

   EXPECT_EQ(read(std::filesystem::path((const char *) pathCache.c_str()).lexically_relative(m_folder.m_path)), "body");

   auto pfileAgain = open("/ok");

   ASSERT_TRUE(pfileAgain.is_set());

   EXPECT_EQ(::node_windows_test::file_text(pfileAgain), "body");

   EXPECT_EQ(server.request_count(), 1) << "the second answer came from the cache";

   for (auto pszPath : { "/missing", "/cut" })
   {

      auto pfileFailed = open(pszPath);

      EXPECT_TRUE(!pfileFailed || !pfileFailed->is_opened()) << pszPath;

      EXPECT_FALSE(std::filesystem::exists((const char *) m_pcontext->web_cache_path((server.base_url() + pszPath).c_str()).c_str())) << pszPath;

   }

   auto pfileFresh = open("/fresh", ::file::e_open_no_cache);

   ASSERT_TRUE(pfileFresh.is_set());

   EXPECT_EQ(::node_windows_test::file_text(pfileFresh), "fresh");

   EXPECT_FALSE(std::filesystem::exists((const char *) m_pcontext->web_cache_path((server.base_url() + "/fresh").c_str()).c_str()));

   auto iRequests = server.request_count();

   for (unsigned int eopen : { (unsigned int) ::file::e_open_write, (unsigned int) ::file::e_open_create, 0x40000u })
   {

      auto pfileWritten = open("/ok", eopen);

      EXPECT_TRUE(!pfileWritten || !pfileWritten->is_opened()) << "web files are read-only: " << eopen;

   }

   EXPECT_EQ(server.request_count(), iRequests);

}


TEST_F(utility_fixture, ASecondRequestWaitsForTheFirstsCacheFile)
{

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/slow"] = { 200, "", "slow body" };

   server.m_bHold = true;

   server.start();

   auto strUrl = server.base_url() + "/slow";

   std::string strFirst;

   std::thread threadFirst([&]()
   {

      auto pfile = m_pcontext->open_file(::payload(::string(strUrl.c_str())), ::file::e_open_read | ::file::e_open_no_exception);

      strFirst = pfile ? ::node_windows_test::file_text(pfile) : "(none)";

   });

   for (int i = 0; i < 1000 && server.request_count() == 0; i++)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(10));

   }

   ASSERT_EQ(server.request_count(), 1);

   std::string strSecond;

   std::thread threadSecond([&]()
   {

      auto pfile = m_pcontext->open_file(::payload(::string(strUrl.c_str())), ::file::e_open_read | ::file::e_open_no_exception);

      strSecond = pfile ? ::node_windows_test::file_text(pfile) : "(none)";

   });

   // Gives the second request time to reach its wait (the count below shows it did not fetch).
   std::this_thread::sleep_for(std::chrono::milliseconds(300));

   server.m_bHold = false;

   threadFirst.join();

   threadSecond.join();

   EXPECT_EQ(strFirst, "slow body");

   EXPECT_EQ(strSecond, "slow body");

   EXPECT_EQ(server.request_count(), 1) << "the second was served by the first's cache file";

}


TEST_F(utility_fixture, ADownloadReplacesTheFileOnlyWithAWhole2xxBody)
{

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/new"] = { 200, "", "new" };

   server.start();

   write("target.txt", "a much longer old body");

   auto phttp = ::pointer < ::http::context >::adopt(new ::http::context());

   phttp->download(path("target.txt"), (server.base_url() + "/new").c_str(), ::veru::time(60, 0));

   EXPECT_EQ(read("target.txt"), "new");

   EXPECT_THROW(phttp->download(path("target.txt"), (server.base_url() + "/missing").c_str(), ::veru::time(60, 0)), ::exception);

   EXPECT_EQ(read("target.txt"), "new") << "a failed download leaves the old file";

   EXPECT_THROW(phttp->download(path("target.txt"), "https://127.0.0.1:1/x", ::veru::time(60, 0)), ::exception) << "no TLS client: https is refused";

   EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.m_path), std::filesystem::directory_iterator()), 1) << "no temporary file is left";

}


TEST_F(utility_fixture, UnderTheArchiveFlagAZipMemberPathIsRefusedAsAStatus)
{

   write("a/b.zip", zip_bytes_of({ { "c", "c" } }));

   EXPECT_EQ(m_pcontext->get_scheme_type(path("a/b.zip:c"), 0), 0u) << "without the flag the local queries decide";

   ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, true);

   EXPECT_EQ(m_pcontext->get_scheme_type(path("a/none.zip:c"), 0), 0x80000000u);

   bool bStatusThrown = false;

   try
   {

      m_pcontext->get_scheme_type(path("a/b.zip:c"), 0);

   }
   catch (::enum_status estatus)
   {

      bStatusThrown = (unsigned int) (long long) estatus == 0x80000034u;

   }

   EXPECT_TRUE(bStatusThrown);

   bStatusThrown = false;

   try
   {

      m_pcontext->open_file(::payload(::string(path("a/b.ZIP:c"))), ::file::e_open_read | ::file::e_open_no_exception);

   }
   catch (::enum_status estatus)
   {

      bStatusThrown = (unsigned int) (long long) estatus == 0x80000034u;

   }

   ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, false);

   EXPECT_TRUE(bStatusThrown) << "the open throws the bare status too";

}


TEST_F(utility_fixture, EmptyFilesLinesAndConfigurationTexts)
{

   EXPECT_FALSE(m_pcontext->is_file(::file::path("")));

   write("e.txt", "keep");

   EXPECT_TRUE(m_pcontext->is_file(path("e.txt")));

   EXPECT_FALSE(m_pcontext->create_empty_file(path("e.txt"), false));

   EXPECT_EQ(read("e.txt"), "keep");

   EXPECT_TRUE(m_pcontext->create_empty_file(path("e.txt"), true));

   EXPECT_EQ(read("e.txt"), "");

   ::string_array stra;

   stra.add("a");

   stra.add("b");

   bool bByteOrderMark = true;

   m_pcontext->put_lines_with_bom(path("lines.txt"), stra, bByteOrderMark);

   EXPECT_EQ(read("lines.txt"), "\xEF\xBB\xBF" "a\r\nb\r\n");

   m_pcontext->put_lines(::payload(::string(path("put.txt"))), stra);

   auto straBack = m_pcontext->get_lines(::payload(::string(path("put.txt"))));

   ASSERT_EQ(straBack.get_count(), 2);

   EXPECT_STREQ(straBack[1].c_str(), "b");

   m_pcontext->ensure_file_exists(path("new/ensured.txt"));

   EXPECT_TRUE(exists("new/ensured.txt"));

   m_pcontext->m_tracer.m_linea.clear();

   EXPECT_TRUE(m_pcontext->get_configuration_text("missing.txt").is_empty());

   EXPECT_FALSE(m_pcontext->module_path().is_empty());

}


TEST_F(utility_fixture, AnArchiveFolderOpensForReadingOrWritingAndNessieRaises)
{

   write("r.zip", zip_bytes_of({ { "in/c.txt", "c" } }));

   EXPECT_FALSE(m_pcontext->open_archive_folder(path("r.zip"), 0).is_set());

   auto pfolder = m_pcontext->open_archive_folder(path("r.zip"), ::file::e_open_read);

   ASSERT_TRUE(pfolder.is_set());

   EXPECT_TRUE(pfolder->locate_file("in/c.txt"));

   {

      auto pfolderWritten = m_pcontext->open_archive_folder(path("made/w.zip"), ::file::e_open_write);

      ASSERT_TRUE(pfolderWritten.is_set());

      timed_memory_file fileMember("written", 1'600'000'000);

      pfolderWritten->add_file("w.txt", &fileMember);

   }

   auto pfolderBack = m_pcontext->open_archive_folder(path("made/w.zip"), ::file::e_open_read);

   ASSERT_TRUE(pfolderBack.is_set());

   ::memory memory;

   pfolderBack->read_file(memory, "w.txt");

   EXPECT_EQ(std::string((const char *) memory.data(), (size_t) memory.size()), "written");

   try
   {

      m_pcontext->throw_nessie();

      ADD_FAILURE() << "nessie raises";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "nessie");

   }
}


TEST_F(utility_fixture, PropertiesGoWithTheRequestAndTheReplysValuesComeBack)
{

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/p"] = { 200, "X-Kind: k\r\n", "text body" };

   server.start();

   auto phttp = ::pointer < ::http::context >::adopt(new ::http::context());

   ::property_set set;

   set.get_or_add_property("out_header").as_property_set().set_property("x-test", ::payload(::string("1")));

   ::string strBody;

   phttp->get_with_properties(strBody, ::url::parsed_url(::string((server.base_url() + "/p").c_str())), set, ::veru::time(60, 0));

   EXPECT_STREQ(strBody.c_str(), "text body");

   EXPECT_EQ(set.find_property("http_status_code")->as_int64(), 200);

   EXPECT_STREQ(set.find_property("get_headers")->held_property_set().get_string("x-kind").c_str(), "k");

   auto strRequest = server.m_straRequest.at(0);

   EXPECT_NE(strRequest.find("x-test: 1\r\n"), std::string::npos) << strRequest;

   ::property_set setDownload;

   phttp->download_with_properties(path("p.txt"), ::url::parsed_url(::string((server.base_url() + "/p").c_str())), setDownload, ::veru::time(60, 0));

   EXPECT_EQ(read("p.txt"), "text body");

   EXPECT_EQ(setDownload.find_property("http_status_code")->as_int64(), 200);

}
