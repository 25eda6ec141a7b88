#include "temporary_folder.h"
#include "../platform/loopback_http_server.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/listing.h"
#include "veru/file/memory_file.h"
#include "veru/file/thread_archive.h"
#include "veru/payload/payload.h"
#include "veru/string_array/string_array.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/tracer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <chrono>
#include <thread>


namespace
{


   // The resource archive's own answers, without an archive.
   class typed_file_context :
      public ::file_context
   {
   public:


      std::vector < std::string > m_straAsked;
      std::string m_strHeld;
      int m_iReads = 0;


      unsigned int resource_type(const ::scoped_string & scopedstrPath) override
      {

         m_straAsked.emplace_back(::string(scopedstrPath).c_str());

         return ::string(scopedstrPath) == ::scoped_string(m_strHeld.c_str()) ? ::file::e_type_file : ::file::e_type_doesnt_exist;

      }


   };


   class context_fixture
   {
   public:


      ::pointer < ::directory_system > m_pdirectorysystem;
      ::pointer < typed_file_context > m_pfilecontext;
      ::pointer < ::directory_context > m_pcontext;
      // The web folders and the maker's service of these tests.
      ::loopback_test::loopback_http_server m_server;


      context_fixture() :
         m_pdirectorysystem(::pointer < ::directory_system >::adopt(new ::directory_system())),
         m_pfilecontext(::pointer < typed_file_context >::adopt(new typed_file_context())),
         m_pcontext(::pointer < ::directory_context >::adopt(new ::directory_context()))
      {

         m_pcontext->m_pdirectorysystem = m_pdirectorysystem;

         m_pcontext->m_pfilecontext = m_pfilecontext;

         m_pcontext->m_strMatterService = m_server.base_url().c_str();

         m_server.start();

      }


      ::file::path url(const char * pszPath) const
      {

         return ::file::path((m_server.base_url() + pszPath).c_str());

      }


   };


   // A listing cache under the test's own folder.
   class cache_rooted_directory_context :
      public ::directory_context
   {
   public:


      ::file::path m_pathCache;


      ::file::path cache_folder() override { return m_pathCache; }


   };


   ::file::path_array items_of(std::initializer_list < const char * > items, unsigned int eflagFirst = 0)
   {

      ::file::path_array patha;

      for (auto psz : items)
      {

         patha.add(::file::path(psz));

      }

      if (!patha.is_empty())
      {

         patha[0].m_eflag |= eflagFirst;

      }

      return patha;

   }


   ::string_array texts_of(std::initializer_list < const char * > texts)
   {

      ::string_array stra;

      for (auto psz : texts)
      {

         stra.add(psz);

      }

      return stra;

   }


} // namespace


TEST(DirectoryContext, SchemeTypesOfRootsWebAddressesAndArchives)
{

   context_fixture fixture;

   auto pcontext = fixture.m_pcontext;

   for (auto psz : { "D:", "D:/", "x://" })
   {

      EXPECT_EQ(pcontext->scheme_path_type(::file::path(psz)), (unsigned int) ::file::e_type_directory) << psz;

   }

   EXPECT_EQ(fixture.m_server.request_count(), 0) << "roots need no access";

   fixture.m_server.m_mapAnswer["/a"] = { 200, "", "" };

   EXPECT_EQ(pcontext->scheme_path_type(fixture.url("/missing")), 0u);

   EXPECT_EQ(pcontext->scheme_path_type(fixture.url("/a")), 9u);

   EXPECT_EQ(fixture.m_server.request_line(1), "GET /a HTTP/1.1");

   temporary_folder folder("context_zip_");

   folder.write("a.zip", "PK");

   EXPECT_EQ(pcontext->scheme_path_type(folder.path("a.zip")), 0u) << "the archive flag is clear";

   ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, true);

   EXPECT_EQ(pcontext->scheme_path_type(folder.path("a.zip")), (unsigned int) ::file::e_type_directory);

   EXPECT_EQ(pcontext->scheme_path_type(folder.path("missing.zip")), 0u);

   EXPECT_EQ(pcontext->scheme_path_type(::file::path("x/zip:y")), (unsigned int) ::file::e_type_file);

   EXPECT_EQ(pcontext->scheme_path_type(folder.path("plain.txt")), 0u) << "neither an archive nor a member";

   EXPECT_EQ(pcontext->link_or_archive_path_type(folder.path("missing.zip")), (unsigned int) ::file::e_type_directory) << "asked without a look";

   EXPECT_EQ(pcontext->payload_type(::payload(folder.path("missing.zip"))), (unsigned int) ::file::e_type_directory);

   auto pathNoCache = folder.path("missing.zip");

   pathNoCache.m_eoption |= ::file::e_option_nocache;

   EXPECT_NE(pcontext->payload_type(::payload(pathNoCache)), (unsigned int) ::file::e_type_directory) << "no cache asks the path's own type";

   ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, false);

}


