#include "open_descriptors.h"
#include "temporary_folder.h"

#include "veru/exception/file_exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_system.h"
#include "veru/file/open_flags.h"
#include "veru/file/path_system.h"
#include "veru/file/stdio_file.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#if defined(_WIN32)
void veru_windows_common_factory(::factory::factory * pfactory);
#else
#include <unistd.h>
#endif


namespace
{


   // The three services linked as the system links them.
   class linked_file_services
   {
   public:

      ::pointer < ::path_system > m_ppathsystem = ::pointer < ::path_system >::adopt(new ::path_system());
      ::pointer < ::directory_system > m_pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());
      ::pointer < ::file_system > m_pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());

      linked_file_services()
      {
         m_ppathsystem->m_pdirectorysystem = m_pdirectorysystem;
         m_pdirectorysystem->m_ppathsystem = m_ppathsystem;
         m_pfilesystem->m_pdirectorysystem = m_pdirectorysystem;
         m_pfilesystem->m_ppathsystem = m_ppathsystem;
      }

      ::file_system * operator -> () { return m_pfilesystem; }

   };


   // A file system whose file goes, removed by another, just before it erases it.
   class erase_racing_file_system :
      public ::file_system
   {
   public:


      void erase_file(const ::file::path & path) override
      {

         std::filesystem::remove(std::filesystem::path(path.c_str()));

         throw ::exception(::error_file_not_found);

      }


   };


   // A file system whose deletions the operating system refuses.
   class erase_refusing_file_system :
      public ::file_system
   {
   public:


      void erase_file(const ::file::path &) override { throw ::exception(::error_failed); }


   };


   std::string file_bytes_of(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      std::stringstream stringstream;

      stringstream << stream.rdbuf();

      return stringstream.str();

   }


   std::string memory_bytes_of(const ::memory & memory)
   {

      return memory.size() > 0 ? std::string((const char *) memory.data(), (size_t) memory.size()) : std::string();

   }


   ::block text_block(const std::string & str)
   {

      return ::block(str.data(), (memsize) str.size());

   }


} // namespace


TEST(FileSystem, AsMemoryHonoursTheLimitAndQuietMissingFiles)
{

   temporary_folder folder("fs_as_memory_");

   folder.write("four.bin", std::string("ab\0d", 4));

   linked_file_services fs;

   auto path = folder.path("four.bin");

   EXPECT_EQ(memory_bytes_of(fs->as_memory(path, -1)), std::string("ab\0d", 4));

   EXPECT_EQ(fs->as_memory(path, 10).size(), 4);

   EXPECT_EQ(fs->as_memory(path, 0).size(), 0);

   EXPECT_EQ(fs->as_memory(path, 3).size(), 3);

   EXPECT_EQ(fs->as_memory(folder.path("missing"), -1, true).size(), 0);

   // A folder is refused at the open on both systems, not read as a stream of 2^63 - 1 bytes.
   EXPECT_THROW(fs->as_memory(folder.path()), ::file::exception);

   EXPECT_THROW(fs->as_memory(folder.path(), -1, true), ::file::exception) << "a folder is no missing file";

   try
   {

      fs->as_memory(folder.path("missing"));

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_file_not_found);

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("fopen"), std::string::npos);

   }

}


