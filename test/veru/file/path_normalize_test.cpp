#include "file_test_support.h"

#include "veru/exception/parsing_exception.h"
#include "veru/file/path.h"
#include "veru/object/particle.h"
#include "veru/string_array/path_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   std::vector < std::string > texts_of_paths(const ::file::path_array & patha)
   {

      std::vector < std::string > texts;

      for (auto & path : patha)
      {

         texts.push_back(text_of(path));

      }

      return texts;

   }


} // namespace


TEST(FilePathNormalize, BuildingNormalisesTextKindAndFolderFlag)
{

   struct case_t { const char * pszText; const char * pszExpected; int iKind; bool bFolder; };

   const case_t cases[] =
   {
      { "D:\\Users\\x", "D:/Users/x", 1, false },
      { "D:/Users/x/", "D:/Users/x", 1, true },
      { "D:/", "D:", 1, true },
      { "/", "/", 1, true },
      { "a/", "a/", 1, true },
      { "\\\\server\\share\\x", "//server/share/x", 1, false },
      { "a//b", "a//b", 1, false },
      { "a/b/../c", "a/c", 1, false },
      { "a/../c", "c", 1, false },
      { "sub/../a.txt", "a.txt", 1, false },
      { "x/sub/../a.txt", "x/a.txt", 1, false },
      { "a/b/../../c", "c", 1, false },
      { "a/../../b", "../b", 1, false },
      { "../a", "../a", 1, false },
      { "../../a", "../../a", 1, false },
      { "a\\..\\b\\c", "b/c", 1, false },
      { "a/./../b", "b", 1, false },
      { "C:/../a", "C:/a", 1, false },
      { "/../a", "/a", 1, false },
      { "//server/share/../x", "//server/x", 1, false },
      // A ".." never climbs into the host: that would name another machine.
      { "\\\\server\\..\\x", "//server/x", 1, false },
      { "http://h/../x", "http://h/x", 2, false },
      { "http://h/a/../../b", "http://h/b", 2, false },
      { "ab//c/../d", "ab//d", 1, false },
      { "file:///a/../b", "/b", 1, false },
      { "/a/../b", "/b", 1, false },
      { "D:/a/b/../../c", "D:/c", 1, false },
      { "/./a", "/a", 1, false },
      { "a/b/../c/", "a/c", 1, true },
      { "./a", "./a", 1, false },
      { "/D:/x", "D:/x", 1, false },
      // A backslash before the drive too: "/a:bo" would normalise again to "a:bo".
      { "\\D:\\x", "D:/x", 1, false },
      { "\\a:bo", "a:bo", 1, false },
      { "http:\\\\host\\a", "http://host/a", 2, false },
      { "http://host/", "http://host", 2, true },
      { "a/./", "a/", 1, true },
      { "a/b/./c", "a/b/c", 1, false },
      { "a///", "a//", 1, true },
      { "a//./b", "a//./b", 1, false },
      { "a/.x/../b", "a/b", 1, false },
      { "file:///D:/x%20y", "D:/x y", 1, false },
      { "file:///home/x", "/home/x", 1, false },
      { "file:\\\\\\x", "file:///x", 2, false },
      { "file:///", "file://", 2, true },
      { "DATA:text/plain,a/b", "DATA:text/plain,a/b", 3, true },
      { "a/.", "a/.", 1, true },
      { "D:\\a\\b\\..", "D:/a/b/..", 1, true },
      { "", "", 1, false },
   };

   for (const auto & c : cases)
   {

      ::file::path path(c.pszText);

      EXPECT_EQ(text_of(path), c.pszExpected) << c.pszText;

      // "file:///x", made from "file:\\\x", is a local path when built again.
      if (std::string(c.pszExpected).rfind("file:///", 0) != 0)
      {

         EXPECT_EQ(text_of(::file::path(::scoped_string(path), path.m_etype, 0, true, -1)), c.pszExpected) << "normalising again changes nothing: " << c.pszText;

      }

      EXPECT_EQ(path.m_etype, c.iKind) << c.pszText;

      EXPECT_EQ(path.is_folder(), c.bFolder) << c.pszText;

      EXPECT_EQ(path.length(), (long long) ::strlen(path.c_str())) << "the length follows the NUL: " << c.pszText;

   }

}


TEST(FilePathNormalize, TextEndsAtItsFirstNul)
{

   for (auto & str : { std::string("a/b.txt\0.png", 12), std::string("a\\b\0\\c\\", 7) })
   {

      ::file::path path(::scoped_string(str.data(), (long long) str.size()));

      EXPECT_EQ(path.length(), (long long) ::strlen(path.c_str())) << "nothing after the NUL: " << str.c_str();

      EXPECT_EQ(text_of(path), std::string(str.c_str()).replace(1, 1, "/")) << str.c_str();

      EXPECT_FALSE(path.is_folder()) << "what follows the NUL does not count: " << str.c_str();

   }

}


