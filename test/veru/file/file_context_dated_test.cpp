#include "temporary_folder.h"
#include "../platform/loopback_http_server.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/string_array/path_array.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>


namespace
{


   // A file context whose time folder is a test's own folder.
   class dated_file_context :
      public ::file_context
   {
   public:


      ::file::path m_pathTime;


      ::file::path time_folder() override { return m_pathTime; }


   };


   // The services as the platform links them, over a test's folder: the directory service's
   // time folder is app/time, the directory context's time root lies inside it (as on Windows).
   class folder_directory_system :
      public ::directory_system
   {
   public:


      ::file::path m_pathApplication;


      ::file::path application_folder() override { return m_pathApplication; }


   };


   class folder_directory_context :
      public ::directory_context
   {
   public:


      ::file::path time_root() override { return m_pdirectorysystem->application_time(); }
      ::file::path cache_folder() override { return m_pdirectorysystem->application_folder() / "cache"; }


   };


   class linked_file_context
   {
   public:


      ::pointer < folder_directory_system > m_pdirectorysystem = ::pointer < folder_directory_system >::adopt(new folder_directory_system());
      ::pointer < folder_directory_context > m_pdirectorycontext = ::pointer < folder_directory_context >::adopt(new folder_directory_context());
      ::pointer < ::file_context > m_pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());


      explicit linked_file_context(const ::file::path & pathApplication)
      {

         m_pdirectorysystem->m_pathApplication = pathApplication;

         m_pdirectorycontext->m_pdirectorysystem = m_pdirectorysystem;

         m_pfilecontext->m_pdirectorysystem = m_pdirectorysystem;

         m_pfilecontext->m_pdirectorycontext = m_pdirectorycontext;

      }


      ::file_context * operator -> () { return m_pfilecontext; }


   };


   std::filesystem::path leaf_of_zeros(const std::filesystem::path & pathRoot, int iLevels)
   {

      auto path = pathRoot;

      for (int i = 0; i < iLevels; i++)
      {

         path /= "00";

      }

      return path;

   }


   std::string relative_text(const temporary_folder & folder, const ::file::path & path)
   {

      return std::filesystem::path(path.c_str()).lexically_relative(folder.m_path).generic_string();

   }


} // namespace


TEST(FileContextDated, AnEmptyRootGetsTwentyFourZeroFoldersAndTheFirstFile)
{

   temporary_folder folder("file_context_dated_");

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   auto path = pfilecontext->time_square_path(folder.path(), "x", ".png");

   auto pathExpected = leaf_of_zeros(folder.m_path, 24) / "x00.png";

   EXPECT_EQ(std::filesystem::path(path.c_str()), pathExpected);
   EXPECT_TRUE(std::filesystem::is_regular_file(pathExpected));

   auto pathSecond = pfilecontext->time_square_path(folder.path(), "x", ".png");

   EXPECT_EQ(std::filesystem::path(pathSecond.c_str()), leaf_of_zeros(folder.m_path, 24) / "x01.png");

}


TEST(FileContextDated, AFullLeafMovesToTheNextSiblingAndAFullTopEnds)
{

   temporary_folder folder("file_context_dated_");

   auto pathLeaf = leaf_of_zeros(folder.m_path, 24);

   std::filesystem::create_directories(pathLeaf);

   // The title's own files count; another title's and names without two digits do not.
   for (auto psz : { "x99.png", "y42.png", "x-notes.png" })
   {

      std::ofstream(pathLeaf / psz) << "";

   }

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   auto path = pfilecontext->time_square_path(folder.path(), "x", ".png");

   EXPECT_EQ(std::filesystem::path(path.c_str()), leaf_of_zeros(folder.m_path, 23) / "01" / "x00.png");

   temporary_folder folderFull("file_context_dated_full_");

   std::filesystem::create_directories(folderFull.m_path / "99");

   EXPECT_TRUE(pfilecontext->time_square_path(folderFull.path(), "x", ".png").is_empty());

}


TEST(FileContextDated, HighestNumberedNameDropsPrefixedNamesWithoutDigits)
{

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   ::file::path_array patha;

   // The prefix is compared without case: X57 counts for x.
   for (auto psz : { "/t/X57.png", "/t/x12.png", "/t/xy.png", "/t/x1.png", "/t/other99.png" })
   {

      patha.add(::file::path(psz));

   }

   EXPECT_EQ(pfilecontext->highest_numbered_name("x", patha), 57);
   EXPECT_EQ(patha.get_count(), 3);

   ::file::path_array pathaEmpty;

   EXPECT_EQ(pfilecontext->highest_numbered_name("x", pathaEmpty), -1);

}


