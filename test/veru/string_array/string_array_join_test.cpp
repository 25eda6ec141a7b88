#include "string_array_test_support.h"

#include <gtest/gtest.h>


using ::thrown_test::text_of;
using ::thrown_test::thrown_status;
using ::string_array_test::index_out_of_bounds;
using ::string_array_test::make_array;


namespace
{


   struct join_case
   {
      long long m_iStart;
      long long m_iCount;
      const char * m_pszJoined;
   };


} // namespace


TEST(StringArrayJoin, JoinsTheRangeAsTheTableSays)
{

   const auto stra = make_array({ "a", "b", "c" });

   const join_case cases[] =
   {
      { 1, -1, "b,c" },
      { 0, -1, "a,b,c" },
      { 0, 1, "a" },
      { 0, 2, "a,b" },
      { -2, -1, "b,c" },
      { -5, 2, "a,b" },
      { 0, -2, "a,b" },
      { 5, -1, "" },
      { 0, 0, "" },
      { 2, 0, "" },
      { 2, -3, "" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(text_of(stra.join(",", c.m_iStart, c.m_iCount)), c.m_pszJoined) << "start " << c.m_iStart << " count " << c.m_iCount;

   }

}


TEST(StringArrayJoin, RangeThatStartsOrRunsPastTheEndThrowsIndexOutOfBounds)
{

   const auto stra = make_array({ "a", "b", "c" });

   const long long ranges[][2] = { { 5, 1 }, { 3, 1 }, { 1, 3 }, { 0, 0x7FFFFFFFFFFFFFFFll } };

   for (const auto & range : ranges)
   {

      EXPECT_EQ(thrown_status([&] { stra.join(",", range[0], range[1]); }), index_out_of_bounds) << "start " << range[0] << " count " << range[1];

   }

}


TEST(StringArrayJoin, EmptyArrayJoinsToTheEmptyText)
{

   ::string_array stra;

   EXPECT_TRUE(stra.join(", ").is_empty());

}


TEST(StringArrayQuotedList, QuotesEveryElementUnescaped)
{

   struct quoted_case
   {
      std::vector < const char * > m_elements;
      bool m_bOnePerLine;
      const char * m_pszList;
   };

   const quoted_case cases[] =
   {
      { { "a", "b" }, false, "[\"a\", \"b\"]" },
      { { "a", "b" }, true, "[\"a\", \r\n\"b\"\r\n]" },
      { {}, false, "[]" },
      { { "say \"x\"" }, false, "[\"say \"x\"\"]" },
      { { "" }, false, "[\"\"]" },
   };

   for (const auto & c : cases)
   {

      ::string_array stra;

      for (auto psz : c.m_elements)
      {

         stra.add(::string(psz));

      }

      ::string str("list=");

      stra.append_quoted_list(str, c.m_bOnePerLine);

      EXPECT_EQ(text_of(str), std::string("list=") + c.m_pszList) << testing::PrintToString(c.m_pszList);

   }

}
