#include "file_test_support.h"

#include "veru/exception/exception.h"
#include "veru/exception/io_exception.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>


TEST(MemoryFile, NewFile_IsEmptyAndAtItsEnd)
{

   ::memory_file file;

   unsigned char ab[4];

   EXPECT_EQ(file.get_size(), 0);
   EXPECT_TRUE(file.is_end_of_file());
   EXPECT_EQ(file.read(ab, 4), 0);
   EXPECT_EQ(file.get_byte(), -1);
   EXPECT_EQ(file.get_word(), -1);
   EXPECT_EQ(file.data_begin(), nullptr);
   EXPECT_EQ(file.current_pointer(), nullptr);
   EXPECT_TRUE(file.is_open());
   EXPECT_TRUE(file.has_own_storage());
   EXPECT_EQ(file.m_estatus.as_i64(), (long long) ::success);
   EXPECT_TRUE(file.has_flag(e_flag_success));
   EXPECT_EQ(file.get_memory()->size(), 0) << "the memory made on first use is empty";

}


TEST(MemoryFile, WriteBeyondTheEnd_GrowsToPositionPlusCount)
{

   ::memory_file file;

   file.seek(5);

   file.write("abc", 3);

   EXPECT_EQ(file.get_size(), 8);
   EXPECT_EQ(file.get_position(), 8);
   EXPECT_EQ(contents_of(file), std::string("\0\0\0\0\0abc", 8)) << "the gap reads as zeros";

   file.seek(1);

   file.write("XY", 2);

   EXPECT_EQ(file.get_size(), 8);
   EXPECT_EQ(contents_of(file), std::string("\0XY\0\0abc", 8));

}


TEST(MemoryFile, Translate_ClampsAtZero)
{

   struct case_t { memsize iStart; memsize iOffset; ::file::enum_seek eseek; memsize iExpected; };

   const case_t cases[] =
   {
      { 4, -10, ::file::seek_current, 0 },
      { 4, 3, ::file::seek_current, 7 },
      { 4, -2, ::file::seek_end, 8 },
      { 4, -20, ::file::seek_end, 0 },
      { 4, 5, ::file::seek_end, 15 },
      { 4, -1, ::file::seek_begin, 0 },
      { 4, 12, ::file::seek_begin, 12 },
      { 4, 1, (::file::enum_seek) 7, 4 },
      { 1, LLONG_MAX, ::file::seek_current, LLONG_MAX },
      { 4, LLONG_MAX, ::file::seek_end, LLONG_MAX },
      { LLONG_MAX, 1, ::file::seek_current, LLONG_MAX },
      { 4, LLONG_MIN, ::file::seek_current, 0 },
      { 4, LLONG_MIN, ::file::seek_end, 0 },
   };

   for (const auto & c : cases)
   {
      ::memory_file file("0123456789", 10);
      file.seek(c.iStart);
      file.translate(c.iOffset, c.eseek);
      EXPECT_EQ(file.get_position(), c.iExpected) << "translate(" << c.iOffset << ", " << (int) c.eseek << ") from " << c.iStart;
      if (c.iExpected >= 10)
      {
         char ch = 0;
         EXPECT_EQ(file.read(&ch, 1), 0) << "a read beyond the end, translate(" << c.iOffset << ", " << (int) c.eseek << ") from " << c.iStart;
      }
   }

}


TEST(MemoryFile, SetSize_PullsThePositionBack)
{

   ::memory_file file("0123456789", 10);

   file.seek(5);

   EXPECT_EQ(file.set_size(2), 2);
   EXPECT_EQ(file.get_position(), 2);

   file.seek(1);

   EXPECT_EQ(file.set_size(6), 6);
   EXPECT_EQ(file.get_position(), 1);
   EXPECT_TRUE(file.set_length(3));
   EXPECT_EQ(file.get_size(), 3);

}