TEST(FilePathNormalize, ANonNumericPortNeverMakesBuildingThrow)
{

   for (auto psz : { "file://D:\\x", "http://h:8x", "http://h:8x/a" })
   {

      EXPECT_NO_THROW(::file::path{ psz }) << psz;

   }

   EXPECT_EQ(::file::path("file://D:\\x").m_etype, ::file::e_path_url);

   EXPECT_THROW(::file::path("file:///a%G1"), parsing_exception) << "a bad escape of a file URL is a parsing error";

}


TEST(FilePathNormalize, NewPathAndMetadataDefaults)
{

   ::file::path path;

   EXPECT_EQ(path.m_etype, ::file::e_path_file);

   EXPECT_EQ(path.m_iSize, -1);

   EXPECT_EQ(path.m_eflag, 0u);

   EXPECT_EQ(path.m_iReserved, -1);

   EXPECT_EQ(path.m_iRelativeStart, -1);

   EXPECT_EQ(path.m_eoption, 0u);

   EXPECT_EQ(path.m_iModificationTime, 0);

   path = "http://x";

   EXPECT_EQ(text_of(path), "http://x");

   EXPECT_EQ(path.m_etype, ::file::e_path_file) << "assigning a text keeps the kind";

   path = "a\\b\\";

   EXPECT_EQ(text_of(path), "a/b") << "assigning a text normalises it";

   // Assigning a path takes its text and every metadata field, the held object included.
   ::file::path pathSource("D:/a");

   pathSource.m_iSize = 9;

   pathSource.m_eoption = ::file::e_option_nocache;

   pathSource.m_pparticle = ::pointer < ::particle >::adopt(new ::particle());

   ::file::path pathTarget("x");

   pathTarget.assign(pathSource);

   EXPECT_EQ(text_of(pathTarget), "D:/a");

   EXPECT_EQ(pathTarget.m_iSize, 9);

   EXPECT_EQ(pathTarget.m_eoption, (unsigned long long) ::file::e_option_nocache);

   EXPECT_EQ(pathTarget.m_pparticle.m_p, pathSource.m_pparticle.m_p);

   ::file::path pathFlags("x", ::file::e_flag_file);

   EXPECT_EQ(pathFlags.m_eflag, (unsigned int) ::file::e_flag_file);

   ::file::path pathFolder("x/", ::file::e_flag_file);

   EXPECT_EQ(pathFolder.m_eflag, (unsigned int) ::file::e_flag_folder) << "a folder-like text turns the file flag into the folder flag";

}


TEST(FilePathNormalize, JoinFollowsLocalAndUrlRules)
{

   struct case_t { const char * pszPath; const char * pszText; const char * pszExpected; int iKind; bool bFolder; };

   const case_t cases[] =
   {
      { "D:/a", "b", "D:/a/b", 1, false },
      { "D:/a", "\\b\\c", "D:/a/b/c", 1, false },
      { "/", "x", "/x", 1, false },
      { "", "D:\\x", "D:/x", 1, false },
      { "http://", "host/x", "http://host/x", 2, false },
      { "http://h/a", "b\\c", "http://h/a/b/c", 2, false },
      { "http://h/a", "/b", "http://h/a/b", 2, false },
      { "https://h/a", "../../evil/x", "https://h/evil/x", 2, false },
      { "D:/a", "", "D:/a", 1, true },
   };

   for (const auto & c : cases)
   {

      auto path = ::file::path(c.pszPath) / c.pszText;

      EXPECT_EQ(text_of(path), c.pszExpected) << c.pszPath << " / " << c.pszText;

      EXPECT_EQ(path.m_etype, c.iKind) << c.pszPath << " / " << c.pszText;

      EXPECT_EQ(path.is_folder(), c.bFolder) << c.pszPath << " / " << c.pszText;

   }

   ::file::path path("D:/a");

   path.m_iSize = 12;

   path /= "b";

   EXPECT_EQ(path.m_iSize, -1) << "a join has fresh metadata";

}


