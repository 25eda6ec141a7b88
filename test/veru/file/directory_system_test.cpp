#include "temporary_folder.h"

#include "veru/file/directory_system.h"
#include "veru/file/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


namespace
{


   // "name:f" for a file, "name:d" for a folder, sorted: the order of entries is the file system's.
   std::vector < std::string > entries_of(const ::file::listing & listing)
   {

      std::vector < std::string > stra;

      for (auto & path : listing)
      {

         stra.push_back(std::string(path.name().c_str()) + (path.m_eflag & ::file::e_flag_folder ? ":d" : ":f"));

      }

      std::sort(stra.begin(), stra.end());

      return stra;

   }


} // namespace


TEST(DirectorySystem, EnumerateListsTheFolderWithFilesAndFoldersMarked)
{

   temporary_folder folder("directory_system_test_");

   folder.write("a.txt", "a");

   folder.write("b.dll", "b");

   std::filesystem::create_directories(folder.m_path / "sub");

   auto pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

   ::file::listing listing;

   listing.m_pathFolder = folder.path();

   EXPECT_TRUE(pdirectorysystem->enumerate(listing));

   EXPECT_EQ(entries_of(listing), (std::vector < std::string >{ "a.txt:f", "b.dll:f", "sub:d" }));

   ::file::listing listingMissing;

   listingMissing.m_pathFolder = folder.path("missing");

   EXPECT_NO_THROW(pdirectorysystem->enumerate(listingMissing));

   EXPECT_TRUE(listingMissing.is_empty());

   ::file::listing listingRefused;

   listingRefused.m_pathFolder = folder.path();

   listingRefused.m_iDepth = -1;

   EXPECT_FALSE(pdirectorysystem->enumerate(listingRefused)) << "a negative depth";

   EXPECT_TRUE(listingRefused.is_empty());

}


TEST(DirectorySystem, ProgramFolderHoldsTheRunningTestProgram)
{

   auto pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

   ::file::listing listing;

   listing.m_pathFolder = pdirectorysystem->program_folder();

   ASSERT_FALSE(listing.m_pathFolder.is_empty());

   pdirectorysystem->enumerate(listing);

   auto straEntries = entries_of(listing);

   auto bFound = std::any_of(straEntries.begin(), straEntries.end(), [](const std::string & str) { return str == "veru_test:f" || str == "veru_test.exe:f"; });

   EXPECT_TRUE(bFound);

}