TEST(FileSystem, FindTextFindsOccurrencesAcrossWindowsAndAfterNulBytes)
{

   temporary_folder folder("fs_find_text_");

   linked_file_services fs;

   auto iDescriptors = open_descriptor_count();

   EXPECT_EQ(fs->find_text(folder.path("missing"), text_block(std::string(4096, 'x'))), -3);

   EXPECT_EQ(fs->find_text(folder.path("missing"), text_block("abc")), -2);

   struct case_t { long long iOffset; const char * pszNeedle; };

   const case_t cases[] = { { 4094, "needle" }, { 4096 + 4090, "needle" }, { 3 * 4096 - 1, "zq" }, { 10, "after" }, { 0, "" } };

   for (const auto & c : cases)
   {

      std::string strBytes(20000, '.');

      // A NUL byte before the occurrence must not end the search.
      strBytes[2] = '\0';

      strBytes.replace((size_t) c.iOffset, ::strlen(c.pszNeedle), c.pszNeedle);

      folder.write("hay.bin", strBytes);

      EXPECT_EQ(fs->find_text(folder.path("hay.bin"), text_block(c.pszNeedle)), c.iOffset) << c.pszNeedle << " at " << c.iOffset;

   }

   EXPECT_EQ(fs->find_text(folder.path("hay.bin"), text_block("absent")), -1);

   folder.write("empty.bin", "");

   EXPECT_EQ(fs->find_text(folder.path("empty.bin"), text_block("")), -1);

   EXPECT_EQ(open_descriptor_count(), iDescriptors) << "every way out of the search closes its stream";

}


TEST(FileSystem, LineCountsCrLfCrAndLfAsOneEndEach)
{

   temporary_folder folder("fs_line_");

   folder.write("lines.txt", "a\r\nb\rc\nd");

   linked_file_services fs;

   const char * pszaExpected[] = { "a", "b", "c", "d", "" };

   for (long long i = 0; i < 5; i++)
   {

      EXPECT_STREQ(fs->line(folder.path("lines.txt"), i).c_str(), pszaExpected[i]) << i;

   }

   EXPECT_STREQ(fs->line(folder.path("lines.txt"), -1).c_str(), "");

   folder.write("crlf.txt", "a\r\nb\r\nc");

   EXPECT_STREQ(fs->line(folder.path("crlf.txt"), 1).c_str(), "b");

   EXPECT_THROW(fs->line(folder.path("missing.txt"), 0), ::file::exception);

}


TEST(FileSystem, AppendCreatesTheFolderChainAndAppends)
{

   temporary_folder folder("fs_append_");

   linked_file_services fs;

   auto path = folder.path("a/b/c/log.txt");

   fs->append(path, text_block("one"));

   fs->append_wait(path, text_block("two"), ::veru::time(1, 0));

   fs->append_whole(path, text_block("three"));

   EXPECT_EQ(file_bytes_of(folder.m_path / "a/b/c/log.txt"), "onetwothree");

   fs->append_whole(folder.path("d/e/whole.txt"), text_block("whole"));

   EXPECT_EQ(file_bytes_of(folder.m_path / "d/e/whole.txt"), "whole") << "the whole append makes its own folders";

}


#if !defined(_WIN32)


TEST(FileSystem, AppendThatCannotReachTheDiskRaises)
{

   linked_file_services fs;

   // A short block fails at the close, one larger than the stream's buffer at the write.
   for (const auto & str : { std::string("lost"), std::string(1024 * 1024, 'x') })
   {

      EXPECT_THROW(fs->append(::file::path("/dev/full"), text_block(str)), ::file::exception) << str.size();

   }

}


#endif


TEST(FileSystem, ReadMemoryAndReadBlockUseTextMode)
{

   temporary_folder folder("fs_text_mode_");

   folder.write("a.txt", "x\r\ny\r\n");

   linked_file_services fs;

   ::memory memory;

   fs->read_memory(memory, folder.path("a.txt"));

#if defined(_WIN32)
   EXPECT_EQ(memory_bytes_of(memory), "x\ny\n");
#else
   EXPECT_EQ(memory_bytes_of(memory), "x\r\ny\r\n");
#endif

   char sz[16] = {};

   EXPECT_EQ(fs->read_block(folder.path("a.txt"), sz, 2), 2);

#if defined(_WIN32)
   EXPECT_EQ(std::string(sz), "x\n");
#else
   EXPECT_EQ(std::string(sz), "x\r");
#endif

   fs->read_memory(memory, folder.path("missing.txt"), -1, true);

   EXPECT_EQ(memory.size(), 0);

   EXPECT_THROW(fs->read_memory(memory, folder.path("missing.txt")), ::exception);

}


