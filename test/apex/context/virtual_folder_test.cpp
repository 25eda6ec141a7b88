#include "../apex_layer_fixture.h"

#include "apex/filesystem/fs/raw_folder_protocol.h"
#include "apex/node/node.h"
#include "veru/collection/pair_map.h"
#include "veru/component/component.h"
#include "veru/file/directory_context.h"
#include "veru/file/listing.h"
#include "veru/filesystem/file_system_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace
{


   using ::apex_test::text_of;


   // The file-system roots of a machine with two drives.
   class two_drive_directory_context :
      public ::directory_context
   {
   public:

      ::file::listing & list_drives(::file::listing & listing) override
      {
         listing.add(::file::path("C:/"));
         listing.add(::file::path("D:/"));
         return listing;
      }

   };


   // A protocol that maps below a folder of the test, and counts its lookups.
   class folder_protocol :
      virtual public ::component_implementation,
      virtual public ::fs::raw_folder_protocol
   {
   public:

      ::string m_strName;
      ::file::path m_pathRoot;
      bool m_bAvailable = true;

      ::string protocol_name() override { return m_strName; }
      bool is_protocol_available() override { return m_bAvailable; }
      ::file::path protocol_path(const ::file::path & path) override { return m_pathRoot / path; }

   };


   // An application whose protocol component is counted, as the system would be asked.
   class protocol_application :
      public ::apex::application
   {
   public:

      int m_iComponentLookups = 0;
      ::pointer < ::component > m_pcomponent;

      ::pointer < ::component > raw_folder_protocol_component() override
      {
         m_iComponentLookups++;
         return m_pcomponent;
      }

   };


   // Lists its protocols by implementation name; refreshing it lists them again.
   class protocol_component :
      public ::component
   {
   public:

      ::pair_map < ::string, ::pointer < folder_protocol > > m_mapProtocol;

      void add(const char * pszImplementation, const char * pszProtocol, bool bAvailable)
      {
         auto pprotocol = ::pointer < folder_protocol >::adopt(new folder_protocol());
         pprotocol->m_strName = pszProtocol;
         pprotocol->m_bAvailable = bAvailable;
         m_mapProtocol.set_at(pszImplementation, pprotocol);
      }

      void refresh() override
      {
         m_straAllImplementations.clear();
         for (auto & pair : m_mapProtocol)
         {
            m_straAllImplementations.add(pair.m_key);
         }
      }

      ::component_implementation * get_implementation(const ::scoped_string & scopedstrName) override
      {
         auto pnode = m_mapProtocol.find_node(::string(scopedstrName));
         return pnode ? pnode->m_value.m_p : nullptr;
      }

   };


   class VirtualFolders :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < protocol_application > m_papplicationProtocol = ::pointer < protocol_application >::adopt(new protocol_application());

      VirtualFolders()
      {
         std::filesystem::create_directories(m_folder.m_path / "home");
         m_pdirectorysystem->m_pathHome = m_folder.path("home");
         m_papplication->m_strAppId = "vestrel/tool";
         m_papplication->m_strAppName = "tool";
         m_papplicationProtocol->m_pdirectorysystem = m_pdirectorysystem;
         m_papplicationProtocol->m_strAppId = "vestrel/tool";
         directory()->m_pdirectorysystem = m_pdirectorysystem;
         m_papplicationProtocol->get_directory_context()->m_pdirectorysystem = m_pdirectorysystem;
      }

      ~VirtualFolders() override
      {
         m_papplicationProtocol->finalize_services();
      }

      ::directory_context * directory()
      {
         return m_papplication->get_directory_context();
      }

      std::string resolved(const char * pszPath)
      {
         ::file::path path(pszPath);
         EXPECT_TRUE(m_papplication->defer_resolve_virtual_folder(path)) << pszPath;
         return text_of(path);
      }

   };


} // namespace


