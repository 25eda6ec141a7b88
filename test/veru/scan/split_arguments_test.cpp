#include "veru/scan/split_arguments.h"
#include "veru/exception/parsing_exception.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

   std::vector < std::string > split(const char * psz)
   {
      std::vector < std::string > stra;
      for (const auto & str : split_arguments(psz))
      {
         stra.push_back(str.c_str());
      }
      return stra;
   }

   using argument_strings = std::vector < std::string >;

}

TEST(SplitArguments, Cases)
{
   struct case_t { const char * psz; argument_strings straExpected; };
   const case_t cases[] = {
      { "a \"b c\" d", { "a", "b c", "d" } },
      { "x=\"a b\" y", { "x=\"a b\"", "y" } },
      { "x=\"\\u00e9 \\ud83d\\ude00 q\" y", { "x=\"\\u00e9 \\ud83d\\ude00 q\"", "y" } },
      { "  a\t\tb\r\nc  ", { "a", "b", "c" } },
      { "'single q' z", { "single q", "z" } },
      { "\"esc \\\" q\"", { "esc \" q" } },
      { "a\xE2\x80\x83" "b", { "a", "b" } },
      { "\xE2\x80\x83\xC2\xA0", {} },
      { "", {} },
      { "   ", {} },
      { "a\fb \f", { "a\fb", "\f" } },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(split(c.psz), c.straExpected) << c.psz;
   }
}

TEST(SplitArguments, NullTextGivesNoArguments)
{
   EXPECT_TRUE(split_arguments(::scoped_string((const char *) nullptr)).is_empty());
}

TEST(SplitArguments, UnterminatedQuoteThrows)
{
   EXPECT_THROW(split_arguments("a \"b c"), ::parsing_exception);
   EXPECT_THROW(split_arguments("x=\"open"), ::parsing_exception);
}

TEST(SplitArguments, QuotedPartInsideATokenFollowsTheTextParsersEscapes)
{
   try
   {
      split_arguments("x=\"\\u12\" y");
      ADD_FAILURE() << "a four-digit escape cut short is refused";
   }
   catch (const ::parsing_exception & exception)
   {
      EXPECT_STREQ(exception.m_strMessage.c_str(), "hexadecimal digit expect expected here");
   }
}
