#include "payload_test_support.h"

#include "veru/file/path.h"
#include "veru/payload/payload_array.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>


using ::thrown_test::text_of;
using ::thrown_test::thrown_status;
using ::payload_test::text_of;


TEST(PayloadPropertySet, AssignmentSharesTheSet)
{

   ::payload payload1;

   payload1.as_property_set().get_or_add_property("a") = 1;

   ::payload payload2;

   payload2 = payload1;

   EXPECT_EQ(payload2.m_ppropertyset, payload1.m_ppropertyset);

   payload2.property_at("b") = 2;

   EXPECT_EQ(payload1.get_count(), 2);

   EXPECT_EQ(payload1.property("b").as_int(), 2);

   ::property_set setOther;

   setOther.get_or_add_property("c") = 3;

   payload1.assign_property_set(setOther);

   EXPECT_EQ(payload1.get_count(), 1) << "assigning a set copies it into the held one";

   EXPECT_EQ(payload1.property("c").as_int(), 3);

   EXPECT_EQ(payload2.property("c").as_int(), 3) << "into the set the payloads share";

}


TEST(PayloadPropertySet, ScalarsConvertToSets)
{

   ::payload payload(7);

   auto & propertyset = payload.as_property_set();

   ASSERT_EQ(propertyset.get_count(), 1);

   EXPECT_EQ(propertyset.property_at(0).m_atom, ::atom(0, 0));

   EXPECT_EQ(propertyset.property_at(0).as_int(), 7);

   ::payload payloadZero(0);

   EXPECT_EQ(payloadZero.as_property_set().get_count(), 0);

   ::payload payloadStrings;

   payloadStrings.string_array_reference().add(::string("a"));

   payloadStrings.string_array_reference().add(::string("b"));

   auto propertysetStrings = payloadStrings.get_property_set();

   ASSERT_EQ(propertysetStrings.get_count(), 2);

   EXPECT_EQ(text_of(propertysetStrings.property_at(1)), "b");

   EXPECT_EQ(propertysetStrings.property_at(1).m_atom, ::atom(0, 1));

}


TEST(PayloadPropertySet, PropertyAtConvertsAndAppends)
{

   ::payload payload(5);

   payload.property_at("name") = "x";

   EXPECT_EQ(payload.m_etype, e_payload_property_set);

   EXPECT_EQ(payload.get_count(), 2);

   EXPECT_EQ(payload.property(::atom(0, 0)).as_int(), 5);

   EXPECT_EQ(text_of(payload.property("name")), "x");

   EXPECT_TRUE(payload.property("missing").is_new());

   EXPECT_FALSE(payload.property_is_true("missing"));

   payload.property_at("flag") = "yes";

   EXPECT_TRUE(payload.property_is_true("flag"));

   payload.property_at("off") = 0;

   EXPECT_FALSE(payload.property_is_true("off")) << "a property that is set but not true";

}


TEST(PayloadPropertySet, ElementsAndTruth)
{

   ::payload payload;

   auto & propertyset = payload.as_property_set();

   EXPECT_TRUE(payload.is_empty());

   EXPECT_TRUE(payload.is_false());

   propertyset.get_or_add_property("a") = 3;

   EXPECT_FALSE(payload.is_empty());

   EXPECT_TRUE(payload.is_set());

   EXPECT_EQ(payload.at(0).as_int(), 3);

   EXPECT_EQ(thrown_status([&] { payload.at(1); }), (long long) 0xFFFFFFFF800007D3ULL);

   EXPECT_EQ(payload.get_payload_array().get_count(), 1);

}


TEST(PayloadPropertySet, FilePathFromSet)
{

   ::payload payload;

   payload.property_at("path") = "a/b.txt";

   payload.property_at("required") = true;

   auto path = payload.as_file_path();

   EXPECT_EQ(text_of(path), "a/b.txt");

   EXPECT_EQ(path.m_eoption & 0x30u, 0x10u);

   payload.property_at("url") = "http://host/x";

   EXPECT_EQ(text_of(payload.as_file_path()), "http://host/x");

}


TEST(PayloadPropertySet, AssignParticleRecognisesSets)
{

   auto ppropertyset = new ::property_set();

   ::payload payload;

   payload.assign_particle(ppropertyset);

   EXPECT_EQ(payload.m_etype, e_payload_property_set);

   EXPECT_EQ(&payload.held_property_set(), ppropertyset);

   ppropertyset->release();

}