TEST(DirectoryContext, PayloadTypes)
{

   context_fixture fixture;

   auto pcontext = fixture.m_pcontext;

   EXPECT_EQ(pcontext->payload_type(::payload(::file::path(" \t\r\n"))), 0x80000000u);

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   EXPECT_EQ(pcontext->payload_type(::payload((::particle *) pfile.m_p)), (unsigned int) ::file::e_type_file);

   EXPECT_EQ(pcontext->link_or_archive_path_type(::file::path("no_such.lnk")), 0u) << "a link that cannot be read";

   temporary_folder folder("context_payload_");

   EXPECT_EQ(pcontext->payload_type(::payload(folder.path())), (unsigned int) ::file::e_type_directory);

}


TEST(DirectoryContext, WebFolderListsTheReplyNamesThatStayInside)
{

   context_fixture fixture;

   auto pcontext = fixture.m_pcontext;

   fixture.m_server.m_mapAnswer["/folder"] = { 200, "", "a\n\nb\n../up\nsub\\..\\..\\up\n/abs\nc:d\nhttp://x/y\n" };

   fixture.m_server.m_mapAnswer["/gone"] = { 404, "", "error page\n" };

   ::file::listing listing;

   listing.m_pathFolder = fixture.url("/folder");

   EXPECT_TRUE(pcontext->list(listing));

   ASSERT_EQ(listing.get_count(), 2);

   EXPECT_STREQ(listing[0].c_str(), "a");

   EXPECT_STREQ(listing[1].c_str(), "b");

   ::file::listing listingGone;

   listingGone.m_pathFolder = fixture.url("/gone");

   pcontext->list(listingGone);

   EXPECT_EQ(listingGone.get_count(), 0) << "an error page lists nothing";

   ::file::listing listingNoRemote;

   listingNoRemote.m_pathFolder = ::file::path("https://host/folder");

   listingNoRemote.m_bNoRemote = true;

   EXPECT_FALSE(pcontext->list(listingNoRemote));

}


TEST(DirectoryContext, ArchiveAndMatterFoldersListWithoutRemote)
{

   context_fixture fixture;

   auto pcontext = fixture.m_pcontext;

   fixture.m_pdirectorysystem->m_bArchiveMatter = true;

   ::file::listing listing;

   listing.m_pathFolder = ::file::path("MATTER://fonts");

   listing.m_bNoRemote = true;

   EXPECT_TRUE(pcontext->list(listing)) << "matter folders still list";

   EXPECT_FALSE(::string::begins_ci(listing.m_pathCurrentFolder, ::string("matter://")));

   ::file::listing listingZip;

   listingZip.m_pathFolder = ::file::path("zipresource://app");

   listingZip.m_bNoRemote = true;

   EXPECT_FALSE(pcontext->list(listingZip)) << "no archive: the folder's own answer";

}


TEST(DirectoryContext, EraseRemovesTheTreeAndLibraryPathsLoseTheirColon)
{

   context_fixture fixture;

   auto pcontext = fixture.m_pcontext;

   temporary_folder folder("context_erase_");

   std::filesystem::create_directories(folder.m_path / "t" / "sub");

   std::ofstream(folder.m_path / "t" / "f.txt") << "f";

   std::ofstream(folder.m_path / "t" / "sub" / "g.txt") << "g";

   pcontext->create(folder.path("t/made/deeper"));

   EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "t" / "made" / "deeper"));

   EXPECT_TRUE(pcontext->has_subfolder(folder.path("t")));

   EXPECT_FALSE(pcontext->has_subfolder(folder.path("t/sub"))) << "a file alone";

   ::file::listing listing;

   listing.m_pathFolder = folder.path("t");

   EXPECT_TRUE(pcontext->enumerate(listing));

   EXPECT_EQ(listing.get_count(), 3) << "f.txt, sub and made";

   pcontext->erase(folder.path("t"), true);

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "t"));

   EXPECT_STREQ(pcontext->library_path("D:/x/y").c_str(), "/::payload/lib/D_/x/y");

   EXPECT_STREQ(pcontext->library_path("rel").c_str(), "/::payload/lib/rel");

}