TEST(MemoryFile, ReadLine_SplitsAtCrLfAndReportsTheEnd)
{

   ::memory_file file("ab\r\ncd", 6);

   ::memory memory;

   EXPECT_TRUE(file.read_line(memory));
   EXPECT_EQ(bytes_of(memory), "ab");
   EXPECT_EQ(file.get_position(), 4);

   EXPECT_TRUE(file.read_line(memory));
   EXPECT_EQ(bytes_of(memory), "cd");
   EXPECT_EQ(file.get_position(), 6);

   EXPECT_FALSE(file.read_line(memory));
   EXPECT_EQ(memory.size(), 0);

}


TEST(MemoryFile, ReadLine_LineEndKinds)
{

   struct case_t { std::string strBytes; std::vector < std::string > straLines; };

   const case_t cases[] =
   {
      { "a\nb", { "a", "b" } },
      { "a\rb", { "a", "b" } },
      { "a\r\rb", { "a", "", "b" } },
      { "a\n\nb\n", { "a", "", "b" } },
      { "\r\n", { "" } },
      { "", { } },
   };

   for (const auto & c : cases)
   {
      ::memory_file file(c.strBytes.data(), (memsize) c.strBytes.size());
      ::memory memory;
      std::vector < std::string > straLines;
      while (file.read_line(memory))
      {
         straLines.push_back(bytes_of(memory));
      }
      EXPECT_EQ(straLines, c.straLines) << "bytes " << c.strBytes;
   }

}


TEST(MemoryFile, ReadLine_LongLinesAndOutsideBytesStayUntouched)
{

   std::string strBytes(3000, 'x');

   strBytes[1500] = '\n';

   std::string strCopy(strBytes);

   ::memory_file file(strBytes.data(), (memsize) strBytes.size());

   ::memory memory;

   EXPECT_TRUE(file.read_line(memory));
   EXPECT_EQ(memory.size(), 1500);
   EXPECT_TRUE(file.read_line(memory));
   EXPECT_EQ(memory.size(), 1499);
   EXPECT_FALSE(file.read_line(memory));
   EXPECT_EQ(strBytes, strCopy) << "reading lines writes nothing into the bytes";

}


TEST(MemoryFile, ReadLineIntoString)
{

   ::memory_file file("one\r\ntwo", 8);

   ::string str;

   EXPECT_TRUE(file.read_line(str));
   EXPECT_EQ(text_of(str), "one");
   EXPECT_TRUE(file.read_line(str));
   EXPECT_EQ(text_of(str), "two");
   EXPECT_FALSE(file.read_line(str));

}


TEST(MemoryFile, PutBackByte_OnlyInsideTheData)
{

   ::memory_file file("abc", 3);

   EXPECT_THROW(file.put_back_byte('x'), ::exception) << "at position 0";

   file.get_byte();
   file.get_byte();
   file.put_back_byte('Z');

   EXPECT_EQ(file.get_position(), 1);
   EXPECT_EQ(file.get_byte(), 'Z');

   file.get_byte();

   EXPECT_EQ(file.get_position(), 3);
   EXPECT_THROW(file.put_back_byte('x'), ::exception) << "right after the last byte";

}


TEST(MemoryFile, WriteHex_WritesOneBytePerPair)
{

   struct case_t { const char * pszHex; memsize iLength; std::string strExpected; };

   const case_t cases[] =
   {
      { "1020", 4, std::string("\x10\x20", 2) },
      { "abCD", 4, std::string("\xAB\xCD", 2) },
      { "123", 3, std::string("\x12\x03", 2) },
      { "12\0" "34", 5, std::string("\x12", 1) },
      { "", 0, std::string() },
   };

   for (const auto & c : cases)
   {
      ::memory_file file;
      file.write_hex(::scoped_string(c.pszHex, c.iLength));
      EXPECT_EQ(contents_of(file), c.strExpected) << c.pszHex;
      EXPECT_EQ(file.get_position(), (memsize) c.strExpected.size()) << c.pszHex;
   }

}


