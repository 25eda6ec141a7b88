#include "veru/property/property_set.h"

#include "../payload/payload_test_support.h"
#include "veru/exception/exception.h"
#include "veru/payload/payload_array.h"
#include "veru/status/e_status.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>


namespace
{


   ::atom id_key(long long i)
   {

      return ::atom(0, i);

   }


} // namespace


TEST(PropertySet, Keys_IdAndTextKeysDifferAndTextIsCaseSensitive)
{

   ::property_set set;

   set.get_or_add_property("5") = 1;

   set.get_or_add_property("Width") = 2;

   EXPECT_EQ(set.find_index(id_key(5)), -1) << "id 5 must not find text \"5\"";

   EXPECT_EQ(set.find_index("5"), 0);

   EXPECT_EQ(set.find_index("width"), -1) << "Width and width are different keys";

   EXPECT_EQ(set.find_index("Width"), 1);

   EXPECT_EQ(set.find_index("Width", 2), -1) << "start past the match";

}


TEST(PropertySet, AddProperty_AppendsWithoutLookingAndEraseRemovesAll)
{

   ::property_set set;

   EXPECT_EQ(set.add_property("a"), 0);

   EXPECT_EQ(set.add_property("a"), 1);

   set.property_at(0) = 10;

   set.property_at(1) = 20;

   EXPECT_EQ(set.get_or_add_property("a").as_int(), 10) << "lookups answer the first";

   EXPECT_EQ(set.erase("a"), 2);

   EXPECT_EQ(set.get_count(), 0);

}


TEST(PropertySet, EraseAt_NegativeCountsFromEndClampedAndPastEndThrows)
{

   struct erase_case { long long m_iIndex; long long m_iUsed; const char * m_pszLeft; };

   const erase_case casea[] = { {-1, 2, "ab"}, {-10, 0, "bc"}, {1, 1, "ac"}, {0, 0, "bc"} };

   for (auto & c : casea)
   {

      ::property_set set;

      set.add_property("a");
      set.add_property("b");
      set.add_property("c");

      EXPECT_EQ(set.erase_at(c.m_iIndex), c.m_iUsed) << "index " << c.m_iIndex;

      ::string strLeft;

      for (::collection::index i = 0; i < set.get_count(); i++)
      {

         strLeft += set.property_at(i).m_atom.as_string();

      }

      EXPECT_STREQ(strLeft.c_str(), c.m_pszLeft) << "index " << c.m_iIndex;

   }

   ::property_set set;

   set.add_property("a");

   EXPECT_EQ(::thrown_test::thrown_status([&]() { set.erase_at(1); }), ::error_index_out_of_bounds) << "index == count";

   EXPECT_EQ(::thrown_test::thrown_status([&]() { set.erase_at(5); }), ::error_index_out_of_bounds) << "index past count";

   EXPECT_EQ(set.get_count(), 1);

}


TEST(PropertySet, HasValue_DependsOnKindOnly)
{

   ::property_set set;

   set.get_or_add_property("zero") = 0;

   set.get_or_add_property("empty") = ::string();

   set.add_property("new");

   set.get_or_add_property("null").set_kind(e_payload_null, false);

   set.get_or_add_property("six").set_kind(e_payload_no_rank, false);

   EXPECT_TRUE(::property_set::has_value(&set, "zero"));

   EXPECT_TRUE(::property_set::has_value(&set, "empty"));

   EXPECT_FALSE(::property_set::has_value(&set, "new"));

   EXPECT_FALSE(::property_set::has_value(&set, "null"));

   EXPECT_FALSE(::property_set::has_value(&set, "six"));

   EXPECT_FALSE(::property_set::has_value(&set, "missing"));

   EXPECT_FALSE(::property_set::has_value(nullptr, "zero"));

}


TEST(PropertySet, GetString_DefaultOnlyForMissingKey)
{

   ::property_set set;

   set.add_property("unset");

   set.get_or_add_property("n") = 7;

   EXPECT_STREQ(set.get_string("missing", "dflt").c_str(), "dflt");

   EXPECT_STREQ(set.get_string("unset", "dflt").c_str(), "");

   EXPECT_STREQ(set.get_string("n", "dflt").c_str(), "7");

}


TEST(PropertySet, Copy_IsDeepAndAssignmentReplaces)
{

   ::property_set set;

   set.get_or_add_property("a") = ::string("x");

   ::property_set setCopy(set);

   setCopy.get_or_add_property("a") = ::string("y");

   EXPECT_STREQ(set.get_string("a").c_str(), "x");

   ::property_set setAssigned;

   setAssigned.get_or_add_property("old") = 1;

   setAssigned = set;

   EXPECT_EQ(setAssigned.get_count(), 1);

   EXPECT_STREQ(setAssigned.get_string("a").c_str(), "x");

   setAssigned = setAssigned;

   EXPECT_EQ(setAssigned.get_count(), 1);

   ::property_set setMoved(static_cast < ::property_set && >(setAssigned));

   EXPECT_EQ(setMoved.get_count(), 1);

   EXPECT_EQ(setAssigned.get_count(), 0);

}