TEST(FileSystem, StringsLoseTheByteOrderMarkAndMissingFilesReadEmpty)
{

   temporary_folder folder("fs_strings_");

   folder.write("bom.txt", "\xEF\xBB\xBF" "A");

   linked_file_services fs;

   EXPECT_STREQ(fs->as_string(folder.path("bom.txt")).c_str(), "A");

   EXPECT_STREQ(fs->safe_as_string(folder.path("bom.txt")).c_str(), "A");

   EXPECT_STREQ(fs->plain_as_string(folder.path("bom.txt")).c_str(), "A");

   EXPECT_STREQ(fs->safe_as_string(folder.path("missing")).c_str(), "");

   EXPECT_STREQ(fs->safe_as_string(folder.path("bom.txt/missing")).c_str(), "") << "below a file, as below a missing folder";

   EXPECT_EQ(fs->plain_as_memory(folder.path("missing")).size(), 0);

   EXPECT_TRUE(fs->same_contents(folder.path("missing1"), folder.path("missing2")));

   EXPECT_FALSE(fs->same_contents(folder.path("missing1"), folder.path("bom.txt")));

   EXPECT_FALSE(fs->same_contents(folder.path("bom.txt"), folder.path("missing1")));

}


TEST(FileSystem, ExistsTakesDataUrlsAndRefusesFoldersAndEmptyPaths)
{

   temporary_folder folder("fs_exists_");

   folder.write("a.txt", "a");

   linked_file_services fs;

   EXPECT_TRUE(fs->exists(::file::path("DATA:x")));

   EXPECT_TRUE(fs->exists(folder.path("a.txt")));

   EXPECT_FALSE(fs->exists(folder.path()));

   EXPECT_FALSE(fs->exists(folder.path("b.txt")));

   EXPECT_TRUE(fs->text_exists(folder.path("a.txt")));

   EXPECT_FALSE(fs->text_exists(folder.path("b.txt")));

   EXPECT_FALSE(fs->text_exists(folder.path()));

   EXPECT_FALSE(fs->text_exists(""));

   EXPECT_THROW(fs->exists(::file::path()), ::exception);

}


TEST(FileSystem, DeviceNamesAreNoExistingFilesOnWindows)
{

   temporary_folder folder("fs_devices_");

   linked_file_services fs;

   struct case_t { const char * pszName; bool bDevice; };

   const case_t cases[] =
   {
      { "NUL", true }, { "con", true }, { "COM1", true }, { "con.txt", true }, { "Lpt9.log", true },
      { "aux .txt", true }, { "prn.", true }, { "com1:", true }, { "CONOUT$", true }, { "conin$", true },
      { "console.txt", false }, { "com10", false }, { "lpt0", false }, { "nullify", false }, { "con$", false },
   };

   for (const auto & c : cases)
   {

#if defined(_WIN32)
      const bool bFile = !c.bDevice;
#else
      // Elsewhere these are plain names.
      const bool bFile = true;
#endif

      if (bFile)
      {

         folder.write(c.pszName, "x");

      }

      EXPECT_EQ(fs->exists(folder.path(c.pszName)), bFile) << c.pszName;

      EXPECT_EQ(fs->text_exists(folder.path(c.pszName)), bFile) << c.pszName;

#if defined(_WIN32)
      if (c.bDevice)
      {

         EXPECT_FALSE(fs->text_exists(c.pszName)) << "relative " << c.pszName;

      }
#endif

   }

#if defined(_WIN32)
   // The literal long form names a file called NUL, which only that form can make.
   std::string strLiteral = "\\\\?\\" + std::string(folder.path().c_str()) + "\\NUL";

   std::replace(strLiteral.begin(), strLiteral.end(), '/', '\\');

   ASSERT_TRUE(::create_new_file(strLiteral.c_str()));

   EXPECT_TRUE(fs->text_exists(strLiteral.c_str())) << strLiteral;

   ::delete_file(strLiteral.c_str());

   // A drive's current folder is no folder part: its device is still a device.
   for (const char * pszName : { "C:NUL", "c:com1.txt" })
   {

      EXPECT_FALSE(fs->text_exists(pszName)) << pszName;

   }
#endif

}


