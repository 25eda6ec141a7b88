#include "payload_test_support.h"

#include "veru/exception/parsing_exception.h"
#include "veru/factory/type_key.h"
#include "veru/file/path.h"
#include "veru/payload/affix_text.h"
#include "veru/payload/decimal_format.h"
#include "veru/payload/text_cursor_match.h"
#include "veru/payload/text_order.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/scan/number_format.h"
#include "veru/string_array/string_array.h"
#include "veru/text/utf8_next_character.h"

#include <gtest/gtest.h>

#include <cstring>


using ::thrown_test::text_of;
using ::thrown_test::thrown_message;
using ::thrown_test::thrown_status;
using ::payload_test::text_of;


TEST(TextOperations, TypeNameWithoutKeyword)
{

   EXPECT_EQ(text_of(::type_name_to_string("class payload_array")), "payload_array");

   EXPECT_EQ(text_of(::type_name_to_string("struct timespec")), "timespec");

   EXPECT_EQ(text_of(::type_name_to_string("payload")), "payload");

}


TEST(TextOperations, CaseInsensitiveOrder)
{

   struct case_order
   {
      const char * m_psz1;
      const char * m_psz2;
      int m_iOrder;
   };

   const case_order cases[] =
   {
      { "abc", "ABC", 0 },
      { "ab", "ABC", -1 },
      { "", "a", -1 },
      { "a", "", 1 },
      { "", "", 0 },
      { "b", "A", 1 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::case_insensitive_order(c.m_psz1, c.m_psz2), c.m_iOrder) << c.m_psz1 << " / " << c.m_psz2;

   }

   EXPECT_EQ(::exact_order("abc", "ABC"), 1);

   EXPECT_EQ(::atom_order_ignoring_case(::atom(), ""), 0);

   EXPECT_EQ(::atom_order_ignoring_case(::atom(), "a"), -1);

   EXPECT_EQ(::atom_order_ignoring_case(::atom("Key"), "key"), 0);

   EXPECT_TRUE(::atom_is_zero_text(::atom("0")));

   EXPECT_FALSE(::atom_is_zero_text(::atom(0, 0)));

}


TEST(TextOperations, AffixesAreEatenExactly)
{

   ::string str("image.png");

   EXPECT_FALSE(::ends_eat(str, ".PNG"));

   EXPECT_EQ(text_of(str), "image.png");

   EXPECT_TRUE(::ends_eat(str, ".png"));

   EXPECT_EQ(text_of(str), "image");

   EXPECT_TRUE(::begins_eat(str, "im"));

   EXPECT_EQ(text_of(str), "age");

   EXPECT_TRUE(::begins_eat(str, ""));

   EXPECT_EQ(text_of(str), "age");

   EXPECT_FALSE(::begins_eat(str, "ages"));

}


TEST(TextOperations, DecimalFormatting)
{

   char sz[16];

   EXPECT_STREQ(::format_int_decimal(-2147483647 - 1, sz), "-2147483648");

   EXPECT_STREQ(::format_int_decimal(0, sz), "0");

   EXPECT_STREQ(::format_uint_decimal(4294967295u, sz), "4294967295");

   char szDigits[70];

   char * psz = szDigits;

   ::format_unsigned_digits(255, psz, 16, 'A');

   EXPECT_STREQ(szDigits, "FF");

   EXPECT_EQ(psz, szDigits + 2);

}


TEST(TextOperations, Utf8CutByNulReportsThePosition)
{

   const char sz[] = { (char) 0xE2, (char) 0x82, 0 };

   try
   {

      ::utf8_next_character(sz);

      FAIL() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(text_of(exception.m_strMessage), "premature end of utf8 encoded string (3)");

   }

}


TEST(TextOperations, SecondsToTime)
{

   auto time = ::time_from_seconds(1.5, 0.0);

   EXPECT_EQ(time.m_iSecond, 1);

   EXPECT_EQ(time.m_iNanosecond, 500000000);

}


