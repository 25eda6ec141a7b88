#include "file_test_support.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/property/property.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>


TEST(FileInterface, BareFile_ReadsNothingAndSetsEndOfFile)
{

   ::file::file file;

   unsigned char ab[4];

   EXPECT_EQ(file.m_estatus.as_i64(), (long long) ::error_not_initialized);
   EXPECT_EQ(file.read(ab, 4), 0);
   EXPECT_FALSE(file.is_end_of_file()) << "get_byte and read leave the flag alone";
   EXPECT_EQ(file.get_byte(), -1);

   unsigned char uch = 0;

   EXPECT_FALSE(file.read_byte(&uch));
   EXPECT_TRUE(file.is_end_of_file());
   EXPECT_EQ(file.as_file(), &file);
   EXPECT_FALSE(file.is_open());
   EXPECT_EQ(file.get_size(), 0);

}


TEST(FileInterface, BareFile_PeekFailsAndSetsEndOfFile)
{

   ::file::file file;

   EXPECT_EQ(file.peek_byte_value(), -1);
   EXPECT_TRUE(file.is_end_of_file());

}


TEST(FileInterface, BareFile_PutBackByteAsksForABufferedFile)
{

   ::file::file file;

   try
   {
      file.put_back_byte('x');
      FAIL() << "put_back_byte must throw";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(text_of(exception.m_strMessage), "Please use buffered_file for buffered operations.");
   }

}


TEST(FileInterface, BareFile_UnsuppliedOperationsRaiseAsDeclared)
{

   ::file::file file;

   EXPECT_THROW(file.get_position(), ::interface_only);
   EXPECT_THROW(file.write("x", 1), ::interface_only) << "write goes to write_raw, which is interface only";
   EXPECT_THROW(file.reserved_operation(), ::interface_only);
   EXPECT_THROW(file.get_file_time(nullptr, nullptr, nullptr), ::interface_only);
   EXPECT_THROW(file.take_back_char('x'), ::exception);
   EXPECT_THROW(file.reserved_streamable_operation(), ::enum_status);

   try
   {
      file.reserved_streamable_operation();
   }
   catch (::enum_status estatus)
   {
      EXPECT_EQ((long long) estatus, (long long) ::error_not_supported);
   }

}


TEST(FileInterface, BareFile_DefaultAnswersAreNothingAndFalse)
{

   ::file::file file;

   EXPECT_EQ(file.translate(5, ::file::seek_begin), 0);
   EXPECT_EQ(file.flush(), 0);
   EXPECT_EQ(file.close(), 0);
   EXPECT_EQ(file.reserved_streamable_query(), 0);
   EXPECT_EQ(file.set_size(5), 0);
   EXPECT_FALSE(file.has_own_storage());
   EXPECT_FALSE(file.set_length(5));
   EXPECT_FALSE(file.reserved_query());
   EXPECT_THROW(file.read_reserved(), ::exception);

}


namespace
{

   // Records the mode each open is asked with.
   class open_recording_file :
      public ::file::file
   {
   public:

      unsigned long long m_eopenAsked = 0;

      void open(const ::file::path &, unsigned long long eopen) override { m_eopenAsked = eopen; }

   };

}


TEST(FileInterface, ByteBlockHexAndTransferFormsGoThroughTheFilesOwnReadsAndWrites)
{

   byte_source_file fileSource("abc");

   char ch = 0;

   EXPECT_TRUE(fileSource.peek_byte(&ch));
   EXPECT_EQ(ch, 'a') << "a peek of the character form";
   EXPECT_TRUE(fileSource.read_byte(&ch));
   EXPECT_EQ(ch, 'a');

   char sz[4] = {};

   EXPECT_TRUE(fileSource.read_block(::block(sz, 2))) << "the two bytes left but one";
   EXPECT_FALSE(fileSource.read_block(::block(sz, 2))) << "one byte cannot fill two";

   capture_file fileTarget;

   fileTarget.write_hex("414243");

   EXPECT_EQ(fileTarget.m_strWritten, "ABC");

   capture_file fileCopy;

   fileSource.translate(2, ::file::seek_begin);

   fileCopy.transfer_from_start(&fileSource);

   EXPECT_EQ(fileCopy.m_strWritten, "abc") << "the source is read from its start";

   open_recording_file fileOpened;

   fileOpened.open_with_flag("x.txt", 0x10);

   EXPECT_EQ(fileOpened.m_eopenAsked, 0x12ull);

}