TEST(BeginsEatProtocol, TakesThePrefixOrAPathThatIsTheFrontOfIt)
{

   struct case_t { const char * m_pszPath; const char * m_pszPrefix; bool m_bAnswer; const char * m_pszAfter; };
   const case_t casea[] =
   {
      { "music:/a/b", "music:/", true, "a/b" },
      { "MUSIC:/a", "music:/", true, "a" },
      { "Zone:/a", "zone:/", true, "a" },
      { "zone:/a", "ZONE:/", true, "a" },
      { "Appconfig:/a", "appconfig:/", true, "a" },
      { "[one:/a", "{one:/", false, "[one:/a" },
      { "music", "music:/", true, "" },
      { "music:", "music:/", true, "" },
      { "musi", "music:/", true, "" },
      { "image", "image://", true, "" },
      { "image:", "image://", true, "" },
      { "image:/", "image://", true, "" },
      { "mus", "music:/", false, "mus" },
      { "musical", "music:/", false, "musical" },
      { "videos", "video:/", false, "videos" },
      { "imagine", "image:/", false, "imagine" },
      { "images", "image:/", false, "images" },
      { "", "music:/", false, "" },
   };

   for (auto & c : casea)
   {
      ::string str(c.m_pszPath);
      EXPECT_EQ(::apex::context::begins_eat_protocol(str, c.m_pszPrefix), c.m_bAnswer) << c.m_pszPath << " " << c.m_pszPrefix;
      EXPECT_STREQ(str.c_str(), c.m_pszAfter) << c.m_pszPath << " " << c.m_pszPrefix;
   }

}


TEST_F(VirtualFolders, VirtualPathsResolveToTheDirectoryContextsFolders)
{

   EXPECT_EQ(resolved("music:/a/b"), text_of(directory()->music_folder() / "a/b"));
   EXPECT_EQ(resolved("MUSIC:/a"), text_of(directory()->music_folder() / "a"));
   EXPECT_EQ(resolved("music"), text_of(directory()->music_folder()));
   EXPECT_EQ(resolved("desktop://x"), text_of(directory()->desktop_folder() / "x"));
   EXPECT_EQ(resolved("video://v"), text_of(directory()->video_folder() / "v"));
   EXPECT_EQ(resolved("download:/d"), text_of(directory()->download_folder() / "d"));
   EXPECT_EQ(resolved("appconfig:/c"), text_of(m_papplication->application_config_folder() / "c"));
   EXPECT_EQ(resolved("usersystem:/u"), text_of(m_pdirectorysystem->user() / "u"));

   for (auto pszPath : { "onedrive:/x", "musical", "other:/x" })
   {
      ::file::path path(pszPath);
      EXPECT_FALSE(m_papplication->defer_resolve_virtual_folder(path)) << pszPath;
      EXPECT_STREQ(path.c_str(), pszPath);
   }

}


TEST_F(VirtualFolders, RealPathsInAWellKnownFolderBecomeItsScheme)
{

   auto pathImage = directory()->image_folder();

   EXPECT_EQ(text_of(m_papplication->virtual_folder_path(pathImage / "trip/beach.png")), text_of(::file::path("image://") / "trip/beach.png"));
   EXPECT_EQ(text_of(m_papplication->virtual_folder_path(pathImage)), text_of(::file::path("image://") / ""));
   EXPECT_EQ(text_of(m_papplication->virtual_folder_path(directory()->music_folder() / "song.mp3")), text_of(::file::path("music://") / "song.mp3"));

   auto pathElsewhere = m_folder.path("elsewhere/file.txt");
   EXPECT_EQ(text_of(m_papplication->virtual_folder_path(pathElsewhere)), text_of(pathElsewhere));
   EXPECT_TRUE(m_papplication->virtual_folder_path({}).is_empty());

}


