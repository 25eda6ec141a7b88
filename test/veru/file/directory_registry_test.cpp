#include "temporary_folder.h"

#include "veru/file/directory_system.h"
#include "veru/file/listing.h"
#include "veru/platform/application.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>


namespace
{


   // A roaming folder, a home and an application folder property the test decides.
   class rooted_directory_system :
      public ::directory_system
   {
   public:


      ::file::path m_pathRoaming;
      ::file::path m_pathAppFolder;


      ::file::path roaming_app_data() override { return m_pathRoaming; }
      ::file::path home() override { return m_pathRoaming / "home"; }
      ::file::path app_folder_property() override { return m_pathAppFolder; }


   };


   class fixed_media_item :
      public ::media_library::item
   {
   public:


      ::enum_media_library m_emedialibrary;
      ::string m_strIdentifier;
      ::string m_strContentType;


      fixed_media_item(::enum_media_library emedialibrary, const char * pszIdentifier, const char * pszContentType) :
         m_emedialibrary(emedialibrary), m_strIdentifier(pszIdentifier), m_strContentType(pszContentType) {}

      ::enum_media_library media_library_kind() override { return m_emedialibrary; }
      ::string identifier() override { return m_strIdentifier; }
      ::string path_text() override { return "/media/" + m_strIdentifier; }
      ::string display_name() override { return "Song " + m_strIdentifier; }
      ::string file_path() override { return "/real/" + m_strIdentifier + ".bin"; }
      ::string content_type() override { return m_strContentType; }


   };


   ::pointer < rooted_directory_system > new_rooted_directory_system(const ::file::path & pathRoaming)
   {

      auto pdirectorysystem = ::pointer < rooted_directory_system >::adopt(new rooted_directory_system());

      pdirectorysystem->m_pathRoaming = pathRoaming;

      return pdirectorysystem;

   }


   void add_item(::directory_system * pdirectorysystem, ::enum_media_library emedialibrary, const char * pszIdentifier, const char * pszContentType)
   {

      auto pitem = ::pointer < fixed_media_item >::adopt(new fixed_media_item(emedialibrary, pszIdentifier, pszContentType));

      pdirectorysystem->add_media_item(pitem);

   }


} // namespace


TEST(DirectoryRegistry, InitSystemSetsTheAppmatterRootsMakesTheBookmarkFolderAndPicksTheAppData)
{

   temporary_folder folder("directory_init_");

   auto pdirectorysystem = new_rooted_directory_system(folder.path());

   // Initialised as the system initialises it: the owner's context is taken.
   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pcontext = papplication;

   pdirectorysystem->initialize(papplication);

   EXPECT_EQ(pdirectorysystem->m_pcontext, papplication.m_p);

   pdirectorysystem->m_pcontext = nullptr;

   papplication->m_pcontext = nullptr;

   pdirectorysystem->init_system();

   EXPECT_STREQ(pdirectorysystem->m_pathAppMatter.c_str(), (folder.path() / "zv8/appmatter").c_str());

   EXPECT_STREQ(pdirectorysystem->m_pathAppMatterCache.c_str(), (folder.path() / "zv8/cache/appmatter").c_str());

   EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "zv8" / "localconfig" / "bookmark"));

   folder.write("zv8/localconfig/system_short_name.txt", "\xEF\xBB\xBF \t box 7 \r\n");

   EXPECT_STREQ(pdirectorysystem->system_short_name().c_str(), "box 7") << "the mark and the blanks at both ends go";

   EXPECT_STREQ(pdirectorysystem->m_pathAppData.c_str(), (folder.path() / "home/application").c_str());

   EXPECT_TRUE(pdirectorysystem->m_pathAppData.m_eflag & ::file::e_flag_folder) << "joined with an empty text";

   pdirectorysystem->m_pathAppFolder = folder.path("chosen");

   pdirectorysystem->init_system();

   EXPECT_STREQ(pdirectorysystem->m_pathAppData.c_str(), folder.path("chosen").c_str());

}


TEST(DirectoryRegistry, StoreExecutablesAndFolderContents)
{

   temporary_folder folder("directory_contents_");

   auto pdirectorysystem = new_rooted_directory_system(folder.path());

   struct case_t { ::file::path (::directory_system::* pfn)(const ::scoped_string &, const ::scoped_string &); const char * pszName; };

   const case_t cases[] =
   {
      { &::directory_system::store_app_admin, "app_app_admin.exe" },
      { &::directory_system::store_app_nest, "app_app_nest.exe" },
      { &::directory_system::store_app_app, "app_app.exe" },
      { &::directory_system::store_vcredist, "vcredist.exe" },
   };

   for (const auto & c : cases)
   {

      auto path = (pdirectorysystem.m_p->*c.pfn)("x64", "basis");

      EXPECT_STREQ(path.c_str(), (pdirectorysystem->store_build_folder("zv8 Store", "x64", "basis") / c.pszName).c_str()) << c.pszName;

   }

   folder.write("a.txt", "alpha");

   std::filesystem::create_directories(folder.m_path / "sub");

   std::ofstream(folder.m_path / "sub" / "deep.txt") << "deep";

   auto map = pdirectorysystem->folder_contents_map(folder.path());

   EXPECT_EQ(map.get_count(), 1) << "files only, not recursively";

   ::string str;

   EXPECT_TRUE(map.lookup(::string(folder.path("a.txt")), str));

   EXPECT_STREQ(str.c_str(), "alpha");

   auto stra = pdirectorysystem->folder_contents(folder.path());

   ASSERT_EQ(stra.get_count(), 1);

   EXPECT_STREQ(stra[0].c_str(), "alpha");

   ::file::listing listing;

   EXPECT_FALSE(pdirectorysystem->node_folder_query(listing));

}