TEST(FileInterface, WriteLine_AppendsCrLf)
{

   capture_file file;

   file.write_line(::block("x", 1));

   EXPECT_EQ(file.m_strWritten, "x\r\n");

   file.write_line("yz");

   file.put_byte('!');

   file.print("%d-%s", 42, "ok");

   EXPECT_EQ(file.m_strWritten, "x\r\nyz\r\n!42-ok");

}


TEST(FileInterface, ShortWrite_ThrowsDiskFull)
{

   capture_file file;

   file.m_iWriteLimit = 2;

   try
   {
      file.write("abcd", 4);
      FAIL() << "a short write must throw";
   }
   catch (const ::file::exception & exception)
   {
      EXPECT_EQ(exception.m_estatus.as_i64(), (long long) ::error_disk_full);
      EXPECT_NE(text_of(exception.m_strMessage).find("amountWritten != amountToWrite, disk full?"), std::string::npos) << text_of(exception.m_strMessage);
   }

}


TEST(FileInterface, ReadLineIntoBuffer_EndsAtEitherLineEndPair)
{

   struct case_t { const char * pszBytes; const char * pszLine; int iNext; };

   const case_t cases[] =
   {
      { "a\r\nb", "a", 'b' },
      { "a\n\rb", "a", 'b' },
      { "a\rb", "a", 'b' },
      { "a\nb", "a", 'b' },
      { "a\r\rb", "a", '\r' },
      { "ab", "ab", -1 },
      { "", "", -1 },
   };

   for (const auto & c : cases)
   {
      ::memory_file file(c.pszBytes, (memsize) ::strlen(c.pszBytes));
      char sz[16];
      ::memset(sz, 'X', sizeof(sz));
      file.read_line(sz, sizeof(sz));
      EXPECT_STREQ(sz, c.pszLine) << "bytes " << c.pszBytes;
      EXPECT_EQ(file.get_byte(), c.iNext) << "bytes " << c.pszBytes;
   }

}


TEST(FileInterface, ReadLineIntoBuffer_StaysWithinTheBufferAndTerminates)
{

   ::memory_file file("abcdef\n", 7);

   char sz[4] = { 'X', 'X', 'X', 'X' };

   file.read_line(sz, 4);

   EXPECT_STREQ(sz, "abc");

   file.read_line(sz, 4);

   EXPECT_STREQ(sz, "def");

   EXPECT_FALSE(file.is_end_of_file()) << "a full buffer leaves the line end in the file";

   file.read_line(sz, 4);

   EXPECT_STREQ(sz, "");

   EXPECT_TRUE(file.is_end_of_file());

}


TEST(FileInterface, ReadLineIntoMemory_OnAPlainFileStepsBackWithoutPutBack)
{

   byte_source_file file(std::string("ab\rcd\r\nef"));

   const char * ppszLines[] = { "ab", "cd", "ef" };

   for (auto pszLine : ppszLines)
   {
      ::memory memory;
      EXPECT_TRUE(file.read_line(memory)) << pszLine;
      EXPECT_EQ(bytes_of(memory), pszLine);
   }

   ::memory memory;

   EXPECT_FALSE(file.read_line(memory));

}


TEST(FileInterface, ReadLineIntoString_ClearsAndDecodes)
{

   byte_source_file file(std::string("\xEF\xBB\xBF" "first\nsecond"));

   ::string str("old");

   EXPECT_TRUE(file.read_line(str));
   EXPECT_EQ(text_of(str), "first");
   EXPECT_TRUE(file.read_line(str));
   EXPECT_EQ(text_of(str), "second");
   EXPECT_FALSE(file.read_line(str));
   EXPECT_EQ(text_of(str), "");

}


