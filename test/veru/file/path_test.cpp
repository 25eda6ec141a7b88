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
      EXPECT_EQ(text_of(file_path_name(c.pszPath)), c.pszExpected) << c.pszPath;
   }

   EXPECT_EQ(text_of(::file::path("a/b/c.txt").name()), "c.txt");
   EXPECT_EQ(text_of(::file::path("dir/").name()), "dir") << "building a path drops the trailing separator";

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
      path.m_etype = 3;
      path.m_iSize = 42;
      path.m_eflag = 4;
      path += c.pszText;
      EXPECT_EQ(text_of(path), c.pszExpected) << c.pszPath << " += " << c.pszText;
      EXPECT_EQ(path.m_etype, 3) << "the kind stays: " << c.pszPath;
      EXPECT_EQ(path.m_iSize, 42) << c.pszPath;
      EXPECT_EQ(path.m_eflag, 4u) << c.pszPath;
   }

   ::file::path path("x");
   path += path;
   EXPECT_EQ(text_of(path), "xx") << "a path appended to itself";

   ::file::path pathFolder("c:/folder");
   pathFolder += "/sub/../name";
   EXPECT_EQ(text_of(pathFolder), "c:/folder/name") << "the joined text is normalised as a built path is";

}


TEST(FilePath, KindIsDetectedFromTheText)
{

   // Building also normalises: "file:/x" has no "//" scheme marker and so ends up local.
   struct case_t { const char * pszPath; int iKind; int iBuiltKind; };

   const case_t cases[] =
   {
      { "http://x", ::file::e_path_url, ::file::e_path_url },
      { "file:/x", ::file::e_path_url, ::file::e_path_file },
      { "D://x", ::file::e_path_url, ::file::e_path_url },
      { "duzivuz-ivo://a", ::file::e_path_url, ::file::e_path_url },
      { "D:/x", ::file::e_path_file, ::file::e_path_file },
      { "ab:/x", ::file::e_path_file, ::file::e_path_file },
      { "\\\\server\\x", ::file::e_path_file, ::file::e_path_file },
      { "/x", ::file::e_path_file, ::file::e_path_file },
      { "a:b", ::file::e_path_file, ::file::e_path_file },
      { "http:x", ::file::e_path_file, ::file::e_path_file },
      { "DATA:text/plain,a/b", ::file::e_path_data, ::file::e_path_data },
      { "data:", ::file::e_path_data, ::file::e_path_data },
      { "", ::file::e_path_file, ::file::e_path_file },
   };

   for (const auto & c : cases)
   {
      EXPECT_EQ(::file::path::detect_type(c.pszPath), c.iKind) << c.pszPath;
      EXPECT_EQ(::file::path(c.pszPath).m_etype, c.iBuiltKind) << c.pszPath;
      EXPECT_EQ(::file::path(::string(c.pszPath)).m_etype, c.iBuiltKind) << c.pszPath;
   }

   EXPECT_EQ(::file::path::detect_type("http://x", ::file::e_path_file), ::file::e_path_file) << "a given kind stays";

   EXPECT_EQ(::file::path().m_etype, ::file::e_path_file) << "a new path is a local one";

}


TEST(FilePath, TextSlashNulTerminatedTextJoinsBothAsPaths)
{

   ::string strBase("D:\\a\\b");

   auto path = strBase / "c\\d";

   EXPECT_EQ(text_of(path), "D:/a/b/c/d");
   EXPECT_EQ(path.m_iSize, -1);

   ::string strUrl("http:\\\\host\\a");

   EXPECT_EQ(text_of(strUrl / "x"), "http://host/a/x");
   EXPECT_EQ((strUrl / "x").m_etype, 2);

   ::file::path pathLiteral("D:/a");

   pathLiteral.m_iSize = 7;

   // A path on the left still joins as before, with fresh metadata.
   auto pathJoined = pathLiteral / "b";

   EXPECT_EQ(text_of(pathJoined), "D:/a/b");
   EXPECT_EQ(pathJoined.m_iSize, -1);

}