TEST(ResourceLookup, EmptyListsFindNothingWithoutAccess)
{

   context_fixture fixture;

   auto pcontext = fixture.m_pcontext;

   fixture.m_pdirectorysystem->m_bRemoteMatter = true;

   fixture.m_pdirectorysystem->m_pathAppMatterCache = "/nonexistent/cache";

   EXPECT_TRUE(pcontext->matter_from_locator({}, texts_of({ "app/main" })).is_empty());

   EXPECT_TRUE(pcontext->matter_from_locator(items_of({ "x.png" }), {}).is_empty());

   EXPECT_EQ(fixture.m_server.request_count(), 0);

}


TEST(ResourceLookup, ArchiveModeTakesTheFirstCandidateTheArchiveHolds)
{

   context_fixture fixture;

   auto pcontext = fixture.m_pcontext;

   fixture.m_pdirectorysystem->m_bArchiveMatter = true;

   fixture.m_pfilecontext->m_strHeld = "app/_matter/main/_std/_std/sub/x.png";

   auto path = pcontext->matter_from_locator(items_of({ "sub\\x.png" }), texts_of({ "app/main" }));

   EXPECT_STREQ(path.c_str(), "zipresource://app/_matter/main/_std/_std/sub/x.png");

   ASSERT_FALSE(fixture.m_pfilecontext->m_straAsked.empty());

   EXPECT_EQ(fixture.m_pfilecontext->m_straAsked[0], "app/_matter/main/en/_std/sub/x.png") << "backslashes turned to /";

   fixture.m_pfilecontext->m_strHeld = "none";

   EXPECT_TRUE(pcontext->matter_from_locator(items_of({ "sub\\x.png" }), texts_of({ "app/main" })).is_empty());

}


TEST(ResourceLookup, RemoteModeCachesTheServiceAnswer)
{

   temporary_folder folder("lookup_remote_");

   context_fixture fixture;

   auto pcontext = fixture.m_pcontext;

   auto pdirectorysystem = fixture.m_pdirectorysystem;

   pdirectorysystem->m_bRemoteMatter = true;

   pdirectorysystem->m_pathAppMatter = folder.path("appmatter");

   pdirectorysystem->m_pathAppMatterCache = folder.path("cache");

   auto pathCache = folder.path("cache") / "app/main" / "app/main" / "x.map_question";

   std::filesystem::create_directories(std::filesystem::path(pathCache.c_str()).parent_path());

   std::ofstream(pathCache.c_str()) << "ITDOESNTEXIST.1700000000000";

   fixture.m_server.m_answerOther = { 200, "", "  /matter/a/b/\r\n" };

   std::filesystem::create_directories(folder.m_path / "appmatter" / "a");

   folder.write("appmatter/a/b.meta_information", "stale");

   auto path = pcontext->matter_from_locator(items_of({ "x" }), texts_of({ "app/main" }));

   EXPECT_STREQ(path.c_str(), "appmatter://a/b");

   EXPECT_TRUE(path.m_eflag & ::file::e_flag_folder);

   EXPECT_EQ(fixture.m_server.request_count(), 1) << "the negative record is a miss";

   EXPECT_EQ(fixture.m_server.request_line(0).rfind("GET /api/matter/query?candidate=", 0), 0u) << fixture.m_server.request_line(0);

   EXPECT_EQ(fixture.m_pfilecontext->safe_get_string(pathCache), ::string("appmatter://a/b//"));

   EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "appmatter" / "a" / "b"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "appmatter" / "a" / "b.meta_information")) << "the stale side file goes";

   auto iRequests = fixture.m_server.request_count();

   pcontext->matter_from_locator(items_of({ "x" }), texts_of({ "app/main" }));

   EXPECT_EQ(fixture.m_server.request_count(), iRequests) << "a cached folder that exists is a hit";

   pcontext->matter_from_locator(items_of({ "x" }, 0x20), texts_of({ "app/main" }));

   EXPECT_EQ(fixture.m_server.request_count(), iRequests + 1) << "nocache skips the read";

   fixture.m_server.m_answerOther = { 200, "", "/matter/../../evil/" };

   EXPECT_TRUE(pcontext->matter_from_locator(items_of({ "x" }, 0x20), texts_of({ "app/main" })).is_empty()) << "a reply leaving the root is refused";

   EXPECT_TRUE(::string::begins_ci(fixture.m_pfilecontext->safe_get_string(pathCache), ::string("itdoesntexist.")));

}


