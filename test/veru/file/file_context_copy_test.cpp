#include "linked_tree.h"
#include "temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/file/open_flags.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>

#include <chrono>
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


   // A file's modification time in whole seconds since 1970.
   long long modification_seconds(const std::filesystem::path & path)
   {

      auto time = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path));

      return std::chrono::duration_cast < std::chrono::seconds >(time.time_since_epoch()).count();

   }


   void set_modification_seconds(const std::filesystem::path & path, long long iSeconds)
   {

      std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(iSeconds))));

   }


   long long now_seconds()
   {

      return std::chrono::duration_cast < std::chrono::seconds >(std::chrono::system_clock::now().time_since_epoch()).count();

   }


   size_t file_count(const std::filesystem::path & path)
   {

      size_t iCount = 0;

      for (auto & entry : std::filesystem::recursive_directory_iterator(path))
      {

         iCount += entry.is_regular_file() ? 1 : 0;

      }

      return iCount;

   }


   // A file in memory whose closing can be refused.
   class closing_refused_file :
      public ::memory_file
   {
   public:


      bool m_bRefuseClose = false;


      using ::memory_file::memory_file;


      long long close() override
      {

         if (m_bRefuseClose)
         {

            throw ::exception(::error_failed, "closing refused");

         }

         return ::memory_file::close();

      }


   };


} // namespace


TEST(FileContextCopy, NumberedCopiesSkipEveryTakenName)
{

   temporary_folder folder("file_context_copy_");

   folder.write("report.txt", "report");
   folder.write("notes", "notes");
   folder.write("notes.c", "c");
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
      { "notes.c", "notes.c-copy-1-c" },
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

   // The file's own folder by another spelling is still its own folder.
   struct spelling_t { const char * pszFolder; const char * pszExpected; };

   const spelling_t spellings[] =
   {
      { "/.", "notes-copy-3" },
      { "/other/..", "notes-copy-4" },
   };

   for (const auto & spelling : spellings)
   {

      auto pathFolder = ::file::path(::string(folder.path().c_str()) + spelling.pszFolder);

      EXPECT_EQ(name_of(pfilecontext->copy_to_folder(pathFolder, folder.path("notes"))), spelling.pszExpected) << spelling.pszFolder;

   }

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


// The tree is listed before anything is made: a copy into the source's own child holds the
// source as it was and stops, natively and under Wine alike.
TEST(FileContextCopy, AFolderCopiedIntoItsOwnChildHoldsTheSourceAsItWasAndEnds)
{

   temporary_folder folder("file_context_copy_");

   std::filesystem::create_directories(folder.m_path / "src" / "sub" / "deeper");
   std::filesystem::create_directories(folder.m_path / "src" / "empty");
   folder.write("src/a.txt", "a");
   folder.write("src/sub/b.txt", "b");
   folder.write("src/sub/deeper/c.txt", "c");

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   EXPECT_NO_THROW(pfilecontext->copy(::payload(folder.path("src/sub/copy")), ::payload(folder.path("src")), false, 0));

   auto pathCopy = folder.m_path / "src" / "sub" / "copy";

   EXPECT_EQ(copied_bytes_of(pathCopy / "a.txt"), "a");
   EXPECT_EQ(copied_bytes_of(pathCopy / "sub" / "b.txt"), "b");
   EXPECT_EQ(copied_bytes_of(pathCopy / "sub" / "deeper" / "c.txt"), "c");
   EXPECT_TRUE(std::filesystem::is_directory(pathCopy / "empty"));
   EXPECT_FALSE(std::filesystem::exists(pathCopy / "sub" / "copy")) << "the copy is not copied into itself";
   EXPECT_EQ(file_count(folder.m_path / "src"), 6u);

}


// A source held open is streamed: its bytes, and the times it keeps (a file in memory keeps
// none, so the copy has its own).
TEST(FileContextCopy, AHeldSourceIsStreamedWithItsBytesAndTheTimesItKeeps)
{

   temporary_folder folder("file_context_copy_");

   const long long iHeldSeconds = 981173106;

   folder.write("held.txt", "held bytes");

   set_modification_seconds(folder.m_path / "held.txt", iHeldSeconds);

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   auto pmemory = ::pointer < ::memory_file >::adopt(new ::memory_file("memory bytes", 12));

   const long long iBefore = now_seconds();

   pfilecontext->copy(::payload(folder.path("from memory.txt")), ::payload((::particle *) pmemory.m_p), false, 0);

   EXPECT_EQ(copied_bytes_of(folder.m_path / "from memory.txt"), "memory bytes");
   EXPECT_GE(modification_seconds(folder.m_path / "from memory.txt"), iBefore - 2) << "no time of 1970 applied";

   auto preader = pfilecontext->get_reader(::payload(folder.path("held.txt")), ::file::e_open_read | ::file::e_open_binary);

   ASSERT_TRUE(preader);

   pfilecontext->copy(::payload(folder.path("into/from held.txt")), ::payload((::particle *) preader.m_p), false, 0);

   EXPECT_EQ(copied_bytes_of(folder.m_path / "into" / "from held.txt"), "held bytes");
   EXPECT_EQ(modification_seconds(folder.m_path / "into" / "from held.txt"), iHeldSeconds);

}


// A folder link is copied as nothing: one leading back up (src/sub/up -> ..) would otherwise
// be followed at every level, until the path is too long to open.
TEST(FileContextCopy, AFolderLinkLeadingBackUpTheSourceIsNotFollowed)
{

   temporary_folder folder("file_context_copy_");

   auto pathTree = linked_tree(folder);

   if (pathTree.empty())
   {

      GTEST_SKIP() << "run by the folder link check, which makes the links";

   }

   ASSERT_TRUE(std::filesystem::exists(pathTree / "src" / "sub" / "up" / "a.txt")) << "the link leads back up";

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   auto pathCopy = pathTree / "dst";

   std::string strFailure = "none";

   try
   {

      pfilecontext->copy(::payload(::file::path((const char *) pathCopy.u8string().c_str())), ::payload(::file::path((const char *) (pathTree / "src").u8string().c_str())), false, 0);

   }
   catch (const ::exception & exception)
   {

      strFailure = "\"" + std::string(exception.m_strMessage.c_str()) + "\"";

   }

   EXPECT_EQ(strFailure, "none");

   EXPECT_EQ(copied_bytes_of(pathCopy / "a.txt"), "a");
   EXPECT_EQ(copied_bytes_of(pathCopy / "sub" / "b.txt"), "b");
   EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pathCopy / "sub" / "up")));
   EXPECT_EQ(file_count(pathCopy), 2u) << "one copy of a.txt";

}


