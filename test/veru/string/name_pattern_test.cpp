#include "veru/string/name_pattern.h"

#include <gtest/gtest.h>

#include <string>


TEST(NamePattern, EmptyAndStarDotStarMeanEveryName)
{

   struct normalize_case { const char * pszPattern; const char * pszExpected; };

   const normalize_case normalizecasea[] =
   {
      { "", "*" },
      { "*.*", "*" },
      { "*.txt", "*.txt" },
      { "*.*.*", "*.*.*" },
   };

   for (auto & normalizecase : normalizecasea)
   {

      EXPECT_STREQ(::normalize_name_pattern(normalizecase.pszPattern).c_str(), normalizecase.pszExpected) << "\"" << normalizecase.pszPattern << "\"";

   }

}


TEST(NamePattern, MatchesTheWholeNameWithoutCaseTryingEachStarFurtherOn)
{

   struct wildcard_case { const char * pszPattern; const char * pszName; bool bMatch; };

   const wildcard_case wildcardcasea[] =
   {
      { "*.*", "readme", true },
      { "", "readme", true },
      { "*", "", true },
      { "*.TXT", "notes.txt", true },
      { "a?c", "ABC", true },
      { "file?.dat", "file1.dat", true },
      { "file?.dat", "file.dat", false },
      { "*.txt", "a.txt.txt", true },
      { "*.txt", "a.txt.bak", false },
      { "*a", "aba", true },
      { "*a", "ba", true },
      { "*a", "ab", false },
      { "*?", "abc", true },
      { "*?", "", false },
      { "*.png", "HOLIDAY.PNG", true },
      { "a*b*c", "aXbYbZc", true },
      { "a*b*c", "aXbYcZ", false },
      { "?", "", false },
      { "**", "abc", true },
      { "readme", "README", true },
      { "readme", "readme.txt", false },
      { "a*c?e", "abXcde", true },
      { "a*z", "abc", false },
      { "[x]", "[X]", true },
      { "\xC3\x89", "\xC3\xA9", false },
   };

   for (auto & wildcardcase : wildcardcasea)
   {

      EXPECT_EQ(::matches_wildcard(wildcardcase.pszPattern, wildcardcase.pszName), wildcardcase.bMatch) << "\"" << wildcardcase.pszPattern << "\" on \"" << wildcardcase.pszName << "\"";

   }

}


TEST(NamePattern, ManyStarsOverALongNameThatNeverMatchesAnswerNoMatch)
{

   std::string strPattern;

   for (int i = 0; i < 64; i++)
   {

      strPattern += "*a";

   }

   strPattern += "*b";

   const std::string strName(4096, 'a');

   EXPECT_FALSE(::matches_wildcard(strPattern.c_str(), strName.c_str()));

   EXPECT_TRUE(::matches_wildcard(strPattern.c_str(), (strName + "b").c_str()));

}