TEST(MemoryFile, SingleValueReaders_ReadInPlace)
{

   ::memory_file file("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B", 11);

   EXPECT_EQ(file.get_word(), 0x0201);

   unsigned long long u = 0;

   EXPECT_TRUE(file.get_quad(&u));
   EXPECT_EQ(u, 0x0A09080706050403ull);
   EXPECT_FALSE(file.get_quad(&u));
   EXPECT_EQ(file.get_word(), -1);
   EXPECT_EQ(file.get_char(), 0x0B);
   EXPECT_EQ(file.get_byte(), -1);

   ::memory_file fileSeven("\x01\x02\x03\x04\x05\x06\x07", 7);

   EXPECT_FALSE(fileSeven.get_quad(&u)) << "seven bytes are not a quad";
   EXPECT_EQ(fileSeven.get_position(), 0);

   // Exactly eight outside bytes: nothing after them is read.
   const unsigned char abEight[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };

   ::memory_file fileEight(abEight, 8);

   EXPECT_TRUE(fileEight.get_quad(&u));
   EXPECT_EQ(u, 0x0807060504030201ull);

}


TEST(MemoryFile, ReadWithNullBuffer_SkipsBytes)
{

   ::memory_file file("abcdef", 6);

   EXPECT_EQ(file.read(nullptr, 4), 4);
   EXPECT_EQ(file.get_byte(), 'e');
   EXPECT_EQ(file.remaining_size(), 1);

}


TEST(MemoryFile, ViewFile_WritesNeverReachTheOutsideBytes)
{

   char szOutside[] = "abcdef";

   ::memory_file file(szOutside, 6);

   EXPECT_FALSE(file.m_pmemory->m_bOwn);

   file.seek(1);
   file.write("XY", 2);

   EXPECT_EQ(contents_of(file), "aXYdef");
   EXPECT_STREQ(szOutside, "abcdef");
   EXPECT_TRUE(file.m_pmemory->m_bOwn);

}


TEST(MemoryFile, SharedMemory_SeesTheWrites)
{

   auto pmemory = ::pointer < ::memory >::adopt(new ::memory("abc", 3));

   {

      ::memory_file file(pmemory);

      EXPECT_EQ(pmemory->m_countReference, 2);

      file.seek_to_end();
      file.write("de", 2);

   }

   EXPECT_EQ(pmemory->m_countReference, 1);
   EXPECT_EQ(bytes_of(*pmemory), "abcde");

}


TEST(MemoryFile, WriteOfItsOwnBytes_SurvivesGrowth)
{

   ::memory_file file;

   file.write("abc", 3);

   for (int i = 0; i < 12; i++)
   {
      file.write(file.data_begin(), file.get_size());
   }

   EXPECT_EQ(file.get_size(), 3 << 12);
   EXPECT_EQ(contents_of(file).substr(0, 9), "abcabcabc");

}


TEST(MemoryFile, TransferFromMemory_WritesAtThePositionAndAdvances)
{

   struct case_t { memsize iPosition; std::string strExpected; memsize iExpectedPosition; };

   const case_t cases[] =
   {
      { 0, "ab23456789", 2 },
      { 2, "01ab456789", 4 },
      { 9, "012345678ab", 11 },
   };

   for (const auto & c : cases)
   {
      ::memory_file fileTarget("0123456789", 10);
      ::memory_file fileSource("ab", 2);
      fileTarget.seek(c.iPosition);
      fileTarget.transfer_from(&fileSource);
      EXPECT_EQ(contents_of(fileTarget), c.strExpected) << "at " << c.iPosition;
      EXPECT_EQ(fileTarget.get_position(), c.iExpectedPosition) << "at " << c.iPosition;
   }

   // A source with nothing left writes nothing, not even the gap up to the position.
   ::memory_file fileEmpty;
   ::memory_file fileSourceAtEnd("ab", 2);
   fileSourceAtEnd.seek_to_end();
   fileEmpty.seek(5);
   fileEmpty.transfer_from(&fileSourceAtEnd);
   EXPECT_EQ(fileEmpty.get_size(), 0);

}