TEST(FileSystem, PutContentsReplacesWholeAndLeavesNoTemporaryFile)
{

   temporary_folder folder("fs_put_");

   linked_file_services fs;

   auto path = folder.path("sub/out.bin");

   fs->put_contents(path, text_block(std::string("a\nb\0c", 5)));

   fs->put_contents(path, text_block(std::string("\n\n", 2)));

   EXPECT_EQ(file_bytes_of(folder.m_path / "sub/out.bin"), "\n\n");

   fs->put_block(path, ::block());

   EXPECT_EQ(file_bytes_of(folder.m_path / "sub/out.bin"), "");

   int iEntries = 0;

   for ([[maybe_unused]] const auto & entry : std::filesystem::directory_iterator(folder.m_path / "sub"))
   {

      iEntries++;

   }

   EXPECT_EQ(iEntries, 1);

   // Private contents go through a temporary file too; one that cannot take the target's
   // place (a folder stands there) raises and leaves nothing behind.
   fs->put_private_contents(folder.path("sub/secret.txt"), text_block("key"));

   EXPECT_EQ(file_bytes_of(folder.m_path / "sub/secret.txt"), "key");

   std::filesystem::create_directories(folder.m_path / "sub/taken/inner");

   EXPECT_ANY_THROW(fs->put_private_contents(folder.path("sub/taken"), text_block("key")));

   iEntries = 0;

   for ([[maybe_unused]] const auto & entry : std::filesystem::directory_iterator(folder.m_path / "sub"))
   {

      iEntries++;

   }

   EXPECT_EQ(iEntries, 3) << "out.bin, secret.txt and the folder, no temporary file";

}


// Callers with folders of their own put their directory service in the system's place; the
// services linked with the one it replaced go on naming it.
TEST(FileSystem, WholeFileWritesGoOnAfterTheSystemsDirectoryServiceIsReplaced)
{

   temporary_folder folder("fs_replaced_directory_");

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

#if defined(_WIN32)
   ::veru_windows_common_factory(psystem->m_pfactoryProcess);
#endif

   psystem->create_file_services();

   psystem->m_pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

   psystem->m_pfilesystem->put_contents(folder.path("sub/out.txt"), text_block("written"));

   EXPECT_EQ(file_bytes_of(folder.m_path / "sub/out.txt"), "written");

   EXPECT_TRUE(psystem->m_pfilesystem->exists(folder.path("sub/out.txt")));

}


TEST(FileSystem, LinesAddedOnceAndOccurrencesErased)
{

   temporary_folder folder("fs_edit_");

   linked_file_services fs;

   folder.write("a.txt", "a");

   EXPECT_TRUE(fs->add_line_if_missing(folder.path("a.txt"), "b"));

   EXPECT_EQ(file_bytes_of(folder.m_path / "a.txt"), "a\nb\n");

   EXPECT_FALSE(fs->add_line_if_missing(folder.path("a.txt"), "A"));

   EXPECT_EQ(file_bytes_of(folder.m_path / "a.txt"), "a\nb\n");

   EXPECT_TRUE(fs->add_line_if_missing(folder.path("new.txt"), "b"));

   EXPECT_EQ(file_bytes_of(folder.m_path / "new.txt"), "b\n");

   // A CR LF pair ends one line: the line after it is found.
   folder.write("crlf.txt", "x\r\nb");

   EXPECT_FALSE(fs->add_line_if_missing(folder.path("crlf.txt"), "b"));

   folder.write("e.txt", "aabb");

   EXPECT_EQ(fs->erase_occurrences(folder.path("e.txt"), "ab"), 2);

   EXPECT_EQ(file_bytes_of(folder.m_path / "e.txt"), "");

   folder.write("one.txt", "xaby");

   EXPECT_EQ(fs->erase_occurrences(folder.path("one.txt"), "ab"), 1);

   EXPECT_EQ(file_bytes_of(folder.m_path / "one.txt"), "xy");

}


