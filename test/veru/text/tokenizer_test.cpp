#include "veru/datetime/broken_down_time.h"
#include "veru/datetime/calendar_time_format.h"
#include "veru/datetime/posix_time.h"
#include "veru/text/parse_double.h"
#include "veru/text/tokenizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>


namespace
{


   struct tokenizer_case
   {

      const char * pszText;
      const char * pszDelimiters;
      bool bRunMode;
      bool bQuotes;
      char chSeparator;
      char chOpen;
      char chClose;
      const char * pszExpected;

   };


   // Set up as its users do: the text, its length and the delimiters, every option off.
   ::tokenizer new_tokenizer(const char * pszText, const char * pszDelimiters)
   {

      ::tokenizer tokenizer;

      tokenizer.m_psz = pszText;
      tokenizer.m_iLen = (long long) ::strlen(pszText);
      tokenizer.m_strDelimiters = pszDelimiters;

      return tokenizer;

   }


   // Every token, each followed by "|", up to the first empty one (included once).
   std::string tokenizer_tokens_of(const tokenizer_case & c)
   {

      auto tokenizer = new_tokenizer(c.pszText, c.pszDelimiters);
      tokenizer.m_bSkipDelimiterRuns = c.bRunMode ? 1 : 0;
      tokenizer.m_bQuotes = c.bQuotes;
      tokenizer.m_chSeparator = c.chSeparator;
      tokenizer.m_chOpen = c.chOpen;
      tokenizer.m_chClose = c.chClose;

      std::string str;

      for (int i = 0; i < 10; i++)
      {

         auto strToken = tokenizer.get_next_token();

         EXPECT_EQ(strToken, tokenizer.m_strToken);

         str += std::string(strToken.c_str(), (size_t) strToken.length()) + "|";

         if (strToken.is_empty())
         {

            break;

         }

      }

      return str;

   }


} // namespace


TEST(Tokenizer, FieldAndRunModesCutAtDelimitersQuotesAndBrackets)
{

   const tokenizer_case cases[] =
   {
      { "1a;ext", ";", false, false, 0, 0, 0, "1a|ext||" },
      { "  a  b", ";", false, false, 0, 0, 0, "a|b||" },
      { "f(a,b),c", "", false, false, ',', '(', ')', "f(a,b)|c||" },
      { ",c", "", false, false, ',', '(', ')', "|" },
      { "a),b", "", false, false, ',', '(', ')', "a)|b||" },
      { "\"a b\" c", " ", false, true, 0, 0, 0, "\"a b\"|c||" },
      { "a;;b", ";", true, false, 0, 0, 0, "a|b||" },
      { "a;;b", ";", false, false, 0, 0, 0, "a|b||" },
      { "a b", ";", true, false, 0, 0, 0, "a b||" },
      { "ab\"c d\"e f", " ", false, true, 0, 0, 0, "ab\"c d\"e|f||" },
      { "ab\"c d\"e f", " ", true, true, 0, 0, 0, "ab\"c|d\"e|f||" },
      { "\"c d\" e", " ", true, true, 0, 0, 0, "\"c d\"|e||" },
      { "", ";", false, false, 0, 0, 0, "|" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(tokenizer_tokens_of(c), c.pszExpected) << c.pszText << (c.bRunMode ? " (run mode)" : "");

   }

}


TEST(Tokenizer, FieldModeConsumesTheEndingCharacterAndRunModeLeavesIt)
{

   auto tokenizer = new_tokenizer("a;;b", ";");

   tokenizer.get_next_token();
   EXPECT_EQ(tokenizer.m_iPos, 2);

   tokenizer.m_iPos = 0;
   tokenizer.m_bSkipDelimiterRuns = 1;

   tokenizer.get_next_token();
   EXPECT_EQ(tokenizer.m_iPos, 1);

   // A NUL ends a token and is no delimiter: the next token starts at the second one.
   const char szNul[] = { 'a', '\0', '\0', 'b' };

   tokenizer.m_psz = szNul;
   tokenizer.m_iLen = 4;
   tokenizer.m_iPos = 0;
   tokenizer.m_bSkipDelimiterRuns = 0;

   EXPECT_EQ(tokenizer.get_next_token(), "a");
   EXPECT_EQ(tokenizer.get_next_token(), "");
   EXPECT_EQ(tokenizer.m_iPos, 3);
   EXPECT_EQ(tokenizer.get_next_token(), "b");

   tokenizer = new_tokenizer("a;;b", ";");

   // Field mode at the end consumes it once, however often it is asked again.
   tokenizer.m_bSkipDelimiterRuns = 0;

   for (long long iPos : { 4LL, 5LL, 6LL, LLONG_MAX })
   {

      tokenizer.m_iPos = iPos;

      EXPECT_EQ(tokenizer.get_next_token(), "") << iPos;
      EXPECT_EQ(tokenizer.get_next_token(), "") << iPos;
      EXPECT_EQ(tokenizer.m_iPos, iPos == 4 ? 5 : iPos);

   }

}


TEST(Tokenizer, RestSkipsBlanksAndDelimitersButNotLineBreaks)
{

   auto tokenizer = new_tokenizer("a  b c", " ");

   EXPECT_EQ(tokenizer.get_next_token(), "a");
   EXPECT_EQ(tokenizer.get_rest(), "b c");
   EXPECT_EQ(tokenizer.m_iPos, 3);

   const char * pszLine = " \t\nx";

   tokenizer.m_psz = pszLine;
   tokenizer.m_iLen = 4;
   tokenizer.m_iPos = 0;

   EXPECT_EQ(tokenizer.get_rest(), "\nx");

}


TEST(CalendarTimeFormat, PlaceholdersTakeTheUtcFields)
{

   ::shifted_time shiftedtime{ ::posix_time_from_fields(2025, 3, 5, 7, 8, 9, 0), 0 };

   EXPECT_EQ(::format_calendar_time(shiftedtime, "%d/%m/%Y %H:%M:%S"), "05/03/2025 07:08:09");
   EXPECT_EQ(::format_calendar_time(shiftedtime, "%Y%Y %% %x %"), "20252025 %% %x %");

   // The two second counts are summed.
   ::shifted_time shiftedtimeSplit{ shiftedtime.m_iSecond - 3600, 3600 };

   ::string str = "old";

   ::format_calendar_time(str, shiftedtimeSplit, "%H");

   EXPECT_EQ(str, "07");

}


TEST(ParseDouble, BlanksAnywhereGoAndASignNeedsADigit)
{

   struct case_t { const char * pszText; bool bParsed; double dExpected; };

   const case_t cases[] =
   {
      { " 1 2.5 ", true, 12.5 },
      { "-3e2x", true, -300.0 },
      { "+4.25", true, 4.25 },
      { "0.5", true, 0.5 },
      { "9", true, 9.0 },
      { "1e999", false, 0.0 },
      { "\t7\r\n", true, 7.0 },
      { "-a", false, 0.0 },
      { "+.5", false, 0.0 },
      { ".5", false, 0.0 },
      { "", false, 0.0 },
      { "  ", false, 0.0 },
      { "-", false, 0.0 },
   };

   for (auto & c : cases)
   {

      double d = 99.0;

      EXPECT_EQ(::parse_double(c.pszText, d), c.bParsed) << c.pszText;
      EXPECT_EQ(d, c.bParsed ? c.dExpected : 99.0) << c.pszText;

   }

}
