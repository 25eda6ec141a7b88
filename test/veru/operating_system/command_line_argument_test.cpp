#include "veru/operating_system/command_line_argument.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


TEST(CommandLineArgument, TokenTakesQuotedOrBlankEndedTextAndTellsWhereItStopped)
{

   struct case_t { const char * pszText; const char * pszToken; long long iNext; };

   const case_t cases[] =
   {
      { "  \"C:/Program Files/x.exe\" -a", "C:/Program Files/x.exe", 26 },
      { "word", "word", 4 },
      { "\"open quote", "open quote", 11 },
      { "\ta b", "a", 3 },
   };

   for (const auto & c : cases)
   {

      const char * pszNext = nullptr;

      ::scoped_string scopedstr(c.pszText);

      EXPECT_STREQ(command_line_token(scopedstr, &pszNext).c_str(), c.pszToken) << c.pszText;

      EXPECT_EQ(pszNext - scopedstr.m_begin, c.iNext) << c.pszText;

   }

   const char * pszNext = "unchanged";

   EXPECT_STREQ(command_line_token("", &pszNext).c_str(), "");

   EXPECT_STREQ(pszNext, "unchanged") << "an empty text writes no next position";

}


TEST(CommandLineArgument, ValueOfKeyStartsAWordAndQuotedValuesRunToTheirClosingQuote)
{

   struct case_t { const char * pszText; bool bFound; const char * pszValue; };

   const case_t cases[] =
   {
      { "x a=1 y", true, "1" },
      { "a=1", true, "1" },
      { "x a y", true, "" },
      { "x a", true, "" },
      { "a", true, "" },
      { "x ab", false, "" },
      { "xa=1", false, "" },
      { "x a='v'", true, "v" },
      { "x a=\"v\"", true, "v" },
      { "x a='\"v\"'", true, "v" },
      { "x a=\"b c\" d", true, "b c" },
      { "xa=1 a=2", true, "2" },
      { "x a=", true, "" },
      { "x a=\"\" y", true, "" },
      { "", false, "" },
   };

   for (const auto & c : cases)
   {

      ::string strValue("before");

      EXPECT_EQ(command_line_value(strValue, c.pszText, "a"), c.bFound) << c.pszText;

      EXPECT_STREQ(strValue.c_str(), c.bFound ? c.pszValue : "before") << c.pszText;

   }

}


TEST(CommandLineArgument, FlagIsABareKeyAYesWordOrANumberOfAtLeastOne)
{

   struct case_t { const char * pszText; bool bFlag; };

   const case_t cases[] =
   {
      { "p key=1", true },
      { "p key=TRUE", true },
      { "p key=y", true },
      { "p key", true },
      { "p key=2", true },
      { "p key=0", false },
      { "p key=no", false },
      { "p key=abc", false },
      { "p other=1", false },
      { "p mykey=1", false },
      { "p key=\" \t2\"", true },
      { "p key=-3", false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(command_line_flag(c.pszText, "key"), c.bFlag) << c.pszText;

   }

}
