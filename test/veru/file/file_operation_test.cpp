#include "linked_tree.h"
#include "temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_operation.h"
#include "veru/file/link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>


namespace
{


   ::pointer < ::file::link > link_with(const char * pszTarget, const char * pszFolder, const char * pszIcon)
   {

      auto plink = ::pointer < ::file::link >::adopt(new ::file::link());

      plink->m_pathTarget = ::file::path(pszTarget);

      plink->m_pathFolder = ::file::path(pszFolder);

      plink->m_pathIcon = ::file::path(pszIcon);

      return plink;

   }


} // namespace


TEST(FileLink, ReplacedPathReplacesEveryOccurrenceLeftToRight)
{

   auto plink = ::pointer < ::file::link >::adopt(new ::file::link());

   auto & link = *plink;

   EXPECT_STREQ(link.replaced_path("C:/old/app/run.exe", "/old/", "/new/").c_str(), "C:/new/app/run.exe");

   EXPECT_STREQ(link.replaced_path("C:/old/old/x", "old", "new").c_str(), "C:/new/new/x");

   EXPECT_STREQ(link.replaced_path("C:/old/app/run.exe", "", "/new/").c_str(), "C:/old/app/run.exe") << "an empty text to find";

}


TEST(FileLink, RelocateChangesOnlyTheNamedPartsAndIgnoresACaseChange)
{

   struct case_t { unsigned int elink; const char * pszReplace; unsigned int elinkChanged; const char * pszTarget; };

   const case_t cases[] =
   {
      { ::file::e_link_target, "C:/new", ::file::e_link_target, "C:/new/x" },
      { ::file::e_link_target, "C:/OLD", 0, "C:/old/x" },
      { 0, "C:/new", 0, "C:/old/x" },
      { ::file::e_link_folder | ::file::e_link_icon, "C:/new", ::file::e_link_folder | ::file::e_link_icon, "C:/old/x" },
   };

   for (const auto & c : cases)
   {

      auto plink = ::pointer < ::file::link >::adopt(new ::file::link());

      auto & link = *plink;

      link.m_pathTarget = "C:/old/x";

      link.m_pathFolder = "C:/old";

      link.m_pathIcon = "C:/old/i.ico";

      link.m_strArguments = "C:/old";

      link.m_elink = c.elink;

      EXPECT_EQ(link.relocate("C:/old", c.pszReplace), c.elinkChanged) << c.pszReplace << " with parts " << c.elink;

      EXPECT_STREQ(link.m_pathTarget.c_str(), c.pszTarget) << c.pszReplace << " with parts " << c.elink;

      EXPECT_STREQ(link.m_strArguments.c_str(), "C:/old") << "the arguments never change";

   }

}


TEST(FileLink, BrokenPartsTestsEveryNonEmptyPart)
{

   temporary_folder folder("file_link_test_");

   folder.write("app.exe", "x");

   auto strFolder = std::string(folder.path().c_str());

   auto strApp = std::string(folder.path("app.exe").c_str());

   auto strMissing = std::string(folder.path("missing.ico").c_str());

   struct case_t { std::string strTarget; std::string strFolder; std::string strIcon; unsigned int elinkBroken; };

   const case_t cases[] =
   {
      { "", "", "", 0 },
      { strFolder, "", "", 0 },
      { strApp, strFolder, strApp, 0 },
      { strApp, "", strMissing, ::file::e_link_icon },
      { strMissing, strMissing, "", ::file::e_link_target | ::file::e_link_folder },
      { "", strApp, "", ::file::e_link_folder },
      // A name Windows refuses, and a device, are no files: broken, not a raised error.
      { strFolder + "/a<b>.exe", "", "", ::file::e_link_target },
      { strApp, "", strFolder + "/NUL", ::file::e_link_icon },
      { strApp, "", strApp + "/inside.ico", ::file::e_link_icon },
   };

   for (const auto & c : cases)
   {

      auto plink = link_with(c.strTarget.c_str(), c.strFolder.c_str(), c.strIcon.c_str());

      EXPECT_EQ(plink->broken_parts(), c.elinkBroken) << c.strTarget << " | " << c.strFolder << " | " << c.strIcon;

   }

}


TEST(FileOperation, CreateSingleFolderNeedsItsParentAndAcceptsAnExistingFolder)
{

   temporary_folder folder("file_operation_test_");

   auto pathNew = folder.path("new");

   ASSERT_NO_THROW(create_single_folder(pathNew));

   EXPECT_EQ(file_attributes(pathNew) & e_file_attribute_directory, (unsigned int) e_file_attribute_directory);

   EXPECT_NO_THROW(create_single_folder(pathNew)) << "an existing folder";

   ASSERT_NO_THROW(create_single_folder((std::string(folder.path().c_str()) + "/new/../made").c_str()));

   EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "made")) << "\"..\" leads back up";

   auto pathOrphan = folder.path("missing/child");

   try
   {

      create_single_folder(pathOrphan);

      FAIL() << "a folder without its parent was created";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(std::string(exception.m_strMessage.c_str()), "Failed to create directory (2) \"" + std::string(pathOrphan.c_str()) + "\"");

   }

   // A file standing there, a device name and a name the plain form reads without its final
   // dot: the call succeeds exactly where a folder is found afterwards by that name.
   folder.write("file.txt", "x");

   for (auto psz : { "file.txt", "CON", "nul.txt", "Com1", "trail." })
   {

      auto pathName = folder.path(psz);

      bool bCreated = true;

      try
      {

         create_single_folder(pathName);

      }
      catch (const ::exception &)
      {

         bCreated = false;

      }

      auto uAttributes = file_attributes(pathName);

      EXPECT_EQ(bCreated, uAttributes != e_file_attribute_invalid && (uAttributes & e_file_attribute_directory) != 0) << psz;

   }

   ASSERT_NO_THROW(remove_folder(pathNew));

   EXPECT_EQ(file_attributes(pathNew), (unsigned int) e_file_attribute_invalid);

   EXPECT_THROW(remove_folder(pathNew), ::exception);

}


