#if defined(_WIN32)

#include "../../veru/file/temporary_folder.h"
#include "../../veru/nano/archive/tar_builder.h"
#include "../../veru/platform/loopback_http_server.h"
#include "../../veru/platform/system_test_support.h"

#include "veru/compress/compress.h"
#include "veru/crypto/crypto.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/memory_file.h"
#include "veru/http/context.h"
#include "veru/integration/context.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


void compress_zlib_factory(::factory::factory * pfactory);
void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   ::factory_registration g_registrationDownloadZlib{ "compress_zlib", &compress_zlib_factory, nullptr };


   const bool g_bDownloadZlibLinked = []
   {

      ::link_factory_registration(&g_registrationDownloadZlib);

      return true;

   }();


   // The base context with its trace lines kept.
   class traced_download_context :
      public ::integration::context
   {
   public:


      std::vector < std::string > m_straTrace;


   protected:


      void integration_trace(const ::scoped_string & scopedstr) override
      {

         m_straTrace.push_back(::string(scopedstr).c_str());

      }


   };


   class download_fixture :
      public ::testing::Test
   {
   public:


      ::temporary_folder m_folder{ "vestrel_download_" };
      ::pointer < ::platform::system > m_psystem;
      ::pointer < ::http::context > m_phttp = ::pointer < ::http::context >::adopt(new ::http::context());
      ::pointer < traced_download_context > m_pcontext = ::pointer < traced_download_context >::adopt(new traced_download_context());
      ::loopback_test::loopback_http_server m_server;
      std::filesystem::path m_pathPrevious = std::filesystem::current_path();


      void SetUp() override
      {

         m_psystem = ::system_test::new_system_with_file_services();

         ::crypto_openssl_factory(m_psystem->m_pfactoryProcess);

         std::filesystem::create_directories(m_folder.m_path / "work" / "source");

         std::filesystem::current_path(m_folder.m_path / "work" / "source");

         m_pcontext->m_phttp = m_phttp;

      }


      void TearDown() override
      {

         std::filesystem::current_path(m_pathPrevious);

      }


      std::string gzipped(const std::string & str)
      {

         auto pcompress = m_psystem->new_zlib_compress();

         ::memory_file fileSource(str.data(), (memsize) str.size());

         ::memory_file fileTarget;

         pcompress->transfer(&fileTarget, &fileSource, {});

         return std::string((const char *) fileTarget.data_begin(), (size_t) fileTarget.get_size());

      }


      std::string sha256(const std::string & str)
      {

         ::pointer < ::crypto::crypto > pcrypto;

         ::factory::__øconstruct(m_pcontext, m_psystem->m_pfactoryProcess, pcrypto);

         auto phasher = pcrypto->create_hasher(::crypto::e_hash_sha256);

         phasher->update(::block(str.data(), (memsize) str.size()));

         return ::crypto::upper_hex(phasher->finish()).c_str();

      }


      // The archive served at "/pkg-1.0.tar.gz"; the context set to fetch it.
      std::string serve(const std::string & strTar, const std::string & strUserInfo = {})
      {

         auto strArchive = gzipped(strTar);

         m_server.m_mapAnswer["/pkg-1.0.tar.gz"] = { 200, "", strArchive };

         m_server.start();

         auto strUrl = m_server.base_url();

         strUrl.insert(7, strUserInfo);

         m_pcontext->m_pathSourceUrl = ::file::path((strUrl + "/pkg-1.0.tar.gz").c_str());

         return strArchive;

      }


      std::string text(const std::filesystem::path & path) const
      {

         std::ifstream stream(m_folder.m_path / "work" / "source" / path, std::ios::binary);

         return std::string(std::istreambuf_iterator < char >(stream), {});

      }


      // Every file below the test folder other than the folders made by SetUp.
      size_t written_count() const
      {

         size_t iCount = 0;

         for (auto & entry : std::filesystem::recursive_directory_iterator(m_folder.m_path))
         {

            iCount += entry.is_regular_file() ? 1 : 0;

         }

         return iCount;

      }


      std::string refusal()
      {

         try
         {

            m_pcontext->download_and_uncompress();

         }
         catch (const ::exception & exception)
         {

            return exception.m_strMessage.c_str();

         }

         return "(nothing thrown)";

      }


   };


   std::string good_tar()
   {

      return tar_builder()
         .add("pkg-1.0/", '5')
         .file("pkg-1.0/configure", "#!/bin/sh\necho configured\n")
         .file("pkg-1.0/src/main.c", std::string(3000, 'm'))
         .finished();

   }


} // namespace


