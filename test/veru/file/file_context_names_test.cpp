#include "file_test_support.h"

#include "veru/file/file_context.h"

#include <gtest/gtest.h>


TEST(FileContextNames, SetExtensionLooksOnlyAtTheLastComponent)
{

   struct case_t { const char * pszPath; const char * pszExtension; const char * pszExpected; };

   const case_t cases[] =
   {
      { "name.", "png", "name..png" },
      { "file.txt", "", "file" },
      { "file.txt", "png", "file.png" },
      { "a.b/c", "png", "a.b/c.png" },
      { "folder.d/archive.tar.gz", "zip", "folder.d/archive.tar.zip" },
      { "notes", "md", "notes.md" },
   };

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   for (const auto & c : cases)
   {

      ::file::path path(c.pszPath);

      pfilecontext->set_extension(path, c.pszExtension);

      EXPECT_STREQ(path.c_str(), c.pszExpected) << c.pszPath << " + " << c.pszExtension;

      EXPECT_STREQ(pfilecontext->with_extension(::file::path(c.pszPath), c.pszExtension).c_str(), c.pszExpected) << c.pszPath;

   }

}


TEST(FileContextNames, ComparePathsIgnoresCaseAndTrailingSeparators)
{

   struct case_t { const char * psz1; const char * psz2; int iExpected; };

   const case_t cases[] =
   {
      { "C:\\Data\\", "c:\\data", 0 },
      { "/tmp/a//", "/TMP/A", 0 },
      { "a", "b", -1 },
      { "ab", "a", 1 },
   };

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   for (const auto & c : cases)
   {

      EXPECT_EQ(pfilecontext->compare_paths(::file::path(c.psz1), ::file::path(c.psz2)), c.iExpected) << c.psz1 << " / " << c.psz2;

   }

   ::file::path path("C:/Data//");

   pfilecontext->remove_trailing_separators(path);

   EXPECT_STREQ(path.c_str(), "C:/Data");

}
