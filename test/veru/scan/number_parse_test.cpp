#include "veru/scan/number_parse.h"
#include "veru/exception/encoding_exception.h"
#include "veru/exception/parsing_exception.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

   // The bare text consume_int32 throws, or null when nothing was thrown.
   const char * consume_error(const char * psz)
   {
      ::scoped_string scopedstr(psz);
      try
      {
         consume_int32(scopedstr);
      }
      catch (const char * pszError)
      {
         return pszError;
      }
      return nullptr;
   }

}

TEST(NumberParse, ConsumeInt32ReadsTheValueAndMovesTheCursor)
{
   struct case_t { const char * psz; int iExpected; const char * pszRest; };
   const case_t cases[] = {
      { "-42", -42, "" },
      { "0", 0, "" },
      { "2147483647", 2147483647, "" },
      { "-2147483648", (int) -2147483648LL, "" },
      // Up to 11 digits are read; the twelfth stays in the cursor.
      { "000000000012", 1, "2" },
      { "-000000000012", -1, "2" },
      // No digit at all reads 0.
      { "", 0, "" },
      { "-", 0, "" },
   };
   for (const auto & c : cases)
   {
      ::scoped_string scopedstr(c.psz);
      EXPECT_EQ(consume_int32(scopedstr), c.iExpected) << c.psz;
      EXPECT_EQ(::string(scopedstr), ::scoped_string(c.pszRest)) << c.psz;
   }
}

TEST(NumberParse, ConsumeInt32ThrowsTheBareTextForBadInput)
{
   // Overflow is refused like a bad character instead of wrapping.
   const char * texts[] = { "4a", "a", "-a", "+1", "1 ", "2147483648", "-2147483649", "99999999999", "12345678901" };
   for (const char * psz : texts)
   {
      const char * pszError = consume_error(psz);
      ASSERT_NE(pszError, nullptr) << '"' << psz << '"';
      EXPECT_STREQ(pszError, "_string parsing error _consume") << '"' << psz << '"';
   }
}

TEST(NumberParse, ParseInt32LeavesTheText)
{
   ::scoped_string scopedstr("123");
   EXPECT_EQ(parse_int32(scopedstr), 123);
   EXPECT_EQ(scopedstr.length(), 3);
}

TEST(NumberParse, HexadecimalValue)
{
   struct case_t { const char * psz; unsigned int uExpected; };
   const case_t cases[] = { { "", 0 }, { "ff", 0xFF }, { "FF80", 0xFF80 }, { "00e9", 0xE9 }, { "DeadBeef", 0xDEADBEEF } };
   for (const auto & c : cases)
   {
      EXPECT_EQ(hexadecimal_value(c.psz), c.uExpected) << c.psz;
   }
}

TEST(NumberParse, ConsumeFourHexDigits)
{
   ::scoped_string scopedstr("00e9\\u0041");
   EXPECT_EQ(consume_four_hex_digits(scopedstr), 0xE9);
   EXPECT_EQ(::string(scopedstr), ::scoped_string("\\u0041")) << "the cursor stands after the fourth digit";
   ::scoped_string scopedstrUpper("ABCD");
   EXPECT_EQ(consume_four_hex_digits(scopedstrUpper), 0xABCD);
}

TEST(NumberParse, ConsumeFourHexDigitsFailures)
{
   struct case_t { const char * psz; const char * pszMessage; };
   const case_t cases[] = {
      { "00g9", "hexadecimal digit expect expected here" },
      { "0\xC3\xA9" "00", "hexadecimal digit expect expected here" },
      { "00e", "hexadecimal digit expected, premature end" },
      { "", "hexadecimal digit expected, premature end" },
   };
   for (const auto & c : cases)
   {
      ::scoped_string scopedstr(c.psz);
      try
      {
         consume_four_hex_digits(scopedstr);
         ADD_FAILURE() << "no exception for " << c.psz;
      }
      catch (const ::parsing_exception & exception)
      {
         EXPECT_STREQ(exception.m_strMessage.c_str(), c.pszMessage) << c.psz;
      }
   }
}

TEST(NumberParse, ConsumeFourHexDigitsCharacterCutByNul)
{
   const char sz[] = { '0', (char) 0xC3, 0, '0', '0', 0 };
   ::scoped_string scopedstr(sz, 5);
   EXPECT_THROW(consume_four_hex_digits(scopedstr), ::encoding_exception);
}

TEST(NumberParse, CursorThatOwnsItsTextKeepsOwningTheRest)
{
   ::scoped_string scopedstr(u"00e9zz");
   ASSERT_NE(scopedstr.m_erange & e_range_owning, 0u) << "a converted text is owned";
   EXPECT_EQ(consume_four_hex_digits(scopedstr), 0xE9);
   EXPECT_EQ(::string(scopedstr), ::scoped_string("zz"));
   ::scoped_string scopedstrNumber(u"-42");
   EXPECT_EQ(consume_int32(scopedstrNumber), -42);
   EXPECT_EQ(scopedstrNumber.length(), 0);
}
