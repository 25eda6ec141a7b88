#include "veru/operating_system/command_line.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>


TEST(CommandLine, SplitsProgramFromParameters)
{

   struct case_t { const char * pszCommandLine; const char * pszProgram; const char * pszParameters; };

   const case_t cases[] =
   {
      { "\"C:\\Program Files\\x.exe\" -a b", "C:\\Program Files\\x.exe", " -a b" },
      { "prog", "prog", "" },
      { " \t\r\nprog a  b", "prog", "a  b" },
      { "prog\targ", "prog", "arg" },
      { "\"unclosed path", "unclosed path", "" },
      { "\"x.exe\"", "x.exe", "" },
      { "", "", "" },
   };

   for (const auto & c : cases)
   {

      ::string strProgram("old");

      ::string strParameters("old");

      ::operating_system::split_command_line(strProgram, strParameters, c.pszCommandLine);

      EXPECT_STREQ(strProgram.c_str(), c.pszProgram) << c.pszCommandLine;

      EXPECT_STREQ(strParameters.c_str(), c.pszParameters) << c.pszCommandLine;

   }

}


TEST(CommandLine, QuotesWindowsArgumentsSoTheRunTimeReadsThemBack)
{

   struct case_t { const char * pszArgument; const char * pszQuoted; };

   const case_t cases[] =
   {
      { "plain", "plain" },
      { "", "\"\"" },
      { "two words", "\"two words\"" },
      { "C:\\Program Files\\", "\"C:\\Program Files\\\\\"" },
      { "say \"hi\"", "\"say \\\"hi\\\"\"" },
      { "a\\\\\"b", "\"a\\\\\\\\\\\"b\"" },
      { "a\\b", "a\\b" },
      { "a&b|c", "a&b|c" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::operating_system::quoted_windows_argument(c.pszArgument).c_str(), c.pszQuoted) << c.pszArgument;

   }

}


TEST(CommandLine, JoinsQuotedArgumentsWithOneBlank)
{

   ::string_array stra;

   stra.add("C:\\Program Files\\x.exe");
   stra.add("-a");
   stra.add("");
   stra.add("b c");

   EXPECT_STREQ(::operating_system::windows_command_line(stra).c_str(), "\"C:\\Program Files\\x.exe\" -a \"\" \"b c\"");

}
