#include <gtest/gtest.h>

#include <pcre2.h>

#include <string>

namespace
{
   pcre2_code * compile(const char * pszPattern)
   {
      int iError = 0;
      PCRE2_SIZE offset = 0;
      return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pszPattern), PCRE2_ZERO_TERMINATED, 0, &iError, &offset, nullptr);
   }
}

TEST(Pcre2, MatchGivesCapturesInOvector)
{
   auto pcode = compile("(\\d+)x(\\d+)");
   ASSERT_NE(pcode, nullptr);
   auto pmatch = pcre2_match_data_create_from_pattern(pcode, nullptr);
   const std::string subject = "cabinet 500x1000 px";
   ASSERT_EQ(pcre2_match(pcode, reinterpret_cast<PCRE2_SPTR>(subject.c_str()), subject.size(), 0, 0, pmatch, nullptr), 3);
   auto povector = pcre2_get_ovector_pointer(pmatch);
   EXPECT_EQ(subject.substr(povector[2], povector[3] - povector[2]), "500");
   EXPECT_EQ(subject.substr(povector[4], povector[5] - povector[4]), "1000");
   pcre2_match_data_free(pmatch);
   pcre2_code_free(pcode);
}

TEST(Pcre2, GlobalSubstitutionReplacesEveryMatch)
{
   auto pcode = compile("a+");
   ASSERT_NE(pcode, nullptr);
   const std::string subject = "baaad aa";
   PCRE2_UCHAR buffer[64];
   PCRE2_SIZE size = sizeof(buffer);
   int iCount = pcre2_substitute(pcode, reinterpret_cast<PCRE2_SPTR>(subject.c_str()), subject.size(), 0,
      PCRE2_SUBSTITUTE_GLOBAL, nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>("<$0>"), PCRE2_ZERO_TERMINATED, buffer, &size);
   EXPECT_EQ(iCount, 2);
   EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer), size), "b<aaa>d <aa>");
   pcre2_code_free(pcode);
}

TEST(Pcre2, BadPatternIsRefused)
{
   EXPECT_EQ(compile("(unclosed"), nullptr);
}