TEST(DirectoryRegistry, EmptyMediaRegistryFindsNothing)
{

   auto pdirectorysystem = new_rooted_directory_system({});

   ::file::listing listing;

   listing.m_pathFolder = ::file::path("music://");

   EXPECT_FALSE(pdirectorysystem->enumerate_media_library(listing));

   EXPECT_EQ(pdirectorysystem->media_item(::file::path("music://a")), nullptr);

   ::file::path path("music://a");

   EXPECT_FALSE(pdirectorysystem->resolve_media_path(path));

   EXPECT_FALSE(pdirectorysystem->media_file_name(path));

   EXPECT_STREQ(path.c_str(), "music://a");

}


TEST(DirectoryRegistry, MediaItemsListResolveAndNameAudio)
{

   auto pdirectorysystem = new_rooted_directory_system({});

   add_item(pdirectorysystem, ::e_media_library_music, "a", "AUDIO/MPEG");

   add_item(pdirectorysystem, ::e_media_library_music, "b", "audio/mpeg3");

   ::file::listing listing;

   listing.m_pathFolder = ::file::path("MUSIC://");

   EXPECT_TRUE(pdirectorysystem->enumerate_media_library(listing)) << "the prefix ignores case";

   ASSERT_EQ(listing.get_count(), 2);

   EXPECT_STREQ(listing[0].c_str(), "/media/a");

   EXPECT_TRUE(listing[0].m_eflag & ::file::e_flag_file);

   ASSERT_EQ(listing.m_straExtraA.get_count(), 2);

   EXPECT_STREQ(listing.m_straExtraA[1].c_str(), "Song b");

   ::file::listing listingInside;

   listingInside.m_pathFolder = ::file::path("music://x");

   EXPECT_FALSE(pdirectorysystem->enumerate_media_library(listingInside));

   EXPECT_EQ(pdirectorysystem->media_item(::file::path("music://A")), nullptr) << "identifiers compare byte for byte";

   ::file::path path("Music://a");

   EXPECT_TRUE(pdirectorysystem->media_file_name(path));

   EXPECT_STREQ(path.c_str(), "file.mp3");

   ::file::path pathB("music://b");

   EXPECT_FALSE(pdirectorysystem->media_file_name(pathB)) << "anything after mpeg";

   EXPECT_TRUE(pdirectorysystem->resolve_media_path(pathB));

   EXPECT_STREQ(pathB.c_str(), "/real/b.bin");

   for (const char * pszType : { "audio/mp3", "video/mpeg", "audio/mpeg;x" })
   {

      auto pdirectorysystemType = new_rooted_directory_system({});

      add_item(pdirectorysystemType, ::e_media_library_music, "t", pszType);

      ::file::path pathType("music://t");

      EXPECT_FALSE(pdirectorysystemType->media_file_name(pathType)) << pszType;

      EXPECT_STREQ(pathType.c_str(), "music://t") << pszType;

   }

   ::file::listing listingRefused;

   listingRefused.m_pathFolder = ::file::path("music://");

   listingRefused.m_iDepth = -1;

   EXPECT_FALSE(pdirectorysystem->enumerate_media_library(listingRefused)) << "a listing that refuses the enumerator";

   EXPECT_STREQ(::media_library_prefix((::enum_media_library) 4), "");

   // Outside the three kinds the prefix is empty, so the whole path is the identifier.
   auto pdirectorysystemOther = new_rooted_directory_system({});

   add_item(pdirectorysystemOther, ::e_media_library_none, "any/text", "");

   EXPECT_NE(pdirectorysystemOther->media_item(::file::path("any/text")), nullptr);

}


TEST(DirectoryRegistry, MediaItemsRegisteredFromTwoThreadsWhileAThirdListsAreAllKept)
{

   auto pdirectorysystem = new_rooted_directory_system({});

   constexpr int ITEMS = 300;

   auto register_items = [&](::enum_media_library emedialibrary)
   {

      for (int i = 0; i < ITEMS; i++)
      {

         add_item(pdirectorysystem, emedialibrary, std::to_string(i).c_str(), "audio/mpeg");

      }

   };

   std::thread threadMusic(register_items, ::e_media_library_music);

   std::thread threadImage(register_items, ::e_media_library_image);

   std::thread threadList([&]
   {

      for (int i = 0; i < ITEMS; i++)
      {

         ::file::listing listing;

         listing.m_pathFolder = ::file::path("music://");

         pdirectorysystem->enumerate_media_library(listing);

         pdirectorysystem->media_item(::file::path("image://7"));

      }

   });

   threadMusic.join();

   threadImage.join();

   threadList.join();

   for (const char * pszFolder : { "music://", "image://" })
   {

      ::file::listing listing;

      listing.m_pathFolder = ::file::path(pszFolder);

      ASSERT_TRUE(pdirectorysystem->enumerate_media_library(listing)) << pszFolder;

      EXPECT_EQ(listing.get_count(), ITEMS) << pszFolder;

   }

   EXPECT_NE(pdirectorysystem->media_item(::file::path("image://299")), nullptr);

}
