#include "temporary_folder.h"

#include "veru/file/file_context.h"
#include "veru/string_array/path_array.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

   for (auto psz : { "/t/X07.png", "/t/x12.png", "/t/xy.png", "/t/x1.png", "/t/other99.png" })
   {

      patha.add(::file::path(psz));

   }

   EXPECT_EQ(pfilecontext->highest_numbered_name("x", patha), 12);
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