TEST_F(VirtualFolders, FolderTitles)
{

   ::string strDownload(directory()->download_folder());
   strDownload.make_upper();

   EXPECT_STREQ(m_papplication->folder_title(strDownload).c_str(), "Download");
   EXPECT_STREQ(m_papplication->folder_title(directory()->music_folder()).c_str(), "Music");
   ASSERT_FALSE(directory()->bookmark().is_empty());
   EXPECT_STREQ(m_papplication->folder_title("/").c_str(), "File System");
   EXPECT_STREQ(m_papplication->folder_title(m_folder.path("report.final.txt")).c_str(), "report");
   EXPECT_TRUE(m_papplication->folder_title({}).is_empty());

}


TEST_F(VirtualFolders, RawFolderProtocolsAreNotLookedUpWhenTheApplicationTurnsThemOff)
{

   m_papplicationProtocol->m_bRawFolderProtocols = false;

   EXPECT_FALSE(m_papplicationProtocol->is_raw_folder_protocol("dropbox"));
   ::file::path path("dropbox:/x");
   EXPECT_FALSE(m_papplicationProtocol->resolve_raw_folder_protocol(path));
   EXPECT_EQ(m_papplicationProtocol->m_iComponentLookups, 0);

   m_papplicationProtocol->m_bRawFolderProtocols = true;

   EXPECT_FALSE(m_papplicationProtocol->is_raw_folder_protocol("dropbox"));
   EXPECT_FALSE(m_papplicationProtocol->is_raw_folder_protocol("dropbox"));
   EXPECT_EQ(m_papplicationProtocol->m_iComponentLookups, 1) << "looked up once";

}


TEST_F(VirtualFolders, TheComponentsAvailableProtocolsAreKeptByTheNameEachReports)
{

   auto pcomponent = ::pointer < protocol_component >::adopt(new protocol_component());

   pcomponent->add("box_implementation", "box", true);

   pcomponent->add("nameless", "", true);

   pcomponent->add("away", "away", false);

   m_papplicationProtocol->m_pcomponent = pcomponent;

   m_papplicationProtocol->m_bRawFolderProtocols = true;

   EXPECT_TRUE(m_papplicationProtocol->is_raw_folder_protocol("box"));

   EXPECT_FALSE(m_papplicationProtocol->is_raw_folder_protocol("box_implementation")) << "kept by the protocol's name";

   EXPECT_FALSE(m_papplicationProtocol->is_raw_folder_protocol("away"));

   EXPECT_EQ(m_papplicationProtocol->m_mapRawFolderProtocol.get_count(), 1) << "nor a nameless or unavailable one";

   m_papplicationProtocol->m_mapRawFolderProtocol.clear();

   m_papplicationProtocol->m_pcomponent.release();

}


TEST_F(VirtualFolders, RawFolderProtocolPathsMapBelowTheProtocol)
{

   auto pprotocol = ::pointer < folder_protocol >::adopt(new folder_protocol());
   pprotocol->m_strName = "dropbox";
   pprotocol->m_pathRoot = m_folder.path("cloud");
   m_papplicationProtocol->m_mapRawFolderProtocol.set_at("dropbox", pprotocol);

   EXPECT_TRUE(m_papplicationProtocol->is_raw_folder_protocol("dropbox"));
   EXPECT_FALSE(m_papplicationProtocol->is_raw_folder_protocol("Dropbox")) << "case counts";

   ::file::path path("dropbox-app:/x");
   EXPECT_TRUE(m_papplicationProtocol->resolve_raw_folder_protocol(path));
   EXPECT_EQ(text_of(path), text_of(m_folder.path("cloud") / "application" / "vestrel/tool" / "x"));

   path = "dropbox:/y/z";
   EXPECT_TRUE(m_papplicationProtocol->resolve_raw_folder_protocol(path));
   EXPECT_EQ(text_of(path), text_of(m_folder.path("cloud") / "y/z"));

   // An application id that would leave the protocol's "application" folder resolves nothing.
   const char * pszaLeavingId[] = { "../../escape", "vestrel/../../escape", "c:/escape", "vestrel\\..\\.." };
   for (auto pszId : pszaLeavingId)
   {
      m_papplicationProtocol->m_strAppId = pszId;
      path = "dropbox-app:/x";
      EXPECT_FALSE(m_papplicationProtocol->resolve_raw_folder_protocol(path)) << pszId;
      EXPECT_EQ(text_of(path), "dropbox-app:/x") << pszId;
   }
   m_papplicationProtocol->m_strAppId = "vestrel/tool";

   pprotocol->m_bAvailable = false;
   path = "dropbox:/y";
   EXPECT_FALSE(m_papplicationProtocol->resolve_raw_folder_protocol(path));
   EXPECT_FALSE(m_papplicationProtocol->is_raw_folder_protocol("dropbox"));

}


