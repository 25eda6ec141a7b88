#include "string_array_test_support.h"

#include <gtest/gtest.h>


using ::thrown_test::thrown_status;
using ::string_array_test::index_out_of_bounds;
using ::string_array_test::make_array;
using ::string_array_test::texts_of;


namespace
{


   // What a payload array gives the string array: elements with a text form.
   struct text_value
   {
      const char * m_psz;
      ::string as_string() const { return ::string(m_psz); }
   };


} // namespace


TEST(StringArrayInsert, PastTheEndGrowsWithEmptyStrings)
{

   auto stra = make_array({ "a", "b", "c" });

   stra.insert_at(5, "x");

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a", "b", "c", "", "", "x" }));

   EXPECT_TRUE(stra[3].is_empty());

   EXPECT_TRUE(stra[4].is_empty());

}


TEST(StringArrayInsert, InsideMovesTheRestUp)
{

   auto stra = make_array({ "a", "b" });

   stra.insert_at(0, "x");

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "x", "a", "b" }));

   stra.insert_at(2, "y");

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "x", "a", "y", "b" }));

   stra.insert_at(4, "z");

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "x", "a", "y", "b", "z" }));

}


TEST(StringArrayInsert, TextViewingAnElementOfTheSameArray)
{

   auto stra = make_array({ "a", "b", "c", "d" });

   stra.insert_at(0, stra[3]);

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "d", "a", "b", "c", "d" }));

}


TEST(StringArrayInsert, NegativeIndexThrowsIndexOutOfBounds)
{

   auto stra = make_array({ "a" });

   EXPECT_EQ(thrown_status([&] { stra.insert_at(-1, "x"); }), index_out_of_bounds);

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a" }));

}


TEST(StringArrayRemoveEmpty, ErasesEmptyElementsKeepingTheOrder)
{

   auto stra = make_array({ "", "a", "", "", "b", "" });

   EXPECT_EQ(stra.remove_empty(), 4);

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a", "b" }));

   EXPECT_EQ(stra.remove_empty(), 0);

}


TEST(StringArrayAssign, CopiesShareTheTextBlocks)
{

   ::string_array stra;

   stra.add(::string::concatenate("heap ", "text"));

   stra.add(::string("literal"));

   auto strb = make_array({ "old", "old", "old" });

   strb.assign(stra);

   ASSERT_EQ(texts_of(strb), (std::vector < std::string > { "heap text", "literal" }));

   EXPECT_EQ(strb[0].m_begin, stra[0].m_begin) << "a heap text is shared";

   EXPECT_EQ(strb[1].m_begin, stra[1].m_begin) << "a literal is referred to in place";

   strb.assign(strb);

   EXPECT_EQ(strb.get_count(), 2);

   ::string_array strc(stra);

   EXPECT_EQ(strc.compare(stra), 0);

   ::string_array strd(static_cast < ::string_array && >(strc));

   EXPECT_EQ(strd.get_count(), 2);

   EXPECT_EQ(strc.get_count(), 0) << "the moved-from array is left empty";

}


TEST(StringArrayTexts, AddTextsAppendsTheTextFormOfEachValue)
{

   const text_value values[] = { { "1" }, { "x" } };

   auto stra = make_array({ "first" });

   stra.add_texts(values);

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "first", "1", "x" }));

}


TEST(StringArrayEraseTwo, RemovesTheElementAndTheOneAfterIt)
{

   auto stra = make_array({ "prog", "-o", "out", "in" });

   stra.erase_two(1);

   EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "prog", "in" }));

   stra.erase_two(0);

   EXPECT_TRUE(stra.is_empty());

}


TEST(StringArrayEraseTwo, IndexWithoutTwoElementsThrowsAndKeepsTheArray)
{

   const ::collection::index indices[] = { -1, -2, 2, 3, 100 };

   for (auto i : indices)
   {

      auto stra = make_array({ "a", "b", "c" });

      EXPECT_EQ(thrown_status([&] { stra.erase_two(i); }), index_out_of_bounds) << "index " << i;

      EXPECT_EQ(texts_of(stra), (std::vector < std::string > { "a", "b", "c" })) << "index " << i;

   }

}