TEST(PropertySet, GetOrAddByPath_WalksNestedSetsAndEmptyPathThrows)
{

   ::property_set set;

   set.get_or_add_by_path({::atom("a"), ::atom("b")}) = 3;

   ASSERT_EQ(set.get_or_add_property("a").get_type(), e_payload_property_set);

   EXPECT_EQ(set.get_or_add_property("a").held_property_set().get_or_add_property("b").as_int(), 3);

   EXPECT_THROW(set.get_or_add_by_path({}), ::exception);

}


TEST(PropertySet, Merge_ScalarsBecomeListsOnceAndUnsetResets)
{

   ::property_set setTarget;

   setTarget.get_or_add_property("a") = 2;

   ::property_set setSource;

   setSource.get_or_add_property("a") = 1;

   setTarget.merge(&setSource);

   auto & property = setTarget.get_or_add_property("a");

   ASSERT_EQ(property.get_type(), e_payload_payload_array);

   ASSERT_EQ(property.held_payload_array().get_count(), 2);

   EXPECT_EQ(property.held_payload_array()[0].as_int(), 2);

   EXPECT_EQ(property.held_payload_array()[1].as_int(), 1);

   setTarget.merge(&setSource);

   EXPECT_EQ(setTarget.get_or_add_property("a").held_payload_array().get_count(), 2) << "merging again changes nothing";

   ::property_set setFive;

   setFive.get_or_add_property("a") = 5;

   ::property_set setUnset;

   setUnset.add_property("a");

   setFive.merge(&setUnset);

   EXPECT_EQ(setFive.get_or_add_property("a").get_type(), e_payload_new);

   ::property_set setEmpty;

   setEmpty.get_or_add_property("a") = ::string();

   ::property_set setX;

   setX.get_or_add_property("a") = ::string("x");

   setEmpty.merge(&setX);

   EXPECT_STREQ(setEmpty.get_string("a").c_str(), "x");

   setX.merge(&setX);

   setX.merge(nullptr);

   EXPECT_EQ(setX.get_count(), 1);

   EXPECT_STREQ(setX.get_string("a").c_str(), "x");

}


TEST(PropertySet, Merge_NestedSetsMergeKeyByKey)
{

   ::property_set setTarget;

   setTarget.get_or_add_property("a").as_property_set().get_or_add_property("c") = 2;

   ::property_set setSource;

   setSource.get_or_add_property("a").as_property_set().get_or_add_property("b") = 1;

   setTarget.merge(&setSource);

   auto & setNested = setTarget.get_or_add_property("a").held_property_set();

   ASSERT_EQ(setNested.get_count(), 2);

   EXPECT_STREQ(setNested.property_at(0).m_atom.as_string().c_str(), "c");

   EXPECT_EQ(setNested.property_at(0).as_int(), 2);

   EXPECT_STREQ(setNested.property_at(1).m_atom.as_string().c_str(), "b");

   EXPECT_EQ(setNested.property_at(1).as_int(), 1);

   EXPECT_EQ(setSource.get_or_add_property("a").held_property_set().get_count(), 1) << "the source is not changed";

}


TEST(PropertySet, Merge_ScalarIntoNestedSetGoesUnderFirstFreeDecimalKey)
{

   ::property_set setTarget;

   auto & setNested = setTarget.get_or_add_property("a").as_property_set();

   setNested.get_or_add_property("0") = ::string("taken");

   ::property_set setSource;

   setSource.get_or_add_property("a") = ::string("s");

   setTarget.merge(&setSource);

   EXPECT_EQ(setTarget.get_count(), 1) << "no second property under the key a";

   EXPECT_STREQ(setNested.get_string("1").c_str(), "s");

}


TEST(PropertySet, ContainsAll_EmptyAndSelfAndDifferences)
{

   ::property_set set;

   set.get_or_add_property("a") = 1;

   set.get_or_add_property("b") = ::string("x");

   ::property_set setEmpty;

   EXPECT_TRUE(set.contains_all(setEmpty));

   EXPECT_TRUE(set.contains_all(set));

   ::property_set setOther;

   setOther.get_or_add_property("a") = 1;

   EXPECT_TRUE(set.contains_all(setOther));

   setOther.get_or_add_property("a") = 2;

   EXPECT_FALSE(set.contains_all(setOther));

   EXPECT_FALSE(setEmpty.contains_all(set));

}


TEST(PropertySet, Payload_SharesTheSet)
{

   ::payload payload;

   payload.as_property_set().get_or_add_property("a") = 1;

   ::payload payloadShared;

   payloadShared = payload;

   payloadShared.held_property_set().get_or_add_property("b") = 2;

   EXPECT_EQ(payload.held_property_set().get_count(), 2);

}


TEST(PropertySet, SourceChannel_OnlyAnObjectThatIsSet)
{

   ::property_set set;

   EXPECT_EQ(set.source_channel(), nullptr);

   set.get_or_add_property("source_channel") = 5;

   EXPECT_EQ(set.source_channel(), nullptr);

}