// Opening the target would empty the source: a file copied onto itself, named or held open,
// stays as it was.
TEST(FileContextCopy, AFileCopiedOntoItselfStaysAsItWas)
{

   temporary_folder folder("file_context_copy_");

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   struct case_t { const char * pszTarget; bool bHeld; };

   const case_t cases[] =
   {
      { "self.txt", false },
      { "self.txt", true },
      { "./self.txt", true },
   };

   for (const auto & c : cases)
   {

      folder.write("self.txt", "self bytes");

      auto pathTarget = ::file::path(::string(folder.path().c_str()) + "/" + c.pszTarget);

      ::pointer < ::file::file > preader;

      if (c.bHeld)
      {

         preader = pfilecontext->get_reader(::payload(folder.path("self.txt")), ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary);

         ASSERT_TRUE(preader);

      }

      auto payloadSource = c.bHeld ? ::payload((::particle *) preader.m_p) : ::payload(folder.path("self.txt"));

      EXPECT_NO_THROW(pfilecontext->copy(::payload(pathTarget), payloadSource, false, 0)) << pathTarget.c_str() << " held " << c.bHeld;

      preader.release();

      EXPECT_EQ(copied_bytes_of(folder.m_path / "self.txt"), "self bytes") << pathTarget.c_str() << " held " << c.bHeld;

   }

}


// The bytes are copied whatever happens on closing; a refused closing is then told, naming
// which side refused it.
TEST(FileContextCopy, ARefusedClosingAfterTheTransferIsToldForTheSideThatRefusedIt)
{

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   struct case_t { bool bReaderRefuses; bool bWriterRefuses; bool bFailIfExists; const char * pszExpected; };

   const case_t cases[] =
   {
      { true, false, false, "During copy, failed to close input file \"\" bFailIfExists=0" },
      { true, false, true, "During copy, failed to close input file \"\" bFailIfExists=1" },
      { false, true, false, "During copy, failed to close output file \"\" bFailIfExists=0" },
      { false, true, true, "During copy, failed to close output file \"\" bFailIfExists=1" },
      { true, true, false, "During copy, failed to close both input file \"\" and output file \"\" bFailIfExists=0" },
      { false, false, true, "none" },
   };

   for (const auto & c : cases)
   {

      auto preader = ::pointer < closing_refused_file >::adopt(new closing_refused_file("copied", 6));

      auto pwriter = ::pointer < closing_refused_file >::adopt(new closing_refused_file());

      preader->m_bRefuseClose = c.bReaderRefuses;

      pwriter->m_bRefuseClose = c.bWriterRefuses;

      std::string strFailure = "none";

      try
      {

         pfilecontext->copy(::payload((::particle *) pwriter.m_p), ::payload((::particle *) preader.m_p), c.bFailIfExists, 0);

      }
      catch (const ::exception & exception)
      {

         strFailure = exception.m_strMessage.c_str();

      }

      EXPECT_EQ(strFailure, c.pszExpected);

      EXPECT_EQ(std::string((const char *) pwriter->data_begin(), (size_t) pwriter->get_size()), "copied") << c.pszExpected;

      preader->m_bRefuseClose = false;

      pwriter->m_bRefuseClose = false;

   }

}