TEST_F(VirtualFolders, RootListReadsTheWellKnownFoldersThenTheDrives)
{

   auto pdirectorycontext = ::pointer < two_drive_directory_context >::adopt(new two_drive_directory_context());
   pdirectorycontext->initialize(m_papplication);
   pdirectorycontext->m_pdirectorysystem = m_pdirectorysystem;
   m_papplication->m_pdirectorycontext = pdirectorycontext;

   auto pnode = ::pointer < ::apex::node >::adopt(new ::apex::node());
   pnode->m_pcontext = m_papplication;

   ::file::listing listing;
   pnode->list_root_folders(listing);

   const char * pszaPath[] = { "desktop://", "document://", "download://", "music://", "image://", "video://", "C:/", "D:/" };
   const char * pszaTitle[] = { "Desktop", "Document", "Download", "Music", "Image", "Video", "", "" };

   ASSERT_EQ(listing.size(), 8);
   ASSERT_EQ(listing.m_straTitle.size(), 8);
   for (int i = 0; i < 8; i++)
   {
      EXPECT_EQ(text_of(listing[i]), text_of(::file::path(pszaPath[i]))) << i;
      EXPECT_STREQ(listing.m_straTitle[i].c_str(), pszaTitle[i]) << i;
      if (i < 6)
      {
         EXPECT_EQ(listing[i].m_eflag & 7u, 3u) << i;
         EXPECT_EQ(listing[i].m_eflag & 0x80000000u, 0u) << i;
      }
   }

   m_papplication->m_pfilesystemoptions->m_bMusic = false;
   m_papplication->m_pfilesystemoptions->m_bFileSystemRoots = false;

   ::file::listing listingFewer;
   pnode->list_root_folders(listingFewer);

   ASSERT_EQ(listingFewer.size(), 5);
   EXPECT_STREQ(listingFewer.m_straTitle[3].c_str(), "Image");

   pnode->finalize();

}


TEST_F(VirtualFolders, RootListShowsACloudFolderOnlyWhenItExists)
{

   auto pprotocol = ::pointer < folder_protocol >::adopt(new folder_protocol());
   pprotocol->m_strName = "dropbox";
   pprotocol->m_pathRoot = m_folder.path("cloud");
   m_papplicationProtocol->m_mapRawFolderProtocol.set_at("dropbox", pprotocol);
   m_papplicationProtocol->m_pfilesystemoptions->m_bFileSystemRoots = false;

   auto pnode = ::pointer < ::apex::node >::adopt(new ::apex::node());
   pnode->m_pcontext = m_papplicationProtocol;

   ::file::listing listing;
   pnode->list_root_folders(listing);

   EXPECT_EQ(listing.size(), 6) << "no cloud folder yet";

   std::filesystem::create_directories(m_folder.m_path / "cloud");

   ::file::listing listingCloud;
   pnode->list_root_folders(listingCloud);

   ASSERT_EQ(listingCloud.size(), 7);
   EXPECT_EQ(text_of(listingCloud[6]), text_of(::file::path("dropbox://")));
   EXPECT_STREQ(listingCloud.m_straTitle[5].c_str(), "Video");
   EXPECT_STREQ(listingCloud.m_straTitle[6].c_str(), "Dropbox");

   m_papplicationProtocol->m_pfilesystemoptions->m_bDropbox = false;

   ::file::listing listingOff;
   pnode->list_root_folders(listingOff);

   EXPECT_EQ(listingOff.size(), 6);

   pnode->finalize();

}
