#include "text_test_support.h"

#include "veru/text/wide_path.h"

#include <gtest/gtest.h>

namespace
{
   std::string narrow(const ::wstring & wstr)
   {
      std::string str;
      for (long long i = 0; i < wstr.length(); i++)
      {
         str += (char) wstr[i];
      }
      return str;
   }

   ::wstring wide(const char * psz)
   {
      return wide_path::from_utf8_normalized(psz);
   }
}

TEST(WidePath, NormalizesSeparatorsAndBlanks)
{
   struct case_t { const char * path; const char * normalized; };
   const case_t cases[] = {
      { "C:/dir//sub/", "C:\\dir\\sub\\" },
      { "\\\\server\\share", "\\\\server\\share" },
      { "//server/share//x", "\\\\server\\share\\x" },
      { "\\\\\\\\server", "\\\\server" },
      { " \tC:\\a\\\\\\b \r\n", "C:\\a\\b" },
      { "  ", "" },
      { "", "" },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(narrow(wide(c.path)), c.normalized) << c.path;
   }
   EXPECT_TRUE(wide(nullptr).is_empty());
}

TEST(WidePath, FromUtf8KeepsNonAsciiCharacters)
{
   ::wstring wstr = wide("C:/caf\xC3\xA9/\xF0\x9F\x98\x80");
   EXPECT_EQ(units_of(wstr), (std::vector < unsigned int > { 'C', ':', '\\', 'c', 'a', 'f', 0xE9, '\\', 0xD83D, 0xDE00 }));
}

TEST(WidePath, LongPathPrefixIsAddedOnce)
{
   struct case_t { const char * path; const char * prefixed; };
   const case_t cases[] = {
      { "C:\\dir\\file", "\\\\?\\C:\\dir\\file" },
      { "\\\\?\\C:\\dir", "\\\\?\\C:\\dir" },
      { "\\\\server\\share\\f", "\\\\?\\UNC\\server\\share\\f" },
      { "\\\\.\\COM1", "\\\\.\\COM1" },
      // Only the whole prefix counts, from its first character.
      { "X\\?\\C:\\dir", "\\\\?\\X\\?\\C:\\dir" },
   };
   for (const auto & c : cases)
   {
      ::wstring wstrOnce = wide_path::with_long_path_prefix(wide(c.path));
      EXPECT_EQ(narrow(wstrOnce), c.prefixed) << c.path;
      EXPECT_EQ(narrow(wide_path::with_long_path_prefix(wstrOnce)), c.prefixed) << c.path << " twice";
   }
}