TEST(FileSystem, RangesAreClippedToTheFile)
{

   temporary_folder folder("fs_range_");

   folder.write("a.txt", "0123456789");

   linked_file_services fs;

   struct case_t { long long iOffset; long long iLength; const char * pszExpected; };

   const case_t cases[] = { { 2, 3, "234" }, { 8, 10, "89" }, { -3, 5, "01" }, { 20, 5, "" }, { 3, -1, "" },
      // The ends of 64 bits: a length to the end of anything reads the rest, not nothing.
      { 1, LLONG_MAX, "123456789" }, { LLONG_MAX, LLONG_MAX, "" }, { LLONG_MIN, LLONG_MAX, "" }, { LLONG_MIN, LLONG_MIN, "" } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(memory_bytes_of(fs->read_range(folder.path("a.txt"), c.iOffset, c.iLength)), c.pszExpected) << c.iOffset << "," << c.iLength;

   }

   EXPECT_EQ(memory_bytes_of(fs->read_tail(folder.path("a.txt"), 20)), "0123456789");

   EXPECT_EQ(memory_bytes_of(fs->read_tail(folder.path("a.txt"), LLONG_MAX)), "0123456789");

   EXPECT_EQ(memory_bytes_of(fs->read_tail(folder.path("a.txt"), LLONG_MIN)), "");

   EXPECT_EQ(memory_bytes_of(fs->read_head(folder.path("a.txt"), 2)), "01");

}


TEST(FileSystem, ErasingMissingFilesIsQuietWhereAsked)
{

   temporary_folder folder("fs_erase_");

   folder.write("a.txt", "a");

   linked_file_services fs;

   fs->erase(folder.path("a.txt"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "a.txt"));

   fs->erase_if_exists(folder.path("a.txt"));

   EXPECT_TRUE(fs->try_erase(folder.path("a.txt")));

   EXPECT_THROW(fs->erase(::file::path()), ::exception);

   folder.write("b.txt", "b");

   fs->erase_if_exists(folder.path("b.txt"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "b.txt")) << "an existing file is erased";

   folder.write("kept.txt", "k");

   auto prefusing = ::pointer < erase_refusing_file_system >::adopt(new erase_refusing_file_system());

   EXPECT_FALSE(prefusing->try_erase(folder.path("kept.txt"))) << "a refused erasure is no success";

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "kept.txt"));

   folder.write("raced.txt", "r");

   auto pracing = ::pointer < erase_racing_file_system >::adopt(new erase_racing_file_system());

   EXPECT_NO_THROW(pracing->erase_if_exists(folder.path("raced.txt"))) << "a file that went meanwhile is erased as asked";

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "raced.txt"));

}


TEST(FileSystem, OpenStdioFileComesBackOpenedOrNot)
{

   temporary_folder folder("fs_open_stdio_");

   ::platform::application application;

   application.m_pcontext = &application;

   linked_file_services fs;

   fs->initialize(&application);

   auto pfile = fs->open_stdio_file(folder.path("w.txt"), "w");

   ASSERT_TRUE(pfile->is_opened());

   EXPECT_EQ(pfile->m_pcontext, &application) << "the file works in the file system's context";

   pfile->write("abc", 3);

   pfile->close();

   EXPECT_EQ(memory_bytes_of(fs->as_memory(folder.path("w.txt"))), "abc");

   auto pfileMissing = fs->open_stdio_file(folder.path("no/such/r.txt"), "r");

   EXPECT_FALSE(pfileMissing->is_opened());

   application.m_pcontext = nullptr;

}


namespace
{


   class temporary_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathTemporary;

      ::file::path temp() override { return m_pathTemporary; }

   };


} // namespace


