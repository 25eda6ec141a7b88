#include "veru/exception/exception.h"
#include "veru/object/pointer.h"
#include "veru/text/print_formatting.h"
#include "veru/text/string_stream.h"

#include <gtest/gtest.h>

namespace
{
   // Each test gives its thread its own settings, so no test sees another's flags.
   class WriteTextStream : public ::testing::Test
   {
   protected:
      ::print_formatting m_printformatting;

      void SetUp() override { set_thread_print_formatting(&m_printformatting); }
      void TearDown() override { set_thread_print_formatting(nullptr); }

      void set_flags(unsigned int uFlags) { m_printformatting.m_uFormatFlags = uFlags; }
   };
}

TEST_F(WriteTextStream, StreamTakesTheThreadSettingsElseTheSystemOnes)
{
   string_stream stream;
   EXPECT_EQ(stream.m_pprintformatting, &m_printformatting);
   EXPECT_EQ(stream.m_uSeparator, 32u);
   EXPECT_STREQ(stream.m_pszLineEnd, "\r\n");
   set_thread_print_formatting(nullptr);
   string_stream streamOther;
   EXPECT_EQ(streamOther.m_pprintformatting, system_print_formatting());
}

TEST_F(WriteTextStream, QuotesAndSeparatorsFollowTheFlags)
{
   struct case_t { unsigned int uFlags; const char * expected; };
   const case_t cases[] = {
      { 0, "abcxy12-7" },
      { e_print_format_quote_text, "\"abc\"\"xy\"12-7" },
      { e_print_format_separate_items, "abc xy 1 2 -7 " },
      { e_print_format_quote_text | e_print_format_separate_items, "\"abc\" \"xy\" 1 2 -7 " },
   };
   for (const auto & c : cases)
   {
      set_flags(c.uFlags);
      string_stream stream;
      stream.print_c_string("abc").print_string(::string("xy")).print(true).print(2).print(-7LL);
      EXPECT_STREQ(stream.as_string().c_str(), c.expected) << "flags " << std::hex << c.uFlags;
   }
}

TEST_F(WriteTextStream, QuotedSeparatedTextIsQuoteAbcQuoteSpace)
{
   set_flags(0x8000 | 0x10000);
   string_stream stream;
   stream << "abc";
   EXPECT_STREQ(stream.as_string().c_str(), "\"abc\" ");
}

TEST_F(WriteTextStream, BooleansWithoutFlagsAreOneAndZero)
{
   string_stream stream;
   stream << true << false;
   EXPECT_STREQ(stream.as_string().c_str(), "10");
}

TEST_F(WriteTextStream, IntegersOfBothWidthsAreDecimal)
{
   string_stream stream;
   stream.print(-2147483647 - 1).print_c_string(",").print(9223372036854775807LL).print_c_string(",").print(0);
   EXPECT_STREQ(stream.as_string().c_str(), "-2147483648,9223372036854775807,0");
}

TEST_F(WriteTextStream, Int64IsWrittenUnsignedWithTheSeparatorWhenSeparating)
{
   string_stream stream;
   stream.write_int64(-1).print_c_string(",").write_int64(0);
   EXPECT_STREQ(stream.as_string().c_str(), "18446744073709551615,0");
   set_flags(e_print_format_separate_items);
   string_stream streamSeparated;
   streamSeparated.write_int64(42);
   EXPECT_STREQ(streamSeparated.as_string().c_str(), "42 ");
}

TEST_F(WriteTextStream, FormatAndRangeWritesNeverQuoteNorSeparate)
{
   set_flags(e_print_format_quote_text | e_print_format_separate_items);
   string_stream stream;
   const char * psz = "range";
   stream.print_format("%d-%s", 5, "x").write_range(psz, psz + 3);
   EXPECT_STREQ(stream.as_string().c_str(), "5-xran");
}

TEST_F(WriteTextStream, SeparatorIsTheLowByteOfTheSeparatorField)
{
   set_flags(e_print_format_separate_items);
   string_stream stream;
   stream.m_uSeparator = 0x12C;
   stream << 1 << 2;
   EXPECT_STREQ(stream.as_string().c_str(), "1,2,");
}

TEST_F(WriteTextStream, FlagsAreReadAtEachWrite)
{
   string_stream stream;
   stream << "a";
   set_flags(e_print_format_quote_text);
   stream << "b";
   EXPECT_STREQ(stream.as_string().c_str(), "a\"b\"");
}

TEST_F(WriteTextStream, NullFormatThrowsBadArgumentAndWritesNothing)
{
   string_stream stream;
   try
   {
      stream.print_format(nullptr);
      ADD_FAILURE() << "no exception for a null format";
   }
   catch (const ::exception & e)
   {
      EXPECT_EQ(e.m_estatus.as_i64(), (long long) error_bad_argument);
   }
   EXPECT_TRUE(stream.as_string().is_empty());
}

TEST_F(WriteTextStream, StreamWithoutSettingsWritesPlainText)
{
   string_stream stream;
   stream.m_pprintformatting = nullptr;
   stream << "a" << true;
   EXPECT_STREQ(stream.as_string().c_str(), "a1");
   // A stream over no file takes writes and drops them.
   write_text_stream streamWithoutFile;
   streamWithoutFile.m_pprintformatting = nullptr;
   streamWithoutFile << "a" << true;
}

TEST_F(WriteTextStream, StringStreamOwnsItsBufferAndSharesTheText)
{
   string_stream stream;
   stream << "shared";
   ASSERT_NE(stream.get_string_buffer(), nullptr);
   EXPECT_EQ(stream.get_string_address(), &stream.get_string_buffer()->m_str);
   ::string str = stream.as_string();
   EXPECT_EQ(str.begin(), stream.get_string_address()->begin()) << "the copy shares the block";
}

TEST_F(WriteTextStream, ReferenceStreamAppendsToTheCallersString)
{
   ::string str("x:");
   {
      string_reference_stream stream(str);
      EXPECT_EQ(stream.m_pfile.get(), static_cast < ::file::file * >(&stream));
      EXPECT_TRUE((str.m_erange & e_range_growth) != 0) << "the string is marked for growth";
      stream << "y" << 3;
   }
   EXPECT_STREQ(str.c_str(), "x:y3");
}

TEST_F(WriteTextStream, HeapReferenceStreamDiesWithItsLastHolder)
{
   ::string str;
   auto pstream = ::pointer < ::string_reference_buffer >::adopt(new string_reference_stream(str));
   pstream->write("ab", 2);
   EXPECT_EQ(pstream.release(), 0) << "no self reference keeps the stream alive";
   EXPECT_STREQ(str.c_str(), "ab");
}

TEST_F(WriteTextStream, ARectangleIsWrittenAsItsOriginAndSize)
{
   struct case_t { ::rectangle_i32 rectangle; const char * expected; };
   const case_t cases[] = {
      { { 10, 20, 110, 70 }, "xy(10, 20)-wh(100, 50)" },
      { { -5, -7, -1, 3 }, "xy(-5, -7)-wh(4, 10)" },
      { { 0, 0, 0, 0 }, "xy(0, 0)-wh(0, 0)" },
   };
   for (const auto & c : cases)
   {
      string_stream stream;
      stream << c.rectangle;
      EXPECT_STREQ(stream.as_string().c_str(), c.expected);
   }
}
