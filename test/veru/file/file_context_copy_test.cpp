#include "temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>


namespace
{


   std::string copied_bytes_of(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      std::stringstream stringstream;

      stringstream << stream.rdbuf();

      return stringstream.str();

   }


   std::string name_of(const ::file::path & path)
   {

      return std::filesystem::path(path.c_str()).filename().string();

   }


} // namespace


TEST(FileContextCopy, NumberedCopiesSkipEveryTakenName)
{

   temporary_folder folder("file_context_copy_");

   folder.write("report.txt", "report");
   folder.write("notes", "notes");
   std::filesystem::create_directories(folder.m_path / "photos" / "empty");
   folder.write("photos/one.png", "png");
   // A folder of the first number exists: the copy must not merge into it.
   std::filesystem::create_directories(folder.m_path / "photos-copy-1");

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   struct case_t { const char * pszSource; const char * pszExpected; };

   const case_t cases[] =
   {
      { "report.txt", "report.txt-copy-1-txt" },
      { "report.txt", "report.txt-copy-2-txt" },
      { "notes", "notes-copy-1" },
      { "photos", "photos-copy-2" },
   };

   for (const auto & c : cases)
   {

      auto path = pfilecontext->copy_with_numbered_name(folder.path(c.pszSource));

      EXPECT_EQ(name_of(path), c.pszExpected) << c.pszSource;

   }

   EXPECT_EQ(copied_bytes_of(folder.m_path / "report.txt-copy-1-txt"), "report");
   EXPECT_EQ(copied_bytes_of(folder.m_path / "photos-copy-2" / "one.png"), "png");
   EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "photos-copy-2" / "empty"));
   EXPECT_TRUE(std::filesystem::is_empty(folder.m_path / "photos-copy-1"));

   EXPECT_EQ(name_of(pfilecontext->copy_to_folder(folder.path(), folder.path("notes"))), "notes-copy-2");

   std::filesystem::create_directories(folder.m_path / "other");

   auto pathOther = pfilecontext->copy_to_folder(folder.path("other"), folder.path("notes"));

   EXPECT_EQ(copied_bytes_of(std::filesystem::path(pathOther.c_str())), "notes");
   EXPECT_EQ(name_of(pathOther), "notes");

}


TEST(FileContextCopy, FailIfExistsLeavesTheTargetAndOverwriteReplacesIt)
{

   temporary_folder folder("file_context_copy_");

   folder.write("new.txt", "new");
   folder.write("old.txt", "old");

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   EXPECT_THROW(pfilecontext->copy(::payload(folder.path("old.txt")), ::payload(folder.path("new.txt")), true, 0), ::exception);
   EXPECT_EQ(copied_bytes_of(folder.m_path / "old.txt"), "old");

   pfilecontext->copy(::payload(folder.path("old.txt")), ::payload(folder.path("new.txt")), false, 0);

   EXPECT_EQ(copied_bytes_of(folder.m_path / "old.txt"), "new");

   // Into an existing folder: under the source's name; into a missing folder: made first.
   std::filesystem::create_directories(folder.m_path / "into");

   pfilecontext->copy(::payload(folder.path("into")), ::payload(folder.path("new.txt")), false, 0);
   pfilecontext->copy(::payload(folder.path("made/later/n.txt")), ::payload(folder.path("new.txt")), false, 0);

   EXPECT_EQ(copied_bytes_of(folder.m_path / "into" / "new.txt"), "new");
   EXPECT_EQ(copied_bytes_of(folder.m_path / "made" / "later" / "n.txt"), "new");

}
