#include "temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/directory_system.h"
#include "veru/string_array/string_array.h"

#if defined(_WIN32)
#include "veru_windows_common/file/path_system.h"
#endif

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   // Records each folder made, in order, and stands for an installation at a given folder.
   class recording_directory_system :
      public ::directory_system
   {
   public:


      std::vector < std::string > m_straCreated;
      ::file::path m_pathProgram;
      // When set, the one folder there is, and nothing is made on disk.
      std::string m_strOnlyFolder;


      void create_step(const ::file::path & path) override
      {

         m_straCreated.emplace_back(path.c_str());

         if (m_strOnlyFolder.empty())
         {

            ::directory_system::create_step(path);

         }

      }


      unsigned int kind(const ::file::path & path) override
      {

         if (m_strOnlyFolder.empty())
         {

            return ::directory_system::kind(path);

         }

         return m_strOnlyFolder == path.c_str() ? ::file::e_type_directory : ::file::e_type_doesnt_exist;

      }


      ::file::path program_folder() override { return m_pathProgram; }


   };


   ::pointer < recording_directory_system > new_recording_directory_system()
   {

      return ::pointer < recording_directory_system >::adopt(new recording_directory_system());

   }


} // namespace


TEST(DirectoryService, CreateMakesEachMissingFolderFromTheShallowest)
{

   temporary_folder folder("directory_create_");

   std::filesystem::create_directories(folder.m_path / "a");

   auto pdirectorysystem = new_recording_directory_system();

   pdirectorysystem->create(folder.path("a/b/c"));

   EXPECT_EQ(pdirectorysystem->m_straCreated, (std::vector < std::string > { folder.path("a/b").c_str(), folder.path("a/b/c").c_str() }));

   EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "a" / "b" / "c"));

   pdirectorysystem->m_straCreated.clear();

   pdirectorysystem->create(folder.path("a/b"));

   EXPECT_TRUE(pdirectorysystem->m_straCreated.empty()) << "an existing folder makes nothing";

   // Only the root is there: everything below it is made.
   ::file::path_array patha;

   folder.path("x/y").ascendants_path(patha);

   ASSERT_GE(patha.get_count(), 3);

   pdirectorysystem->m_strOnlyFolder = patha[0].c_str();

   pdirectorysystem->create(folder.path("x/y"));

   ASSERT_EQ(pdirectorysystem->m_straCreated.size(), (size_t) patha.get_count() - 1);

   EXPECT_EQ(pdirectorysystem->m_straCreated.front(), patha[1].c_str());

   EXPECT_EQ(pdirectorysystem->m_straCreated.back(), folder.path("x/y").c_str());

}


TEST(DirectoryService, CreateLeavesAFileInTheWayAndReportsIt)
{

   temporary_folder folder("directory_create_file_");

   folder.write("b", "data");

   auto pdirectorysystem = new_recording_directory_system();

   for (auto pszTarget : { "b", "b/c" })
   {

      auto path = folder.path(pszTarget);

      try
      {

         pdirectorysystem->create(path);

         FAIL() << "no failure for a file in the way of " << pszTarget;

      }
      catch (const ::file::exception & exception)
      {

         EXPECT_NE(std::string(exception.m_strMessage.c_str()).find(folder.path("b").c_str()), std::string::npos) << exception.m_strMessage.c_str();

      }

      std::ifstream stream(folder.m_path / "b");

      std::string strData;

      stream >> strData;

      EXPECT_EQ(strData, "data") << "the file stays: " << pszTarget;

   }

}


TEST(DirectoryService, KindAndEraseRecursively)
{

   temporary_folder folder("directory_erase_");

   std::filesystem::create_directories(folder.m_path / "tree" / "sub");

   folder.write("tree/f.txt", "f");

   folder.write("tree/sub/g.txt", "g");

   auto pdirectorysystem = new_recording_directory_system();

   EXPECT_EQ(pdirectorysystem->kind(::file::path()), (unsigned int) ::file::e_type_directory);

   EXPECT_EQ(pdirectorysystem->kind(folder.path("tree")), (unsigned int) ::file::e_type_directory);

   EXPECT_EQ(pdirectorysystem->kind(folder.path("tree/f.txt")), (unsigned int) ::file::e_type_file);

   EXPECT_EQ(pdirectorysystem->attribute_kind(folder.path("missing")), (unsigned int) ::file::e_type_doesnt_exist);

   pdirectorysystem->erase_recursively(folder.path("tree"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "tree"));

}


#if defined(_WIN32)


TEST(DirectoryService, EraseRecursivelyRemovesALinkedFolderWithoutEnteringIt)
{

   temporary_folder folder("directory_erase_link_");

   std::filesystem::create_directories(folder.m_path / "outside");

   folder.write("outside/keep.txt", "k");

   std::filesystem::create_directories(folder.m_path / "tree");

   auto ppathsystem = ::pointer < ::path_system >::adopt(new ::veru_windows_common::path_system());

   bool bMade = false;

   try
   {

      bMade = ppathsystem->create_symbolic_link(folder.path("tree/link"), folder.path("outside"));

   }
   catch (const ::exception &)
   {

      GTEST_SKIP() << "this Windows makes no symbolic link to a folder";

   }

   EXPECT_TRUE(bMade) << "a link that was made is answered as made";

   auto pdirectorysystem = new_recording_directory_system();

   pdirectorysystem->erase_recursively(folder.path("tree"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "tree"));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "outside" / "keep.txt")) << "nothing behind the link is erased";

}


#else


