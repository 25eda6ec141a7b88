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


TEST(CommandLine, PosixShellWordKeepsEveryCharacterLiteral)
{

   struct case_t { const char * pszText; const char * pszWord; };

   const case_t cases[] =
   {
      { "", "''" },
      { "plain", "'plain'" },
      { "$HOME `id` \"x\" \\n", "'$HOME `id` \"x\" \\n'" },
      { "it's", "'it'\\''s'" },
      { "'", "''\\'''" },
      { "a; rm -rf /", "'a; rm -rf /'" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::operating_system::posix_shell_word(c.pszText).c_str(), c.pszWord) << c.pszText;

   }

}


TEST(CommandLine, CommandInterpreterEscapingLeavesNothingForTheInterpreterToAct)
{

   struct case_t { const char * pszText; const char * pszEscaped; };

   const case_t cases[] =
   {
      { "", "" },
      { "prog -v C:\\x", "prog -v C:\\x" },
      { "a & b | c", "a ^& b ^| c" },
      { "<in >out", "^<in ^>out" },
      { "%PATH% !x!", "^%PATH^% ^!x^!" },
      { "\"a b\" (c) ^", "^\"a b^\" ^(c^) ^^" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::operating_system::command_interpreter_escaped(c.pszText).c_str(), c.pszEscaped) << c.pszText;

   }

}


TEST(CommandLine, RedactsAddressUserPartsAndSecretOptions)
{

   struct case_t { const char * pszText; const char * pszRedacted; };

   const case_t cases[] =
   {
      { "git clone -- 'https://bob:hunter2@example.com/r.git' src", "git clone -- 'https://***@example.com/r.git' src" },
      { "curl https://token@host/x?a=b@c", "curl https://***@host/x?a=b@c" },
      { "curl https://host/path@x", "curl https://host/path@x" },
      { "tool --password=hunter2 --name=x", "tool --password=*** --name=x" },
      { "tool --TOKEN abc next", "tool --TOKEN *** next" },
      { "tool -secret \"q w\"", "tool -secret ***" },
      { "tool \"--api-key=abc\" x", "tool \"--api-key=***\" x" },
      { "tool --passwords=x --tokenizer y", "tool --passwords=x --tokenizer y" },
      { "a ftp://u:p@h b ssh://v@w", "a ftp://***@h b ssh://***@w" },
      { "tool \"--password=q w\" x", "tool \"--password=***\" x" },
      { "nothing secret here", "nothing secret here" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::operating_system::redacted_command_text(c.pszText).c_str(), c.pszRedacted) << c.pszText;

   }

}