TEST(FileSystem, TimeFilesHoldTheUtcTextAndReadBack)
{

   temporary_folder folder("fs_time_");

   linked_file_services fs;

   fs->write_time(folder.path("t.txt"), 0);

   EXPECT_EQ(file_bytes_of(folder.m_path / "t.txt"), "1970-01-01 00:00:00 UTC");

   EXPECT_EQ(fs->read_time(folder.path("t.txt")), 0);

   fs->write_time(folder.path("t.txt"), 1700000000);

   EXPECT_EQ(fs->read_time(folder.path("t.txt")), 1700000000);

   folder.write("empty.txt", "");

   EXPECT_EQ(fs->read_time(folder.path("empty.txt")), 0);

   EXPECT_EQ(fs->safe_read_time(folder.path("missing.txt")), 0);

   auto iBefore = ::veru::time::now().m_iSecond;

   fs->write_now(folder.path("now.txt"));

   auto iWritten = fs->read_time(folder.path("now.txt"));

   EXPECT_GE(iWritten, iBefore);

   EXPECT_LE(iWritten, ::veru::time::now().m_iSecond);

}


TEST(FileSystem, UniqueFilePathsAreTakenExclusivelyInOrder)
{

   temporary_folder folder("fs_unique_");

   linked_file_services fs;

   auto path0 = fs->unique_file_path(folder.path(), "log", "txt", text_block("c0"));

   EXPECT_EQ(std::filesystem::path((const char8_t *) path0.c_str()), folder.m_path / "log-00000000.txt");

   EXPECT_EQ(file_bytes_of(folder.m_path / "log-00000000.txt"), "c0");

   auto path1 = fs->unique_file_path(folder.path(), "log", "txt", text_block("c1"));

   EXPECT_EQ(std::filesystem::path((const char8_t *) path1.c_str()), folder.m_path / "log-00000001.txt");

   folder.write("log-00000002.txt", "someone else's");

   auto path3 = fs->unique_file_path(folder.path(), "log", "txt", text_block("c3"));

   EXPECT_EQ(std::filesystem::path((const char8_t *) path3.c_str()), folder.m_path / "log-00000003.txt");

   EXPECT_EQ(file_bytes_of(folder.m_path / "log-00000002.txt"), "someone else's");

}


TEST(FileSystem, TemporaryPathsStepToTheNextFreeNumber)
{

   temporary_folder folder("fs_temporary_");

   linked_file_services fs;

   auto pdirectorysystem = ::pointer < temporary_directory_system >::adopt(new temporary_directory_system());

   pdirectorysystem->m_pathTemporary = folder.path();

   fs->m_pdirectorysystem = pdirectorysystem;

   auto path0 = fs->temporary_path("x", "tmp");

   EXPECT_EQ(std::filesystem::path((const char8_t *) path0.c_str()), folder.m_path / "x" / "0" / "x.tmp");

   auto path1 = fs->temporary_path("x", "tmp");

   EXPECT_EQ(std::filesystem::path((const char8_t *) path1.c_str()), folder.m_path / "x" / "1" / "x.tmp");

}


TEST(FileSystem, CopiesHonourOverwriteAndNeverEmptyTheSourceItself)
{

   temporary_folder folder("fs_copy_");

   folder.write("src.txt", "source");

   folder.write("dst.txt", "old");

   std::filesystem::create_directories(folder.m_path / "into");

   linked_file_services fs;

   fs->copy_file(folder.path("dst.txt"), folder.path("src.txt"), false);

   EXPECT_EQ(file_bytes_of(folder.m_path / "dst.txt"), "old");

   fs->copy_file(folder.path("dst.txt"), folder.path("src.txt"), true);

   EXPECT_EQ(file_bytes_of(folder.m_path / "dst.txt"), "source");

   fs->copy(folder.path("into"), folder.path("src.txt"), true);

   EXPECT_EQ(file_bytes_of(folder.m_path / "into" / "src.txt"), "source");

   fs->copy(folder.path("src.txt"), folder.path("src.txt"), true);

   EXPECT_EQ(file_bytes_of(folder.m_path / "src.txt"), "source");

   fs->move(folder.path("./src.txt"), folder.path("src.txt"));

   EXPECT_EQ(file_bytes_of(folder.m_path / "src.txt"), "source");

   fs->move(folder.path("moved.txt"), folder.path("src.txt"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "src.txt"));

   EXPECT_EQ(file_bytes_of(folder.m_path / "moved.txt"), "source");

   EXPECT_EQ(fs->get_size(folder.path("moved.txt")), 6);

#if !defined(_WIN32)

   // Onto another volume no rename reaches: the move copies, then erases the source.
   auto pathOther = std::filesystem::path("/dev/shm") / ("fs_move_" + std::to_string(::getpid()) + ".txt");

   fs->move(::file::path(pathOther.c_str()), folder.path("moved.txt"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "moved.txt"));

   EXPECT_EQ(file_bytes_of(pathOther), "source");

   std::filesystem::remove(pathOther);

#endif

   // A folder is copied as a tree to a target that does not exist yet.
   fs->copy(folder.path("tree"), folder.path("into"), false);

   EXPECT_EQ(file_bytes_of(folder.m_path / "tree" / "src.txt"), "source");

}