TEST(MemoryFile, TransferFromStart_RewindsTheSource)
{

   ::memory_file fileSource("hello", 5);

   fileSource.seek_to_end();

   ::memory_file fileTarget;

   fileTarget.transfer_from_start(&fileSource);

   EXPECT_EQ(contents_of(fileTarget), "hello");

}


TEST(MemoryFile, StatusAndTypeText)
{

   ::memory_file file("xyz", 3);

   EXPECT_EQ(file.get_status().m_iSize, 3);
   EXPECT_EQ(text_of(file.type_text()), "xyz");
   EXPECT_EQ(text_of(::memory_file().type_text()), "");

}


TEST(MemoryFile, MemoryAppendFrom_CopiesFromAFileInMemoryOrReadsInChunks)
{

   ::memory_file fileInMemory("abcdef", 6);

   fileInMemory.seek(2);

   ::memory memory;

   memory.assign("12", 2);

   memory.append_from(&fileInMemory);

   EXPECT_EQ(bytes_of(memory), "12cdef");

   byte_source_file fileStream(std::string(5000, 'k'));

   fileStream.m_iReadLimit = 700;

   memory.read_from(&fileStream);

   EXPECT_EQ(bytes_of(memory), std::string(5000, 'k'));

   fileStream.seek(4990);

   memory.append_all_from(&fileStream, 3000);

   EXPECT_EQ(memory.size(), 10000);

}


TEST(MemoryFile, WriteFarBeyondTheEnd_IsRefusedInsteadOfWrapping)
{

   ::memory_file file("abc", 3);

   file.seek(0x7fffffffffffffffLL - 1);

   EXPECT_THROW(file.write("xyz", 3), ::exception);
   EXPECT_EQ(contents_of(file), "abc");

}


namespace
{


   // Keeps its bytes in memory but delivers one byte less than it holds.
   class short_reading_memory_file :
      public ::memory_file
   {
   public:

      using ::memory_file::memory_file;

      memsize read(void * p, memsize iSize) override
      {
         return ::memory_file::read(p, iSize > 1 ? iSize - 1 : iSize);
      }

   };


} // namespace


TEST(MemoryFile, ShortTransferFromMemory_ThrowsShortTransfer)
{

   short_reading_memory_file fileSource("abcd", 4);

   ::memory_file fileTarget;

   try
   {
      fileTarget.transfer_from(&fileSource);
      FAIL() << "a short in-memory transfer must throw";
   }
   catch (const ::io_exception & exception)
   {
      EXPECT_EQ(exception.m_estatus.as_i64(), (long long) ::error_short_transfer);
   }

}


TEST(MemoryFile, ReadLine_FindsLineEndsAcrossSearchWindows)
{

   const size_t lengths[] = { 0, 1, 1021, 1022, 1023, 1024, 2044, 2045, 5000 };

   const char * ppszEnds[] = { "\n", "\r", "\r\n" };

   std::string strBytes;

   std::vector < std::string > straExpected;

   int iLine = 0;

   for (auto iLength : lengths)
   {
      for (auto pszEnd : ppszEnds)
      {
         std::string strLine(iLength, (char) ('a' + iLine++ % 26));
         straExpected.push_back(strLine);
         strBytes += strLine + pszEnd;
      }
   }

   ::memory_file file(strBytes.data(), (memsize) strBytes.size());

   ::memory memory;

   std::vector < std::string > straLines;

   while (file.read_line(memory))
   {
      straLines.push_back(bytes_of(memory));
   }

   ASSERT_EQ(straLines.size(), straExpected.size());

   for (size_t i = 0; i < straLines.size(); i++)
   {
      EXPECT_EQ(straLines[i].size(), straExpected[i].size()) << "line " << i;
      EXPECT_EQ(straLines[i], straExpected[i]) << "line " << i;
   }

}