TEST_F(download_fixture, PinnedPlainDownloadIsUnpackedIntoTheCurrentFolder)
{

   auto strArchive = serve(good_tar());

   // Either case of the hexadecimal digits is the same digest.
   auto strDigest = sha256(strArchive);

   for (auto & ch : strDigest)
   {

      ch = (char) std::tolower((unsigned char) ch);

   }

   m_pcontext->m_strSourceSha256 = strDigest.c_str();

   m_pcontext->download_and_uncompress();

   EXPECT_EQ(text("pkg-1.0/configure"), "#!/bin/sh\necho configured\n");
   EXPECT_EQ(text("pkg-1.0/src/main.c"), std::string(3000, 'm'));
   EXPECT_EQ(m_server.request_count(), 1);

   auto & straTrace = m_pcontext->m_straTrace;

   ASSERT_GE(straTrace.size(), 8u);
   EXPECT_EQ(straTrace.front(), "Downloading \"" + m_server.base_url() + "/pkg-1.0.tar.gz\"...");
   EXPECT_EQ(straTrace[1], "\rDownloading 100.00% " + std::to_string(strArchive.size()) + " of " + std::to_string(strArchive.size()) + "...\n");
   EXPECT_EQ(straTrace[2], "Downloading complete");
   EXPECT_EQ(straTrace[3], "Uncompressing...");
   EXPECT_EQ(straTrace[straTrace.size() - 2], "\r2 files extracted \n");
   EXPECT_EQ(straTrace.back(), "Untarring complete");

}


TEST_F(download_fixture, PlainDownloadWithoutADigestIsRefusedBeforeAnyRequest)
{

   serve(good_tar(), "user:secret@");

   auto strMessage = refusal();

   EXPECT_NE(strMessage.find("is neither https nor pinned by a SHA-256 digest"), std::string::npos) << strMessage;
   EXPECT_EQ(strMessage.find("secret"), std::string::npos) << strMessage;
   EXPECT_EQ(m_server.request_count(), 0);
   EXPECT_EQ(written_count(), 0u);

}


TEST_F(download_fixture, ArchiveOfAnotherDigestIsNotUnpacked)
{

   serve(good_tar());

   m_pcontext->m_strSourceSha256 = sha256("another archive").c_str();

   auto strMessage = refusal();

   EXPECT_NE(strMessage.find("is not the pinned"), std::string::npos) << strMessage;
   EXPECT_EQ(m_server.request_count(), 1);
   EXPECT_EQ(written_count(), 0u);

}


TEST_F(download_fixture, AnEntryLeavingTheFolderRefusesTheWholeArchive)
{

   auto strTar = tar_builder()
      .file("pkg-1.0/configure", "ok\n")
      .add("pkg-1.0/escape", '2', {}, "..\\..\\..\\evil.txt")
      .finished();

   m_pcontext->m_strSourceSha256 = sha256(serve(strTar)).c_str();

   auto strMessage = refusal();

   EXPECT_NE(strMessage.find("link pointing outside the folder"), std::string::npos) << strMessage;
   EXPECT_EQ(written_count(), 0u);

}


TEST_F(download_fixture, AMissingArchiveIsAnErrorAndAConfiguredFolderIsLeftAlone)
{

   m_server.start();

   m_pcontext->m_pathSourceUrl = ::file::path((m_server.base_url() + "/gone.tar.gz").c_str());

   m_pcontext->m_strSourceSha256 = sha256("x").c_str();

   EXPECT_NE(refusal().find("answered 404"), std::string::npos);

   std::ofstream(m_folder.m_path / "work" / "source" / "Configure") << "x";

   m_pcontext->download_and_uncompress();

   EXPECT_EQ(m_server.request_count(), 1);

}

#endif