TEST(ResourceLookup, LocalModeListsTheFoundFolder)
{

   temporary_folder folder("lookup_local_list_");

   std::filesystem::create_directories(folder.m_path / "appmatter/app/_matter/main/_std/_std/fonts");

   folder.write("appmatter/app/_matter/main/_std/_std/fonts/a.ttf", "a");

   context_fixture fixture;

   fixture.m_pdirectorysystem->m_pathAppMatter = folder.path("appmatter");

   ::file::listing listing;

   listing.set_listing(::file::path("matter://fonts"), 0, ::file::e_listing_kind_all);

   EXPECT_TRUE(fixture.m_pcontext->list_matter(::file::path("matter://fonts"), listing));

   ASSERT_EQ(listing.get_count(), 1);

   EXPECT_STREQ(listing[0].name().c_str(), "a.ttf");

}


TEST(ResourceLookup, TwoThreadsListingOneRemoteFolderFetchItOnceAndBothSeeIt)
{

   temporary_folder folder("lookup_remote_list_");

   context_fixture fixture;

   auto pcontext = ::pointer < cache_rooted_directory_context >::adopt(new cache_rooted_directory_context());

   pcontext->m_pathCache = folder.path("cache");

   pcontext->m_pdirectorysystem = fixture.m_pdirectorysystem;

   pcontext->m_pfilecontext = fixture.m_pfilecontext;

   pcontext->m_strMatterService = fixture.m_server.base_url().c_str();

   fixture.m_pdirectorysystem->m_bRemoteMatter = true;

   fixture.m_pdirectorysystem->m_pathAppMatter = folder.path("appmatter");

   fixture.m_pdirectorysystem->m_pathAppMatterCache = folder.path("answers");

   // The folder's answer is cached already: the service is asked for the listing only.
   std::filesystem::create_directories(folder.m_path / "appmatter" / "fonts");

   std::filesystem::create_directories(folder.m_path / "answers" / "app/main" / "app/main");

   folder.write("answers/app/main/app/main/fonts.map_question", "appmatter://fonts/");

   fixture.m_server.m_answerOther = { 200, "", "a.ttf\n\n../up\nsub/\n" };

   std::vector < std::string > straCounts(2);

   auto list_fonts = [&](int iThread)
   {

      ::file::listing listing;

      listing.set_listing(::file::path("matter://fonts"), 0, ::file::e_listing_kind_all);

      pcontext->list_matter(::file::path("matter://fonts"), listing);

      straCounts[(size_t) iThread] = std::to_string(listing.get_count());

   };

   // The first listing's answer is held, so the second asks while the first is fetching.
   fixture.m_server.m_bHold = true;

   std::thread threadFirst(list_fonts, 0);

   while (fixture.m_server.request_count() < 1)
   {

      std::this_thread::yield();

   }

   std::thread threadSecond(list_fonts, 1);

   std::this_thread::sleep_for(std::chrono::milliseconds(200));

   fixture.m_server.m_bHold = false;

   threadFirst.join();

   threadSecond.join();

   EXPECT_EQ(straCounts[0], "2");

   EXPECT_EQ(straCounts[1], "2") << "the second listing reads the whole cache file";

   int iListings = 0;

   for (int i = 0; i < fixture.m_server.request_count(); i++)
   {

      iListings += fixture.m_server.request_line(i).find("/api/matter/list_dir") != std::string::npos;

   }

   EXPECT_EQ(iListings, 1) << "one fetch of the folder's listing";

   // From the cache: a name ending in "/" is a folder, names leaving the folder are dropped,
   // and a listing asking for neither kind gets both.
   ::file::listing listingNone;

   listingNone.m_pathFolder = ::file::path("matter://fonts");

   pcontext->list_matter(::file::path("matter://fonts"), listingNone);

   ASSERT_EQ(listingNone.get_count(), 2);

   EXPECT_TRUE(listingNone[0].m_eflag & ::file::e_flag_file) << listingNone[0].c_str();

   EXPECT_TRUE(listingNone[1].m_eflag & ::file::e_flag_folder) << listingNone[1].c_str();

   EXPECT_STREQ(listingNone[1].name().c_str(), "sub");

   ::file::listing listingFiles;

   listingFiles.set_listing(::file::path("matter://fonts"), 0, ::file::e_listing_kind_files);

   pcontext->list_matter(::file::path("matter://fonts"), listingFiles);

   ASSERT_EQ(listingFiles.get_count(), 1) << "files only";

   EXPECT_STREQ(listingFiles[0].name().c_str(), "a.ttf");

}