TEST(FileOperation, IsExistingFileIsTrueForFilesOnly)
{

   temporary_folder folder("file_operation_exists_");

   folder.write("a.txt", "a");

   struct case_t { const char * pszName; bool bExists; };

   std::filesystem::create_directories(folder.m_path / "sub");

   // "." and ".." are resolved as the system resolves them, in the long form too.
   const case_t cases[] = { { "a.txt", true }, { "", false }, { "missing.txt", false }, { "missing/below.txt", false }, { "sub/../a.txt", true }, { "./a.txt", true }, { "sub/../missing.txt", false } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(is_existing_file(folder.path(c.pszName)), c.bExists) << c.pszName;

      // The operations take a path text as it comes, not only a path value's form of it.
      auto strText = std::string(folder.path().c_str()) + "/" + c.pszName;

      EXPECT_EQ(is_existing_file(strText.c_str()), c.bExists) << strText;

   }

   // Above a drive's root is the root itself.
   std::string strFolder = folder.path().c_str();

   if (strFolder.size() > 2 && strFolder[1] == ':')
   {

      auto strAboveRoot = strFolder.substr(0, 2) + "/../.." + strFolder.substr(2) + "/a.txt";

      EXPECT_TRUE(is_existing_file(strAboveRoot.c_str())) << strAboveRoot;

      auto strRoot = strFolder.substr(0, 2) + "/" + strFolder.substr(3, strFolder.find_first_of("/\\", 3) - 3) + "/..";

      EXPECT_FALSE(is_existing_file(strRoot.c_str())) << strRoot << ": the root is a folder";

      EXPECT_FALSE(is_existing_file(strFolder.substr(0, 2).c_str())) << "the drive alone is its root";

   }

}


// A path through a link to itself is neither a file nor missing: the failure names it.
TEST(FileOperation, IsExistingFileNamesThePathItCannotTellAbout)
{

   temporary_folder folder("file_operation_exists_");

   auto pathTree = linked_tree(folder);

   if (pathTree.empty())
   {

      GTEST_SKIP() << "run by the folder link check, which makes the links";

   }

   ::file::path path((const char *) (pathTree / "loop" / "below.txt").u8string().c_str());

   std::string strMessage = "no exception";

   try
   {

      is_existing_file(path);

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_EQ(strMessage, "Could not tell whether \"" + std::string(path.c_str()) + "\" is a file");

}


TEST(FileOperation, AttributesReadOnlyRoundTripAndDelete)
{

   temporary_folder folder("file_operation_attributes_");

   folder.write("a.txt", "a");

   auto path = folder.path("a.txt");

   ASSERT_NO_THROW(set_file_attributes(path, e_file_attribute_read_only));

   EXPECT_NE(file_attributes(path) & e_file_attribute_read_only, 0u);

   ASSERT_NO_THROW(set_file_attributes(path, e_file_attribute_normal));

   EXPECT_EQ(file_attributes(path) & e_file_attribute_read_only, 0u);

   ASSERT_NO_THROW(delete_file(path));

   EXPECT_FALSE(is_existing_file(path));

   EXPECT_THROW(delete_file(path), ::exception);

   std::filesystem::create_directories(folder.m_path / "sub");

   folder.write("b.txt", "b");

   ASSERT_NO_THROW(delete_file((std::string(folder.path().c_str()) + "/sub/./../b.txt").c_str()));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "b.txt"));

   EXPECT_EQ(::pointer < ::directory_system >::adopt(new ::directory_system())->kind(::file::path()), (unsigned int) ::file::e_type_directory) << "the empty path is a folder";

}


TEST(FileOperation, LongPathsReachTheFile)
{

   temporary_folder folder("file_operation_long_");

   auto path = folder.path();

   while (path.length() < 300)
   {

      path = path / "abcdefghijklmnopqrstuvwxyz0123456789";

      ASSERT_NO_THROW(create_single_folder(path)) << path.c_str();

   }

   EXPECT_EQ(file_attributes(path) & e_file_attribute_directory, (unsigned int) e_file_attribute_directory) << "a path of 250 or more units";

   while (path.length() > folder.path().length())
   {

      ASSERT_NO_THROW(remove_folder(path));

      path = path.folder();

   }

}

