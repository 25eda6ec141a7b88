#include "string_array_test_support.h"

#include <gtest/gtest.h>


using ::thrown_test::thrown_status;
using ::string_array_test::index_out_of_bounds;
using ::string_array_test::make_array;
using ::string_array_test::texts_of;


namespace
{


   struct compare_case
   {
      std::initializer_list < const char * > m_a;
      std::initializer_list < const char * > m_b;
      int m_iOrder;
   };


   std::string listed(std::initializer_list < const char * > list)
   {

      std::string str("[");

      for (auto psz : list)
      {

         str += str.size() > 1 ? "," : "";

         str += psz;

      }

      return str + "]";

   }


} // namespace


TEST(StringArrayCompare, OrdersWholeArraysWithTheEmptyArrayLast)
{

   const compare_case cases[] =
   {
      { { "a", "b" }, { "a", "b", "c" }, -1 },
      { { "a", "b", "c" }, { "a", "b" }, 1 },
      { { "b" }, { "a", "z" }, 1 },
      { { "a", "b" }, { "a", "b" }, 0 },
      { {}, { "a" }, 1 },
      { { "a" }, {}, -1 },
      { {}, {}, 0 },
      { { "" }, { "a" }, -1 },
      { { "ab" }, { "a" }, 1 },
      { { "A" }, { "a" }, -1 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(make_array(c.m_a).compare(make_array(c.m_b)), c.m_iOrder) << listed(c.m_a) << " vs " << listed(c.m_b);

   }

}


TEST(StringArrayCompare, CaseInsensitiveIgnoresAsciiCase)
{

   const compare_case cases[] =
   {
      { { "A", "b" }, { "a", "B" }, 0 },
      { { "a" }, { "B" }, -1 },
      { { "Z" }, { "a" }, 1 },
      { { "ab" }, { "AB", "c" }, -1 },
      { {}, { "a" }, 1 },
      { { "a" }, {}, -1 },
      { {}, {}, 0 },
   };

   for (const auto & c : cases)
   {

      auto strb = make_array(c.m_b);

      EXPECT_EQ(make_array(c.m_a).case_insensitive_compare(strb), c.m_iOrder) << listed(c.m_a) << " vs " << listed(c.m_b);

   }

}


TEST(StringArrayFind, FindFirstComparesWholeTextsFromTheStart)
{

   const auto stra = make_array({ "a", "", "b", "a" });

   EXPECT_EQ(stra.find_first("a"), 0);
   EXPECT_EQ(stra.find_first("a", 1), 3);
   EXPECT_EQ(stra.find_first(""), 1) << "an empty element equals the empty text";
   EXPECT_EQ(stra.find_first("A"), -1);
   EXPECT_EQ(stra.find_first("ab"), -1);
   EXPECT_EQ(stra.find_first("b", -1), -1) << "start -1 looks only at the last element";
   EXPECT_EQ(stra.find_first("a", -1), 3);
   EXPECT_EQ(stra.find_first("a", 4), -1) << "start equal to the count";
   EXPECT_EQ(stra.find_first("a", 100), -1);
   EXPECT_EQ(thrown_status([&] { stra.find_first("a", -5); }), index_out_of_bounds);

}


TEST(StringArrayFind, CaseInsensitiveFindIgnoresAsciiCase)
{

   const auto stra = make_array({ "x", "ABC", "abc" });

   EXPECT_EQ(stra.case_insensitive_find_first("abc"), 1);
   EXPECT_EQ(stra.case_insensitive_find_first("Abc", 2), 2);
   EXPECT_EQ(stra.case_insensitive_find_first("ab"), -1);
   EXPECT_EQ(stra.case_insensitive_find_first("x", -1), -1);
   EXPECT_EQ(thrown_status([&] { stra.case_insensitive_find_first("x", -4); }), index_out_of_bounds);

}


TEST(StringArrayFind, CaseInsensitiveFindRefusesAStartOutsideTheArray)
{

   const auto stra = make_array({ "a", "B", "a" });

   const ::collection::index starts[] = { 3, 4, 100, -4, -100 };

   for (auto iStart : starts)
   {

      EXPECT_EQ(thrown_status([&] { stra.case_insensitive_find_first("a", iStart); }), index_out_of_bounds) << "start " << iStart;

   }

   EXPECT_EQ(stra.case_insensitive_find_first("A", 2), 2);

   EXPECT_EQ(stra.case_insensitive_find_first("A", -3), 0);

   EXPECT_EQ(::string_array().case_insensitive_find_first("a"), -1) << "an empty array from 0 has nothing to search";

   EXPECT_EQ(thrown_status([&] { ::string_array().case_insensitive_find_first("a", 1); }), index_out_of_bounds);

}


TEST(StringArrayFind, FindFirstBeginningMatchesPrefixes)
{

   const auto stra = make_array({ "", "beta", "alpha", "al" });

   EXPECT_EQ(stra.find_first_beginning("al"), 2);
   EXPECT_EQ(stra.find_first_beginning("alp"), 2);
   EXPECT_EQ(stra.find_first_beginning("alphabet"), -1);
   EXPECT_EQ(stra.find_first_beginning("Al"), -1);
   EXPECT_EQ(stra.find_first_beginning(""), 0) << "the empty text matches element 0 at once";
   EXPECT_EQ(::string_array().find_first_beginning(""), -1);

}


TEST(StringArrayUnique, AddUniqueRefusesTextsAlreadyThere)
{

   auto stra = make_array({ "ABC" });

   EXPECT_EQ(stra.add_unique("ABC"), -1);
   EXPECT_EQ(stra.get_count(), 1);
   EXPECT_EQ(stra.add_unique_ci("abc"), -1) << "add_unique_ci treats ABC and abc as equal";
   EXPECT_EQ(stra.add_unique("abc"), 1) << "add_unique does not";
   EXPECT_EQ(stra.add_unique_ci("x"), 2);
   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "ABC", "abc", "x" }));

}


TEST(StringArrayUnique, MergeUniqueAddsWhatIsMissingInOrder)
{

   auto stra = make_array({ "a", "b" });

   EXPECT_EQ(stra.merge_unique(make_array({ "c", "a", "c", "d" })), 2) << "elements added earlier in the call count as contained";
   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a", "b", "c", "d" }));
   EXPECT_EQ(stra.merge_unique(stra), 0);
   EXPECT_EQ(stra.get_count(), 4);

}