TEST(FileInterface, ReadInto_ReadsWhatRemainsAndCutsToWhatArrived)
{

   struct case_t { memsize iRequest; const char * pszExpected; };

   const case_t cases[] = { { -1, "cdef" }, { 100, "cdef" }, { 2, "cd" }, { 0, "" } };

   for (const auto & c : cases)
   {
      byte_source_file file(std::string("abcdef"));
      file.m_iReadLimit = 1;
      file.seek(2);
      ::memory memory;
      memory.assign("stale-bytes", 11);
      EXPECT_EQ(file.read_into(memory, c.iRequest), (memsize) ::strlen(c.pszExpected)) << c.iRequest;
      EXPECT_EQ(bytes_of(memory), c.pszExpected) << c.iRequest;
   }

   byte_source_file fileShort(std::string("abcd"));

   fileShort.m_iClaimedSize = 10;

   ::memory memory;

   EXPECT_EQ(fileShort.read_into(memory), 4);
   EXPECT_EQ(memory.size(), 4) << "bytes that never arrived are not part of the memory";
   EXPECT_EQ(bytes_of(memory), "abcd");

}


TEST(FileInterface, ReadAll_StartsFromTheBeginning)
{

   byte_source_file file(std::string("\xEF\xBB\xBF" "text"));

   file.seek(5);

   EXPECT_EQ(text_of(file.read_all_text()), "text");

   file.seek(5);

   EXPECT_EQ(file.read_all_memory().size(), 7);

   file.seek(2);

   EXPECT_EQ(bytes_of(file.read_remaining()), std::string("\xBF" "text"));

}


TEST(FileInterface, SingleValueReaders)
{

   byte_source_file file(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B", 11));

   file.m_iReadLimit = 1;

   EXPECT_EQ(file.get_word(), 0x0201);

   unsigned long long u = 0;

   EXPECT_TRUE(file.get_quad(&u));
   EXPECT_EQ(u, 0x0A09080706050403ull);

   unsigned char uch = 0;

   EXPECT_TRUE(file.peek_byte(&uch));
   EXPECT_EQ(uch, 0x0B);
   EXPECT_EQ(file.get_char(), 0x0B);
   EXPECT_EQ(file.get_word(), -1);
   EXPECT_FALSE(file.get_quad(&u));

}


TEST(FileInterface, TransferFrom_LoopsOverAStreamThatKeepsNothingInMemory)
{

   std::string strBytes(70000, 'q');

   strBytes[69999] = 'z';

   byte_source_file fileSource(strBytes);

   fileSource.m_iReadLimit = 1000;

   ::memory_file fileTarget;

   fileTarget.transfer_from(&fileSource);

   EXPECT_EQ(contents_of(fileTarget), strBytes);

   capture_file fileCapture;

   ::memory_file fileInMemory("abcdef", 6);

   fileInMemory.seek(2);

   fileCapture.transfer_from(&fileInMemory);

   EXPECT_EQ(fileCapture.m_strWritten, "cdef");

}


TEST(FileInterface, ModesAreExclusive)
{

   ::file::file file;

   file.set_mode_b();

   EXPECT_TRUE(file.is_mode_b());
   EXPECT_EQ(file.m_emode, 2u);

   file.set_mode_a();

   EXPECT_FALSE(file.is_mode_b());
   EXPECT_EQ(file.m_emode, 1u);

}


TEST(FileInterface, WriteLines_EndsEveryLineWithCrLf)
{

   capture_file file;

   ::string_array stra;

   stra.add("one");
   stra.add("");
   stra.add("three");

   file.write_lines(stra);

   EXPECT_EQ(file.m_strWritten, "one\r\n\r\nthree\r\n");

}


TEST(FileInterface, FileIsAPropertyObject_AndStartsNotInitialized)
{

   ::file::file file;

   ::property_object * ppropertyobject = &file;

   ppropertyobject->find_or_add_property("mode") = ::payload("binary");

   EXPECT_EQ(text_of(file.property_text("mode", "")), "binary");

   EXPECT_EQ(file.m_estatus.as_i64(), (long long) ::error_not_initialized) << "properties open nothing";

   ::memory_file filememory;

   EXPECT_EQ(filememory.m_estatus.as_i64(), (long long) ::success);

   EXPECT_FALSE(filememory.is_property_true("mode"));

}
