#include "open_descriptors.h"
#include "temporary_folder.h"
#include "../trace/trace_test_support.h"

#include "veru/exception/file_exception.h"
#include "veru/file/file_operation.h"
#include "veru/file/open_flags.h"
#include "veru/file/stdio_file.h"
#include "veru/status/status_conversion.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif


namespace
{


   ::pointer < ::stdio_file > new_stdio_file_for_test()
   {

      return ::pointer < ::stdio_file >::adopt(new ::stdio_file());

   }


} // namespace


TEST(StdioFile, ModeTextFollowsTheOpenFlags)
{

   struct case_t { unsigned long long eopen; const char * pszMode; };

   const case_t cases[] =
   {
      { ::file::e_open_read, "r" },
      { ::file::e_open_write | ::file::e_open_create, "w" },
      { ::file::e_open_read_write | ::file::e_open_create | ::file::e_open_no_truncate, "r+" },
      { ::file::e_open_read_write | ::file::e_open_create | ::file::e_open_no_truncate | ::file::e_open_binary, "rb+" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::stdio_file::mode_text(c.eopen).c_str(), c.pszMode) << std::hex << c.eopen;

   }

}


TEST(StdioFile, MissingFileRaisesFopenWithPathAndStatus)
{

   temporary_folder folder("stdio_missing_");

   auto pfile = new_stdio_file_for_test();

   auto path = folder.path("missing.txt");

   try
   {

      pfile->open(path, ::file::e_open_read);

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus.as_i64(), (long long) (int) 0x80000FA1);

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("fopen"), std::string::npos) << exception.m_strMessage.c_str();

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("missing.txt"), std::string::npos) << exception.m_strMessage.c_str();

   }

   EXPECT_FALSE(pfile->is_opened());

}


TEST(StdioFile, MissingFileWithNoExceptionIfNotFoundStaysClosedAndFailed)
{

   temporary_folder folder("stdio_quiet_");

   auto pfile = new_stdio_file_for_test();

   pfile->open(folder.path("missing.txt"), ::file::e_open_read | ::file::e_open_no_exception_if_not_found);

   EXPECT_FALSE(pfile->is_opened());

   EXPECT_TRUE(pfile->has_flag(e_flag_failure));

   EXPECT_FALSE(pfile->has_flag(e_flag_success));

   EXPECT_EQ(pfile->m_estatus, ::error_file_not_found);

   EXPECT_EQ(pfile->read(nullptr, 10), 0);

}


TEST(StdioFile, GetCharacterAtEndAnswersZeroAndSetsEndOfFile)
{

   temporary_folder folder("stdio_eof_");

   folder.write("a.txt", "xy");

   auto pfile = new_stdio_file_for_test();

   pfile->open(folder.path("a.txt"), ::file::e_open_read | ::file::e_open_binary);

   EXPECT_EQ(pfile->peek_character(), 'x');

   EXPECT_EQ(pfile->get_character(), 'x');

   EXPECT_EQ(pfile->get_character(), 'y');

   EXPECT_FALSE(pfile->is_end_of_file());

   EXPECT_EQ(pfile->get_character(), 0);

   EXPECT_TRUE(pfile->is_end_of_file());

}


TEST(StdioFile, PeekingAtTheEndSetsEndOfFileAsGettingDoes)
{

   temporary_folder folder("stdio_peek_end_");

   folder.write("a.txt", "x");

   auto pfile = new_stdio_file_for_test();

   pfile->open(folder.path("a.txt"), ::file::e_open_read | ::file::e_open_binary);

   EXPECT_EQ(pfile->get_character(), 'x');

   EXPECT_FALSE(pfile->is_end_of_file());

   EXPECT_EQ(pfile->peek_character(), 0);

   EXPECT_TRUE(pfile->is_end_of_file());

}


TEST(StdioFile, APutBackByteIsTheNextOneRead)
{

   temporary_folder folder("stdio_put_back_");

   folder.write("a.txt", "xy");

   auto pfile = new_stdio_file_for_test();

   pfile->open(folder.path("a.txt"), ::file::e_open_read | ::file::e_open_binary);

   EXPECT_EQ(pfile->get_character(), 'x');

   EXPECT_EQ(pfile->put_back_character('z'), 'z');

   EXPECT_EQ(pfile->get_character(), 'z');

   EXPECT_EQ(pfile->get_character(), 'y');

   pfile->put_back_byte('w');

   EXPECT_EQ(pfile->get_character(), 'w');

}