TEST(DirectoryService, EraseRecursivelyRemovesALinkedFolderWithoutEnteringIt)
{

   temporary_folder folder("directory_erase_link_");

   std::filesystem::create_directories(folder.m_path / "outside");

   folder.write("outside/keep.txt", "k");

   std::filesystem::create_directories(folder.m_path / "tree");

   std::filesystem::create_directory_symlink(folder.m_path / "outside", folder.m_path / "tree" / "link");

   auto pdirectorysystem = new_recording_directory_system();

   pdirectorysystem->erase_recursively(folder.path("tree"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "tree"));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "outside" / "keep.txt")) << "nothing behind the link is erased";

}


#endif


TEST(DirectoryService, AppConfigFolderNeedsASeparatorInsideTheId)
{

   auto pdirectorysystem = new_recording_directory_system();

   for (auto pszRejected : { "ab", "abc", "/ab", "ab/", "a\\" })
   {

      EXPECT_THROW(pdirectorysystem->app_config_folder(pszRejected), ::exception) << pszRejected;

   }

   for (auto pszAccepted : { "a/b", "a\\b" })
   {

      EXPECT_EQ(pdirectorysystem->app_config_folder(pszAccepted), pdirectorysystem->dot_config() / pszAccepted) << pszAccepted;

   }

}


TEST(DirectoryService, StoreFoldersInstallAndColons)
{

   auto pdirectorysystem = new_recording_directory_system();

   struct case_t { const char * pszPlatform; const char * pszEnd; };

   const case_t cases[] = { { "AMD64", "time/x64/basis" }, { "arm64", "time/arm64/basis" }, { "X86", "time/Win32/basis" } };

   for (const auto & c : cases)
   {

      std::string str(pdirectorysystem->store_build_folder("zv8 Store", c.pszPlatform, "basis").c_str());

      ASSERT_GE(str.size(), ::strlen(c.pszEnd)) << str;

      EXPECT_EQ(str.substr(str.size() - ::strlen(c.pszEnd)), c.pszEnd) << c.pszPlatform;

   }

   EXPECT_STREQ(pdirectorysystem->store_folder("a/b", "x64", "basis").c_str(), "a/b");

   ::file::path pathColons("D:/a:b");

   pathColons.m_iSize = 9;

   auto pathStripped = pdirectorysystem->strip_colons(pathColons);

   EXPECT_STREQ(pathStripped.c_str(), "D/ab");

   EXPECT_EQ(pathStripped.m_iSize, 9) << "the metadata stay";

   pdirectorysystem->m_pathProgram = ::file::path("D:\\x\\time\\x64\\basis\\", ::file::e_path_file, ::file::e_flag_folder, false, -1);

   EXPECT_STREQ(pdirectorysystem->default_install().c_str(), "D:/x");

   pdirectorysystem->set_install("E:/elsewhere");

   EXPECT_STREQ(pdirectorysystem->install().c_str(), "E:/elsewhere");

   pdirectorysystem->set_install("");

   EXPECT_STREQ(pdirectorysystem->install().c_str(), "D:/x") << "an empty install falls back to the default";

   EXPECT_STREQ(pdirectorysystem->install_parent().c_str(), "D:");

   EXPECT_STREQ(pdirectorysystem->install_log("app").c_str(), "D:/x/install-app.log");

}


TEST(DirectoryService, TheBaseLeavesTheCurrentAndWindowsFoldersToThePlatformAndAcceptsEveryFolder)
{

   auto pdirectorysystem = new_recording_directory_system();

   EXPECT_THROW(pdirectorysystem->windows(), ::interface_only);

   EXPECT_THROW(pdirectorysystem->set_current(::file::path("D:/x")), ::interface_only);

   EXPECT_THROW(pdirectorysystem->set_current_home(), ::interface_only);

   EXPECT_TRUE(pdirectorysystem->is_folder_acceptable(::file::path("D:/x")));

}


TEST(DirectoryService, FolderListSplitsAtThePlatformSeparator)
{

   temporary_folder folder("directory_folder_list_");

   std::filesystem::create_directories(folder.m_path / "two");

   folder.write("two/tool.txt", "t");

#if defined(_WIN32)
   const char * pszSeparator = ";";
#else
   const char * pszSeparator = ":";
#endif

   auto strList = std::string(pszSeparator) + folder.path("one").c_str() + pszSeparator + pszSeparator + folder.path("two").c_str();

   auto pdirectorysystem = new_recording_directory_system();

   EXPECT_STREQ(pdirectorysystem->find_in_folder_list(strList.c_str(), "tool.txt").c_str(), folder.path("two/tool.txt").c_str());

   EXPECT_TRUE(pdirectorysystem->find_in_folder_list(strList.c_str(), "none.txt").is_empty());

   ::string_array straName;

   EXPECT_TRUE(pdirectorysystem->has_files(folder.path("two"), straName, 0)) << "no names";

   straName.add("tool.txt");

   EXPECT_TRUE(pdirectorysystem->has_files(folder.path("two"), straName, 1));

   EXPECT_FALSE(pdirectorysystem->has_files(folder.path("two"), straName, 2)) << "smaller than the minimum";

}


TEST(DirectoryService, IcloudContainerComparesTheFolder)
{

   auto pdirectorysystem = new_recording_directory_system();

   EXPECT_STREQ(pdirectorysystem->icloud_container("box").c_str(), "icloud://box");

   EXPECT_TRUE(pdirectorysystem->is_in_icloud_container(::file::path("ICLOUD://BOX/a"), "box"));

   EXPECT_TRUE(pdirectorysystem->is_in_icloud_container(::file::path("icloud://box/d/a"), "box"));

   EXPECT_FALSE(pdirectorysystem->is_in_icloud_container(::file::path("ICLOUD://BOX/d/a"), "box"));

   EXPECT_FALSE(pdirectorysystem->is_in_icloud_container(::file::path("a"), "box"));

   EXPECT_FALSE(pdirectorysystem->has_icloud()) << "no platform of this system has the container";

}
