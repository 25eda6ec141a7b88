#include "file_test_support.h"

#include <gtest/gtest.h>


TEST(FilePath, JoinPutsOneSeparatorBetween)
{

   struct case_t { const char * pszPath; const char * pszText; const char * pszExpected; };

   const case_t cases[] =
   {
      { "a", "b", "a/b" },
      { "a/", "b", "a/b" },
      { "a//", "//b", "a/b" },
      { "a\\", "\\b", "a/b" },
      { "/", "b", "/b" },
      { "", "b", "b" },
      { "a", "", "a/" },
   };

   for (const auto & c : cases)
   {
      ::file::path path(c.pszPath);
      EXPECT_EQ(text_of(path / c.pszText), c.pszExpected) << c.pszPath << " / " << c.pszText;
      path /= c.pszText;
      EXPECT_EQ(text_of(path), c.pszExpected) << c.pszPath << " /= " << c.pszText;
   }

}


TEST(FilePath, NameIsTheTextAfterTheLastSeparator)
{

   struct case_t { const char * pszPath; const char * pszExpected; };

   const case_t cases[] = { { "a/b/c.txt", "c.txt" }, { "a\\b", "b" }, { "plain", "plain" }, { "dir/", "" } };

   for (const auto & c : cases)
   {
      EXPECT_EQ(text_of(::file::path(c.pszPath).name()), c.pszExpected) << c.pszPath;
   }

}


TEST(FilePath, AppendAddsTheTextWithoutASeparatorAndKeepsTheMetadata)
{

   struct case_t { const char * pszPath; const char * pszText; const char * pszExpected; };

   const case_t cases[] =
   {
      { "c:/folder/name", ".txt", "c:/folder/name.txt" },
      { "a", "b", "ab" },
      { "", "b", "b" },
      { "a", "", "a" },
   };

   for (const auto & c : cases)
   {
      ::file::path path(c.pszPath);
      path.m_iPathType = 3;
      path.m_iSize = 42;
      path.m_iFlags = 4;
      path += c.pszText;
      EXPECT_EQ(text_of(path), c.pszExpected) << c.pszPath << " += " << c.pszText;
      EXPECT_EQ(path.m_iPathType, 3) << "the kind stays: " << c.pszPath;
      EXPECT_EQ(path.m_iSize, 42) << c.pszPath;
      EXPECT_EQ(path.m_iFlags, 4u) << c.pszPath;
   }

   ::file::path path("x");
   path += path;
   EXPECT_EQ(text_of(path), "xx") << "a path appended to itself";

}
