#include "veru/file/file_name.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   ::scoped_string scoped_of(const std::string & str)
   {

      return ::scoped_string(str.data(), (long long) str.size());

   }


} // namespace


TEST(FileName, ASingleFileNameHasNoSeparatorDriveDotDotOrNul)
{

   struct case_t { std::string m_str; bool m_bExpected; };

   const case_t casea[] =
   {
      { "current_language.txt", true },
      { "n", true },
      { "..name", true },
      { "name..", true },
      { ".hidden", true },
      { "", false },
      { ".", false },
      { "..", false },
      { "../x", false },
      { "a/b", false },
      { "a\\b", false },
      { "C:x", false },
      { "C:\\x", false },
      { "\\\\server\\share", false },
      { "/x", false },
      { "x/", false },
      { std::string("a\0b", 3), false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::file::is_single_file_name(scoped_of(c.m_str)), c.m_bExpected) << "\"" << c.m_str << "\"";

   }

}


TEST(FileName, APathUnderARootIsRelativeWithoutDotDotPartsDrivesOrNul)
{

   struct case_t { std::string m_str; bool m_bExpected; };

   const case_t casea[] =
   {
      { "", true },
      { "docs/read me.txt", true },
      { "docs\\read me.txt", true },
      { "a..b/c", true },
      { "..a/b", true },
      { "./x", true },
      { "..", false },
      { "../x", false },
      { "docs/../../x", false },
      { "docs\\..\\x", false },
      { "docs/..", false },
      { "/etc/passwd", false },
      { "\\windows", false },
      { "\\\\server\\share", false },
      { "C:\\walls", false },
      { "C:walls", false },
      { "docs/c:x", false },
      { std::string("docs/a\0b", 8), false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::file::is_path_under_root(scoped_of(c.m_str)), c.m_bExpected) << "\"" << c.m_str << "\"";

   }

}