TEST(FileContextDated, UniqueTimePathTakesTheFirstFreeNumber)
{

   temporary_folder folder("file_context_unique_time_");

   auto pfilecontext = ::pointer < dated_file_context >::adopt(new dated_file_context());

   pfilecontext->m_pathTime = folder.path();

   auto path0 = pfilecontext->unique_time_path("log", "txt");
   auto path1 = pfilecontext->unique_time_path("log", "txt");

   EXPECT_EQ(relative_text(folder, path0), "log-0.txt");
   EXPECT_EQ(relative_text(folder, path1), "log-1.txt");
   EXPECT_TRUE(std::filesystem::is_regular_file(path1.c_str()));

   folder.write("log-2.txt", "someone else's");

   EXPECT_EQ(relative_text(folder, pfilecontext->unique_time_path("log", "txt")), "log-3.txt");

}


TEST(FileContextDated, DeferLocalCopyKeepsAnExistingLocalFile)
{

   temporary_folder folder("file_context_local_copy_");

   folder.write("picture.png", "png");

   auto pfilecontext = ::pointer < dated_file_context >::adopt(new dated_file_context());

   pfilecontext->m_pathTime = folder.path("time");

   EXPECT_STREQ(pfilecontext->defer_local_copy(folder.path("picture.png")).c_str(), folder.path("picture.png").c_str());
   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "time"));

}


TEST(FileContextDated, TheTreeStartsAtTheDirectoryContextsTimeFolderNotAmongTheNumberedNames)
{

   temporary_folder folder("file_context_dated_root_");

   linked_file_context filecontext(folder.path("app"));

   // A "name-n" file of the service's time folder begins with digits, as a level folder does.
   auto pathUnique = filecontext->unique_time_path("2024-report", "txt");

   ASSERT_EQ(relative_text(folder, pathUnique), "app/time/2024-report-0.txt");

   auto path = filecontext->dated_file_path("x", ".png");

   EXPECT_EQ(std::filesystem::path(path.c_str()), leaf_of_zeros(folder.m_path / "app" / "time" / "time", 24) / "x00.png");

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "app" / "time" / "2024"));

}


TEST(FileContextDated, AFileThatCannotBeCreatedGivesTheEmptyPathAndAFileInPlaceOfALevelRaises)
{

   temporary_folder folder("file_context_dated_fail_");

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   // The name leads into a folder that is not there.
   EXPECT_TRUE(pfilecontext->time_square_path(folder.path(), "missing/x", ".png").is_empty());

   EXPECT_TRUE(std::filesystem::is_directory(leaf_of_zeros(folder.m_path, 24))) << "the descent's folders stay";

   temporary_folder folderBlocked("file_context_dated_blocked_");

   folderBlocked.write("00", "a file where the first level folder goes");

   try
   {

      pfilecontext->time_square_path(folderBlocked.path(), "x", ".png");

      ADD_FAILURE() << "a file in place of a level folder gave a path";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "time square dir does not exist");

   }

}


TEST(FileContextDated, DeferLocalCopyCopiesAReadablePathAndLeavesNothingForAMissingOne)
{

   temporary_folder folder("file_context_local_copy_");

   linked_file_context filecontext(folder.path("app"));

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/pictures/source.data.bin"] = { 200, "", std::string("copied\0bytes", 12) };

   server.start();

   // A web address is no local file: the copy is made in the dated tree under its name pattern.
   auto pathCopy = filecontext->defer_local_copy(::file::path(::string((server.base_url() + "/pictures/source.data.bin").c_str())));

   auto pathLeaf = leaf_of_zeros(folder.m_path / "app" / "time" / "time", 24);

   ASSERT_EQ(std::filesystem::path(pathCopy.c_str()), pathLeaf / "source00.data.bin");

   std::ifstream stream(pathCopy.c_str(), std::ios::binary);

   std::string strCopied((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

   EXPECT_EQ(strCopied, std::string("copied\0bytes", 12));

   try
   {

      filecontext->defer_local_copy(folder.path("missing.txt"));

      ADD_FAILURE() << "a missing source gave a copy";

   }
   catch (const ::exception & exception)
   {

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("could not open input file"), std::string::npos) << exception.m_strMessage.c_str();

   }

   EXPECT_FALSE(std::filesystem::exists(pathLeaf / "missing00.txt")) << "the name reserved for it is gone";

}


TEST(FileContextDated, ADatedFileIsOpenForWritingAndTimePathsLieInTheServicesTimeFolder)
{

   temporary_folder folder("file_context_dated_file_");

   linked_file_context filecontext(folder.path("app"));

   auto pathLeaf = leaf_of_zeros(folder.m_path / "app" / "time" / "time", 24);

   for (auto psz : { "log00.txt", "log01.txt" })
   {

      auto pfile = filecontext->create_dated_file("log", ".txt");

      ASSERT_TRUE(pfile.is_set() && pfile->is_opened()) << psz;

      pfile->write(psz, 5);

      pfile->close();

      std::ifstream stream(pathLeaf / psz, std::ios::binary);

      std::string str((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

      EXPECT_EQ(str, std::string(psz, 5));

   }

   auto pfileNested = filecontext->create_writable_file(folder.path("made/on/the/way.txt"));

   EXPECT_TRUE(pfileNested.is_set() && pfileNested->is_opened());

   EXPECT_EQ(relative_text(folder, filecontext->time_path("a.txt")), "app/time/a.txt");

}