TEST(ResourceLookup, CachePathsOfApplicationIdsAndMatterLocalPaths)
{

   context_fixture fixture;

   auto pcontext = fixture.m_pcontext;

   fixture.m_pdirectorysystem->m_pathAppMatterCache = "/c";

   EXPECT_STREQ(pcontext->appmatter_cache_path("app_core_x", "i").c_str(), pcontext->appmatter_cache_path("app-core-x", "i").c_str());

   EXPECT_STREQ(pcontext->appmatter_cache_path("app-core-x", "i").c_str(), "/c/app-core/_matter/x/_std/_std/i");

   EXPECT_STREQ(pcontext->appmatter_cache_path("app_common_y", "i").c_str(), "/c/app-common/_matter/y/_std/_std/i");

   EXPECT_STREQ(pcontext->appmatter_cache_path("maker/tool", "i").c_str(), "/c/maker/_matter/tool/_std/_std/i");

   EXPECT_TRUE(pcontext->appmatter_cache_path("other", "i").is_empty());

   EXPECT_TRUE(pcontext->appmatter_cache_path("/lead", "i").is_empty()) << "a leading slash is no separator";

   EXPECT_STREQ(pcontext->matter_local_path(::file::path("MATTER://x")).c_str(), "MATTER://x");

   EXPECT_STREQ(pcontext->appmatter_path("i.png", "app", "main").c_str(), "appmatter://app/_matter/main/_std/_std/i.png");

   pcontext->m_straMatterLocator.add("vestrel/led");

   ::string_array straLocator;

   pcontext->matter_locator_folders(straLocator, false);

   EXPECT_EQ(straLocator.get_count(), 1);

   pcontext->matter_locator_folders(straLocator, true);

   ASSERT_EQ(straLocator.get_count(), 2);

   EXPECT_STREQ(straLocator[1].c_str(), "app/main") << "the main locator last";

}


#if !defined(_WIN32)


TEST(DirectoryContext, EraseRemovesALinkedFolderWithoutEnteringIt)
{

   context_fixture fixture;

   temporary_folder folder("context_erase_link_");

   std::filesystem::create_directories(folder.m_path / "outside");

   folder.write("outside/keep.txt", "k");

   std::filesystem::create_directories(folder.m_path / "tree");

   std::filesystem::create_directory_symlink(folder.m_path / "outside", folder.m_path / "tree" / "link");

   fixture.m_pcontext->erase(folder.path("tree"), true);

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "tree"));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "outside" / "keep.txt")) << "nothing behind the link is erased";

}


#endif



TEST(ResourceLookup, AnItemSteppingOutOfTheRootFindsNothing)
{

   temporary_folder folder("lookup_escape_");

   folder.write("secret.txt", "s");

   // Six steps climb the five prefix folders and the appmatter root.
   const char * itema[] = { "../../../../../../secret.txt", "a\\..\\..\\..\\..\\..\\..\\..\\secret.txt", "x/../../../../../../../secret.txt" };

   for (bool bRemote : { false, true })
   {

      context_fixture fixture;

      fixture.m_pdirectorysystem->m_pathAppMatter = folder.path("appmatter");

      fixture.m_pdirectorysystem->m_pathAppMatterCache = folder.path("cache/a/b/c/d");

      fixture.m_pdirectorysystem->m_bRemoteMatter = bRemote;

      fixture.m_server.m_answerOther = { 200, "", "/matter/secret.txt" };

      for (auto pszItem : itema)
      {

         EXPECT_TRUE(fixture.m_pcontext->matter_from_locator(items_of({ "kept.txt", pszItem }), texts_of({ "app/main" })).is_empty()) << pszItem << " remote " << bRemote;

         EXPECT_TRUE(fixture.m_pcontext->matter_from_path(::string("matter://") + pszItem, texts_of({ "app/main" })).is_empty()) << pszItem << " remote " << bRemote;

      }

      EXPECT_EQ(fixture.m_server.request_count(), 0) << "remote " << bRemote;

   }

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "cache")) << "no answer is cached, inside the root or out of it";

}