TEST(StdioFile, AFailedSeekRaisesWithTheErrorNumber)
{

   temporary_folder folder("stdio_seek_error_");

   folder.write("a.txt", "abc");

   struct case_t { long long iOffset; ::file::enum_seek eseek; };

   // Each lands before the start, some only when the offset is added without wrapping.
   const case_t cases[] = { { -1, ::file::seek_begin }, { LLONG_MIN, ::file::seek_begin }, { LLONG_MIN, ::file::seek_current },
      { LLONG_MIN, ::file::seek_end }, { LLONG_MAX, ::file::seek_current }, { LLONG_MAX, ::file::seek_end } };

   for (const auto & c : cases)
   {

      auto pfile = new_stdio_file_for_test();

      pfile->open(folder.path("a.txt"), ::file::e_open_read | ::file::e_open_binary);

      EXPECT_EQ(pfile->get_character(), 'a');

      try
      {

         pfile->translate(c.iOffset, c.eseek);

         ADD_FAILURE() << c.iOffset << " from " << (int) c.eseek << " was taken, now at " << pfile->get_position();

      }
      catch (const ::file::exception & exception)
      {

         EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("fseek != 0"), std::string::npos) << exception.m_strMessage.c_str();

         EXPECT_EQ(exception.m_estatus, ::error_io) << "EINVAL, " << c.iOffset << " from " << (int) c.eseek;

      }

   }

}


// A folder is no file on either system: both refuse to open one as access denied.
TEST(StdioFile, AFolderIsRefusedAsAccessDenied)
{

   temporary_folder folder("stdio_folder_");

   auto pfile = new_stdio_file_for_test();

   try
   {

      pfile->open(folder.path(), "rb", ::file::e_stdio_share_deny_none);

      FAIL() << "a folder was opened";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_access_denied);

   }

   EXPECT_FALSE(pfile->is_opened());

}


#if !defined(_WIN32)


// Only a POSIX stream can be over a folder, and reading it fails.
TEST(StdioFile, AReadErrorRaisesWithTheErrorNumberNotTheStreamsIndicator)
{

   temporary_folder folder("stdio_read_error_");

   auto pfile = new_stdio_file_for_test();

   pfile->m_pfile = ::fopen(folder.m_path.c_str(), "rb");

   ASSERT_NE(pfile->m_pfile, nullptr);

   char buffer[4];

   try
   {

      pfile->read(buffer, sizeof(buffer));

      FAIL() << "reading a folder succeeded";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("fread: !feof and ferror"), std::string::npos) << exception.m_strMessage.c_str();

      bool bErrno = false;

      for (auto & errorcode : exception.m_errorcodea)
      {

         bErrno |= errorcode.m_iKind == e_error_code_errno && errorcode.m_iValue == EISDIR;

      }

      EXPECT_TRUE(bErrno) << "errno, where ferror would say only that an error happened";

   }

}


#endif


TEST(StdioFile, SizeLeavesThePositionWhereItWas)
{

   temporary_folder folder("stdio_size_");

   folder.write("a.bin", "0123456789");

   auto pfile = new_stdio_file_for_test();

   pfile->open(folder.path("a.bin"), ::file::e_open_read | ::file::e_open_binary);

   char sz[4] = {};

   EXPECT_EQ(pfile->read(sz, 3), 3);

   EXPECT_EQ(pfile->get_size(), 10);

   EXPECT_EQ(pfile->get_position(), 3);

   EXPECT_EQ(pfile->get_character(), '3');

   // Cut below the position, the position follows to the new end.
   auto pfileWritten = new_stdio_file_for_test();

   pfileWritten->open(folder.path("a.bin"), ::file::e_open_read | ::file::e_open_write | ::file::e_open_create | ::file::e_open_no_truncate | ::file::e_open_binary);

   EXPECT_EQ(pfileWritten->read(sz, 4), 4);

   EXPECT_EQ(pfileWritten->set_size(2), 2);

   EXPECT_EQ(pfileWritten->get_position(), 2);

   EXPECT_EQ(pfileWritten->flush(), 0);

}


TEST(StdioFile, PositionsAndSizesPastTwoGibibytes)
{

   temporary_folder folder("stdio_large_");

   folder.write("large.bin", "");

   const long long iSize = 3LL * 1024 * 1024 * 1024 + 5;

   std::filesystem::resize_file(folder.m_path / "large.bin", (std::uintmax_t) iSize);

   auto pfile = new_stdio_file_for_test();

   pfile->open(folder.path("large.bin"), ::file::e_open_read | ::file::e_open_binary);

   EXPECT_EQ(pfile->get_size(), iSize);

   EXPECT_EQ(pfile->translate(iSize - 2, ::file::seek_begin), 0);

   EXPECT_EQ(pfile->get_position(), iSize - 2);

   char sz[8] = {};

   EXPECT_EQ(pfile->read(sz, 8), 2);

}


