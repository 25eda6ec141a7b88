#include "string_array_test_support.h"

#include <gtest/gtest.h>


using ::thrown_test::text_of;
using ::string_array_test::make_array;
using ::string_array_test::texts_of;


namespace
{


   struct explode_case
   {
      const char * m_pszText;
      const char * m_pszSeparator;
      bool m_bAddEmpty;
      std::vector < std::string > m_texts;
   };


   struct lines_case
   {
      const char * m_pszText;
      bool m_bKeepEmpty;
      bool m_bKeepEndings;
      std::vector < std::string > m_texts;
   };


} // namespace


TEST(StringArrayExplode, SplitsAtTheSeparatorAsTheTableSays)
{

   const explode_case cases[] =
   {
      { "a,,b", ",", false, { "a", "b" } },
      { "a,,b", ",", true, { "a", "", "b" } },
      { "a,b,", ",", false, { "a", "b" } },
      { "a,b,", ",", true, { "a", "b" } },
      { "", ",", false, {} },
      { "", ",", true, {} },
      { ",a", ",", true, { "", "a" } },
      { ",a", ",", false, { "a" } },
      { "a,b", ";", true, { "a,b" } },
      { "a::b:c", "::", true, { "a", "b:c" } },
      { ",", ",", true, { "" } },
      { "a", ",,,", true, { "a" } },
   };

   for (const auto & c : cases)
   {

      ::string_array stra;

      stra.explode(c.m_pszText, c.m_pszSeparator, c.m_bAddEmpty);

      EXPECT_EQ(texts_of(stra), c.m_texts) << "text \"" << c.m_pszText << "\" at \"" << c.m_pszSeparator << "\" add empty " << c.m_bAddEmpty;

   }

}


TEST(StringArrayExplode, EmptySeparatorGivesTheWholeTextAsOnePiece)
{

   ::string_array stra;

   stra.explode("a,b", "", true);

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a,b" }));

   stra.explode("", "", true);

   EXPECT_EQ(stra.get_count(), 1) << "an empty text adds nothing";

}


TEST(StringArrayExplode, AppendsToWhatIsThere)
{

   auto stra = make_array({ "x" });

   stra.explode("a,b", ",");

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "x", "a", "b" }));

}


TEST(StringArrayExplode, AssignExplodeTakesTheSeparatorFirstAndReplacesTheContents)
{

   auto stra = make_array({ "x", "y" });

   stra.assign_explode(";", "a;b;;c");

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a", "b", "c" }));

   stra.assign_explode(";", "a;;c", true);

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a", "", "c" }));

}


TEST(StringArrayExplode, TextThatIsAnElementOfTheSameArray)
{

   ::string_array stra;

   stra.add(::string::concatenate("a,b,", "c,d,e,f,g,h,i"));

   stra.explode(stra[0], ",");

   ASSERT_EQ(stra.get_count(), 10);

   EXPECT_EQ(text_of(stra[9]), "i");

   stra.assign_explode(",", stra[0]);

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a", "b", "c", "d", "e", "f", "g", "h", "i" }));

}


TEST(StringArrayLines, SplitsAtEveryEndingStyle)
{

   const lines_case cases[] =
   {
      { "a\r\nb\r\n", true, false, { "a", "b", "" } },
      { "a\r\nb\r\n", false, false, { "a", "b" } },
      { "a\rb\rc", true, false, { "a", "b", "c" } },
      { "a\nb\n", true, false, { "a", "b", "" } },
      { "a\nb\rc", true, false, { "a", "b", "c" } },
      { "a\r\nb", true, false, { "a", "b" } },
      { "a\n\nb", true, false, { "a", "", "b" } },
      { "a\n\nb", false, false, { "a", "b" } },
      { "a\n\nb", true, true, { "a\n", "\n", "b" } },
      { "a\r\nb\r\n", true, true, { "a\r\n", "b\r\n", "" } },
      { "a\r\nb\r\n", false, true, { "a\r\n", "b\r\n" } },
      { "\r\r\n", false, true, { "\r", "\r\n" } },
      { "abc", true, false, { "abc" } },
      { "", true, false, { "" } },
      { "", false, false, {} },
   };

   for (const auto & c : cases)
   {

      ::string_array stra;

      stra.add_lines(c.m_pszText, c.m_bKeepEmpty, c.m_bKeepEndings);


      EXPECT_EQ(texts_of(stra), c.m_texts) << "lines of \"" << testing::PrintToString(std::string(c.m_pszText)) << "\" keep empty " << c.m_bKeepEmpty << " keep endings " << c.m_bKeepEndings;

   }

}


TEST(StringArrayLines, TwoArgumentFormKeepsEmptyLines)
{

   ::string_array stra;

   stra.add_lines("a\r\nb\r\n");

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a", "b", "" }));

   stra.clear();

   stra.add_lines("a\r\n\r\n", true);

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a\r\n", "\r\n", "" }));

}


TEST(StringArrayLines, SplitFormFollowsThePathFlag)
{

   const lines_case cases[] =
   {
      // m_bKeepEmpty holds the path flag here.
      { "a\nb\n", true, false, { "a", "b", "" } },
      { "a\nb\n", false, false, { "a", "b" } },
      { "a\n\nb", false, false, { "a", "b" } },
      { "a\n\nb", false, true, { "a\n", "\n", "b" } },
      { "a\n\nb", true, true, { "a\n", "\n", "b" } },
      { "", true, false, { "" } },
      { "", false, false, {} },
      { "\r\n\r\n", false, false, {} },
   };

   for (const auto & c : cases)
   {

      ::string_array stra;

      stra.add_lines_split(c.m_pszText, c.m_bKeepEmpty, c.m_bKeepEndings);

      EXPECT_EQ(texts_of(stra), c.m_texts) << "split lines of \"" << testing::PrintToString(std::string(c.m_pszText)) << "\" path " << c.m_bKeepEmpty << " keep endings " << c.m_bKeepEndings;

   }

}