TEST(FileSystem, SetLineReplacesOneLineOrPadsTheFile)
{

   temporary_folder folder("fs_set_line_");

   linked_file_services fs;

   struct case_t { const char * pszBefore; long long iIndex; const char * pszAfter; };

   const case_t cases[] =
   {
      { "a\nb\nc\n", 1, "a\nX\nc\n" },
      { "a\n", 1, "a\nX" },
      { "a\nb", 3, "a\nb\n\nX" },
      { "a\r\nb\r\nc", 1, "a\r\nX\r\nc" },
      { "a\nb", 0, "X\nb" },
      { "", 0, "X" },
   };

   for (const auto & c : cases)
   {

      folder.write("s.txt", c.pszBefore);

      fs->set_line(folder.path("s.txt"), c.iIndex, "X");

      EXPECT_EQ(file_bytes_of(folder.m_path / "s.txt"), c.pszAfter) << c.pszBefore << " line " << c.iIndex;

   }

   EXPECT_THROW(fs->set_line(folder.path("s.txt"), -1, "X"), ::exception);

   fs->set_line(folder.path("new/n.txt"), 0, "first");

   EXPECT_EQ(file_bytes_of(folder.m_path / "new/n.txt"), "first");

}


TEST(FileSystem, LinesExactReadsAndDifferingTexts)
{

   temporary_folder folder("fs_lines_");

   folder.write("l.txt", "a\r\nb\nc");

   folder.write("same.txt", "a\r\nb\nc");

   linked_file_services fs;

   auto stra = fs->lines(folder.path("l.txt"));

   ASSERT_EQ(stra.get_count(), 3);

   EXPECT_STREQ(stra[0].c_str(), "a");

   EXPECT_STREQ(stra[2].c_str(), "c");

   EXPECT_EQ(fs->lines(folder.path("missing.txt")).get_count(), 0);

   char sz[4] = {};

   fs->read_exact(folder.path("l.txt"), ::block(sz, 3));

   char szLarge[64] = {};

   EXPECT_THROW(fs->read_exact(folder.path("l.txt"), ::block(szLarge, 64)), ::exception);

   EXPECT_FALSE(fs->text_differs(folder.path("l.txt"), folder.path("same.txt")));

   EXPECT_TRUE(fs->copy_if_different(folder.path("same.txt"), folder.path("l.txt")));

   EXPECT_FALSE(fs->copy_if_different(folder.path("copy.txt"), folder.path("l.txt")));

   EXPECT_EQ(file_bytes_of(folder.m_path / "copy.txt"), "a\r\nb\nc");

   EXPECT_THROW(fs->copy_if_different(folder.path("x.txt"), folder.path("missing.txt")), ::exception);

   // A missing source reads as empty: an empty target must not pass for its copy.
   folder.write("empty.txt", "");

   EXPECT_THROW(fs->copy_if_different(folder.path("empty.txt"), folder.path("missing.txt")), ::exception);

}