TEST(StdioFile, OpeningAgainClosesTheStreamHeldSoFar)
{

   temporary_folder folder("stdio_reopen_");

   folder.write("a.txt", "a");

   folder.write("b.txt", "b");

   auto pfile = new_stdio_file_for_test();

   pfile->open(folder.path("a.txt"), "r", ::file::e_stdio_share_deny_write);

   int iDescriptors = open_descriptor_count();

   pfile->open(folder.path("b.txt"), "r", ::file::e_stdio_share_deny_write);

   EXPECT_EQ(open_descriptor_count(), iDescriptors);

   // A stream still open on a.txt would refuse the write sharing that this open needs.
   auto pfileOther = new_stdio_file_for_test();

   pfileOther->open(folder.path("a.txt"), ::file::e_open_read_write | ::file::e_open_create | ::file::e_open_no_truncate);

   EXPECT_TRUE(pfileOther->is_opened());

   EXPECT_EQ(pfile->get_character(), 'b');

}


TEST(StdioFile, WriteToAReadOnlyStreamRaisesFwrite)
{

   temporary_folder folder("stdio_write_");

   folder.write("a.txt", "a");

   auto pfile = new_stdio_file_for_test();

   pfile->open(folder.path("a.txt"), ::file::e_open_read);

   try
   {

      pfile->write("xyz", 3);

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("fwrite"), std::string::npos) << exception.m_strMessage.c_str();

   }

   auto pfileClosed = new_stdio_file_for_test();

   pfileClosed->open(folder.path("a.txt"), ::file::e_open_read);

   EXPECT_EQ(pfileClosed->close(), 0);

   EXPECT_EQ(pfileClosed->close(), 0) << "a second close finds no stream";

   // With no stream the error is the missing stream's, whatever errno holds.
   errno = ENOENT;

   try
   {

      pfileClosed->write("xyz", 3);

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_invalid_file);

   }

}


#if !defined(_WIN32)


TEST(StdioFile, FlushAndCloseOnAFullDeviceRaise)
{

   auto pfile = new_stdio_file_for_test();

   pfile->open(::file::path("/dev/full"), "w", ::file::e_stdio_share_deny_none);

   pfile->write("abc", 3);

   EXPECT_THROW(pfile->flush(), ::file::exception);

   pfile->write("abc", 3);

   try
   {

      pfile->close();

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_disk_full);

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("fclose"), std::string::npos);

   }

   EXPECT_FALSE(pfile->is_opened());

   // The destructor's close must not raise: the loss is traced instead.
   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      auto pfileDropped = new_stdio_file_for_test();

      pfileDropped->open(::file::path("/dev/full"), "w", ::file::e_stdio_share_deny_none);

      pfileDropped->write("abc", 3);

      EXPECT_NO_THROW(pfileDropped.release());

   }

   EXPECT_EQ(tracer.count_containing("closing \"/dev/full\" failed"), 1);

}


#endif


TEST(StdioFile, AccessDeniedIsReportedAndTheAttributesKept)
{

#if defined(_WIN32)
   // Root writes read-only files under Wine too; a folder opened as a file is refused.
   temporary_folder folder("stdio_denied_");

   std::filesystem::create_directories(folder.m_path / "denied");

   auto path = folder.path("denied");

   ::set_file_attributes(path, e_file_attribute_directory | e_file_attribute_read_only);
#else
   if (::geteuid() == 0)
   {
      GTEST_SKIP() << "root writes to read-only files";
   }

   temporary_folder folder("stdio_denied_");

   folder.write("denied", "keep");

   auto path = folder.path("denied");

   ::set_file_attributes(path, e_file_attribute_read_only);
#endif

   auto uAttributes = ::file_attributes(path);

   auto pfile = new_stdio_file_for_test();

   try
   {

      pfile->open(path, ::file::e_open_write | ::file::e_open_create);

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_access_denied);

   }

   EXPECT_EQ(::file_attributes(path), uAttributes) << "the attributes are never changed to force the open";

   ::set_file_attributes(path, uAttributes & ~e_file_attribute_read_only);

}


TEST(StdioFile, TooManyFilesInTheSystemIsNoMissingFile)
{

   EXPECT_EQ(::status_from_errno(23), ::error_too_many_open_files);

   EXPECT_EQ((long long) ::error_too_many_open_files, (long long) (int) 0x80000FA3);

}


TEST(TextFile, ReadFullStringJoinsTheLines)
{

   temporary_folder folder("text_file_full_");

   folder.write("a.txt", "ab\ncd\n");

   auto pfile = new_stdio_file_for_test();

   pfile->open(folder.path("a.txt"), ::file::e_open_read | ::file::e_open_binary);

   ::string str("<");

   EXPECT_EQ(pfile->read_full_string(str), 0);

   EXPECT_STREQ(str.c_str(), "<abcd");

}
