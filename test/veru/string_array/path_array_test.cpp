#include "veru/string_array/path_array.h"

#include "string_array_test_support.h"

#include <gtest/gtest.h>


using ::thrown_test::text_of;
using ::string_array_test::texts_of;


TEST(PathArray, TextOperationsWorkOnPaths)
{

   ::file::path_array patha;

   patha.explode("c:/a;c:/b;;c:/b", ";");

   EXPECT_EQ(texts_of(patha), (std::vector < std::string > { "c:/a", "c:/b", "c:/b" }));

   EXPECT_EQ(patha.find_first("c:/b"), 1);

   EXPECT_EQ(patha.add_unique("c:/a"), -1);

   EXPECT_EQ(text_of(patha.join("|", 1, -1)), "c:/b|c:/b");

   patha.insert_at(0, "c:/z");

   EXPECT_EQ(text_of(patha[0].name()), "z");

   ::file::path_array pathb(patha);

   EXPECT_EQ(pathb.compare(patha), 0);

   EXPECT_EQ(pathb.case_insensitive_compare(patha), 0);

}


TEST(PathArrayRebase, JoinsTheBaseWithEachRelativePart)
{

   ::file::path_array patha;

   patha.add(::file::path("old/x"));

   patha.add(::file::path("old/y/z"));

   patha[0].m_iRelativeStart = 4;

   patha[1].m_iRelativeStart = 4;

   patha.rebase("a");

   EXPECT_EQ(texts_of(patha), (std::vector < std::string > { "a/x", "a/y/z" }));

   EXPECT_EQ(patha[0].m_iRelativeStart, 2);

   EXPECT_EQ(patha[1].m_iRelativeStart, 2);

   patha.rebase("bb");

   EXPECT_EQ(texts_of(patha), (std::vector < std::string > { "bb/x", "bb/y/z" })) << "only the relative parts are kept";

   EXPECT_EQ(patha[1].m_iRelativeStart, 3);

}


TEST(PathArrayRebase, WholeTextIsRelativeWhenTheIndexIsNegative)
{

   ::file::path_array patha;

   patha.add(::file::path("x/y"));

   patha.rebase("base");

   EXPECT_EQ(texts_of(patha), (std::vector < std::string > { "base/x/y" }));

   EXPECT_EQ(patha[0].m_iRelativeStart, 5);

}


TEST(PathArrayRebase, BaseEndingInASeparatorKeepsTheWholeRelativePart)
{

   ::file::path_array patha;

   patha.add(::file::path("x"));

   patha.rebase("a/");

   patha.rebase("c:/b/");

   EXPECT_EQ(texts_of(patha), (std::vector < std::string > { "c:/b/x" }));

   EXPECT_EQ(patha[0].m_iRelativeStart, 5);

   ::file::path_array pathaSeparated;

   pathaSeparated.add(::file::path("old/\\y"));

   pathaSeparated[0].m_iRelativeStart = 3;

   pathaSeparated.rebase("n");

   auto & pathSeparated = pathaSeparated[0];

   EXPECT_EQ(std::string(pathSeparated.m_begin + pathSeparated.m_iRelativeStart, (size_t) (pathSeparated.length() - pathSeparated.m_iRelativeStart)), "y")
      << "a relative part that starts with separators starts after them: " << pathSeparated.c_str();

}