TEST(FilePathNormalize, FolderAndNameTexts)
{

   struct case_t { const char * pszText; const char * pszFolder; };

   const case_t cases[] =
   {
      { "http://host", "http://" },
      { "http://", "" },
      { "a//b", "a" },
      { "/a", "" },
      { "http://host/a", "http://host" },
      { "D:/a/b", "D:/a" },
      { "D:/a", "D:" },
      { "b", "" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(text_of(file_path_folder(c.pszText)), c.pszFolder) << c.pszText;

   }

   auto pathFolder = ::file::path("http://host").folder();

   EXPECT_EQ(text_of(pathFolder), "http://");

   EXPECT_TRUE(pathFolder.is_folder());

   EXPECT_EQ(pathFolder.m_iSize, -1) << "the folder has fresh metadata";

   EXPECT_EQ(text_of(file_path_name("D:/a/")), "");

   EXPECT_EQ(text_of(file_path_name("b")), "b");

}


TEST(FilePathNormalize, AscendantsFromTheRootDown)
{

   struct case_t { const char * pszText; std::vector < std::string > ascendants; };

   const case_t cases[] =
   {
      { "D:/a/b", { "D:", "D:/a", "D:/a/b" } },
      { "http://host/a/b", { "http://", "http://host", "http://host/a", "http://host/a/b" } },
      { "//server/share/x", { "//server", "//server/share", "//server/share/x" } },
      { "/a/b", { "/a", "/a/b" } },
      { "/", {} },
      { "", {} },
   };

   for (const auto & c : cases)
   {

      ::file::path_array patha;

      ::file::path(c.pszText).ascendants_path(patha);

      EXPECT_EQ(texts_of_paths(patha), c.ascendants) << c.pszText;

   }

   ::file::path_array patha;

   ::file::path_array pathaRemainder;

   ::file::path path("D:/a/b");

   path.m_iSize = 7;

   path.ascendants_path(patha, &pathaRemainder);

   EXPECT_EQ(texts_of_paths(pathaRemainder), (std::vector < std::string > { "/a/b", "/b", "" }));

   EXPECT_EQ(pathaRemainder[0].m_iSize, 7) << "each remainder carries the path's metadata";

   EXPECT_TRUE(patha[0].is_folder()) << "D: is built from D:/";

   // An ascendant that normalising changed is no prefix: its remainder is the whole text.
   ::file::path_array pathaRaw;

   ::file::path_array pathaRawRemainder;

   ::file::path("/D:/x", ::file::e_path_file, 0, false, -1).ascendants_path(pathaRaw, &pathaRawRemainder);

   EXPECT_EQ(texts_of_paths(pathaRaw), (std::vector < std::string > { "D:", "/D:/x" }));

   EXPECT_EQ(texts_of_paths(pathaRawRemainder), (std::vector < std::string > { "/D:/x", "" }));

}


TEST(FilePathNormalize, SameAndEqualsIgnoreCaseAndSeparatorForm)
{

   struct case_t { const char * psz1; const char * psz2; bool bSame; };

   const case_t cases[] =
   {
      { "D:\\A\\b", "d:/a/B/", true },
      { "", "", true },
      { "", "a", false },
      { "a/b", "a/bc", false },
      { "data:a/./b", "DATA:A/b", true },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(file_path_is_same(c.psz1, c.psz2), c.bSame) << c.psz1 << " vs " << c.psz2;

   }

   EXPECT_TRUE(file_path_equals("d:/a", "D:\\A\\"));

   EXPECT_FALSE(file_path_equals("d:/a", "D:/b"));

   EXPECT_FALSE(file_path_equals(nullptr, "a")) << "a null text is empty";

   EXPECT_TRUE(file_path_equals(nullptr, ""));

   EXPECT_TRUE(file_path_is_root(::file::path("/")));

   EXPECT_FALSE(file_path_is_root(::file::path("D:")));

}


TEST(FilePathNormalize, RebaseJoinsEachRelativePartToTheNewBase)
{

   ::file::path_array patha;

   ::file::path path("C:/old/sub/x.txt");

   path.m_iRelativeStart = 7;

   patha.add(path);

   patha.rebase("D:\\new");

   EXPECT_EQ(text_of(patha[0]), "D:/new/sub/x.txt");

   EXPECT_EQ(patha[0].m_iRelativeStart, 7);

}


TEST(FilePathNormalize, FromFolderAndNameJoinsTheNameToEachKindOfFolder)
{

   struct case_t { const char * pszFolder; const char * pszName; const char * pszExpected; int iKind; };

   const case_t cases[] =
   {
      { "D:\\a", "b.txt", "D:/a/b.txt", 1 },
      { "D:/a/", "b.txt", "D:/a/b.txt", 1 },
      { "/home/x", "/y", "/home/x/y", 1 },
      { "sub", "a.txt", "sub/a.txt", 1 },
      { "\\\\server\\share", "a.txt", "//server/share/a.txt", 1 },
      { "http://host/a", "b", "http://host/a/b", 2 },
      { "", "b.txt", "b.txt", 1 },
   };

   for (const auto & c : cases)
   {

      auto path = ::file::path::from_folder_and_name(c.pszFolder, c.pszName);

      EXPECT_EQ(text_of(path), c.pszExpected) << c.pszFolder << " + " << c.pszName;

      EXPECT_EQ(path.m_etype, c.iKind) << c.pszFolder << " + " << c.pszName;

   }

}