TEST(TextOperations, ConsumeLiteral)
{

   const char * psz = "truex";

   ::consume_literal(psz, psz + 5, "true");

   EXPECT_EQ(*psz, 'x');

   const char * pszWrong = "trux";

   EXPECT_EQ(thrown_message([&] { ::consume_literal(pszWrong, pszWrong + 4, "true"); }), "Name does not match expected");

   {

      ::quiet_parsing_scope quiet;

      const char * pszQuiet = "trux!";

      EXPECT_NO_THROW(::consume_literal(pszQuiet, pszQuiet + 5, "true"));

      EXPECT_EQ(*pszQuiet, '!');

   }

}


TEST(TextOperations, ConsumeWhileAndRearFind)
{

   const char * psz = "123ab";

   auto is_digit = [](char ch) { return ch >= '0' && ch <= '9'; };

   EXPECT_EQ(::consume_while(psz, psz + 5, is_digit, 2), 3);

   EXPECT_EQ(*psz, 'a');

   EXPECT_EQ(thrown_message([&] { ::consume_while(psz, psz + 2, is_digit, 1); }), "didn't reached minimum count of characters meet character_is_function requirements");

   const char * pszPath = "a/b\\c";

   EXPECT_EQ(::rear_find_any(pszPath, pszPath + 5, "/\\"), pszPath + 3);

   EXPECT_EQ(::rear_find_any(pszPath, pszPath + 1, "/\\"), nullptr);

}


TEST(TextOperations, CaseInsensitiveFindFirstFromStart)
{

   ::string_array stra;

   stra.add(::string("a"));

   stra.add(::string("B"));

   stra.add(::string("a"));

   EXPECT_EQ(stra.case_insensitive_find_first("A", -1), 2);

   EXPECT_EQ(stra.case_insensitive_find_first("b", -1), -1);

   EXPECT_EQ(thrown_status([&] { stra.case_insensitive_find_first("a", -4); }), (long long) 0xFFFFFFFF800007D3ULL);

}


TEST(TextOperations, TrimLeftKeepsTheRight)
{

   ::string str(" \t\r\nab c \t");

   str.trim_left();

   EXPECT_EQ(text_of(str), "ab c \t");

   ::string strBlanks("\t\r\n");

   strBlanks.trim();

   EXPECT_TRUE(strBlanks.is_empty());

}


TEST(TextOperations, AppendNumbersAndFormatNew)
{

   ::string str("n=");

   str.append_int(-2147483647 - 1);

   str.append_int64(-9223372036854775807LL - 1);

   EXPECT_EQ(text_of(str), "n=-2147483648-9223372036854775808");

   EXPECT_EQ(text_of(::string::format_new("%.2f", 1.5)), "1.50");

}


TEST(TextOperations, StringTakesThePayloadText)
{

   ::string str("old");

   str.assign_payload(::payload(42));

   EXPECT_EQ(text_of(str), "42");

   str.append_payload(::payload("x"));

   str.append_payload(::payload());

   str.append_payload(::payload(7));

   EXPECT_EQ(text_of(str), "42x7");

}


TEST(TextOperations, ZeroTextAtom)
{

   EXPECT_TRUE(::atom("0").is_zero_text());

   EXPECT_FALSE(::atom("00").is_zero_text());

   EXPECT_FALSE(::atom(0, 0).is_zero_text());

}


TEST(TextOperations, PathNameRangeAndFolder)
{

   ::file::path path("a/b\\c.txt");

   EXPECT_EQ(text_of(::string(path.name_range())), "c.txt");

   EXPECT_EQ(text_of(path.folder()), "a/b");

   ::file::path pathBare("name");

   EXPECT_EQ(text_of(::string(pathBare.name_range())), "name");

   EXPECT_TRUE(pathBare.folder().is_empty());

}
