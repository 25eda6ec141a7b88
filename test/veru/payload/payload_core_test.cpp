#include "payload_test_support.h"

#include "veru/collection/numeric_array.h"
#include "veru/payload/path_object.h"
#include "veru/payload/payload_array.h"
#include "veru/payload/thread_last_status.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>


using ::thrown_test::text_of;
using ::thrown_test::thrown_status;
using ::payload_test::text_of;


TEST(Payload, NewPayloadIsNewWithZeroedValue)
{

   ::payload payload;

   EXPECT_EQ(payload.m_etype, e_payload_new);

   for (auto u : payload.m_uaWord)
   {

      EXPECT_EQ(u, 0u);

   }

}


TEST(Payload, AssigningStringArrayCopiesIt)
{

   ::payload payload1;

   ::string_array stra;

   stra.add(::string("a"));

   payload1.assign_string_array(stra);

   ::payload payload2;

   payload2 = payload1;

   payload2.held_string_array().add(::string("b"));

   EXPECT_EQ(payload1.held_string_array().get_count(), 1);

   EXPECT_EQ(payload2.held_string_array().get_count(), 2);

   EXPECT_NE(payload1.m_pstra, payload2.m_pstra);

   ::payload payloadText(::string("text"));

   payloadText.assign_string_array(stra);

   ASSERT_EQ(payloadText.m_etype, e_payload_string_array) << "a string becomes the array";

   EXPECT_EQ(payloadText.held_string_array().get_count(), 1);

}


TEST(Payload, AssigningPayloadArraySharesIt)
{

   ::payload payload1;

   payload1.payload_array_reference().add(::payload(1));

   ::payload payload2(payload1);

   payload2.held_payload_array().add(::payload(2));

   EXPECT_EQ(payload1.m_ppayloada, payload2.m_ppayloada);

   EXPECT_EQ(payload1.held_payload_array().get_count(), 2);

}


TEST(Payload, SetKindWithAndWithoutConversion)
{

   ::payload payload(42);

   payload.set_kind(e_payload_int64, true);

   EXPECT_EQ(payload.m_etype, e_payload_int64);

   EXPECT_EQ(payload.m_i64, 42);

   ::payload payloadReset(42);

   payloadReset.set_kind(e_payload_int64, false);

   EXPECT_EQ(payloadReset.m_etype, e_payload_int64);

   EXPECT_EQ(payloadReset.m_i64, 0);

   ::payload payloadText(::string("17"));

   payloadText.set_kind(e_payload_int32, true);

   EXPECT_EQ(payloadText.m_i, 17);

   ::payload payloadString(5);

   payloadString.set_kind(e_payload_string, false);

   EXPECT_EQ(text_of(payloadString), "");

   ::payload payloadAtom(5);

   payloadAtom.set_kind(e_payload_atom, false);

   EXPECT_EQ(payloadAtom.m_atom.m_etype, -1) << "the empty value of an atom is the null atom";

   ::payload payloadTime(5);

   payloadTime.set_kind(e_payload_time, false);

   EXPECT_EQ(payloadTime.m_time.m_iSecond, 0);

   EXPECT_EQ(payloadTime.m_time.m_iNanosecond, 0) << "a zeroed area for any other kind";

   ::payload payloadColour(5);

   payloadColour.set_kind(e_payload_hls, false);

   EXPECT_EQ(payloadColour.m_hls.m_dHue, 0.0);

   EXPECT_EQ(payloadColour.m_hls.m_dLightness, 0.0);

   EXPECT_EQ(payloadColour.m_hls.m_dSaturation, 0.0);

}


TEST(Payload, SetKindWithoutConversionRecordsStatusAndDoesNotThrow)
{

   ::set_thread_last_status(::e_status(0LL));

   ::payload payload(42);

   EXPECT_NO_THROW(payload.set_kind(e_payload_hls, true));

   EXPECT_EQ(payload.m_etype, e_payload_hls);

   EXPECT_EQ(payload.m_hls.m_dLightness, 0.0);

   EXPECT_EQ(::thread_last_status().as_i64(), (long long) 0xFFFFFFFF80000015ULL);

}


TEST(Payload, SetKindKeepsPayloadWhenConversionThrows)
{

   ::payload payload(::atom("text"));

   EXPECT_NE(thrown_status([&] { payload.set_kind(e_payload_int32, true); }), 0);

   EXPECT_EQ(payload.m_etype, e_payload_atom);

   EXPECT_EQ(text_of(payload), "text");

}


TEST(Payload, StoresWriteThroughNumberReferences)
{

   int i = 0;

   ::payload payload;

   payload.set_reference(&i);

   payload.assign_int64(0x100000007LL);

   EXPECT_EQ(i, 7);

   payload.assign_double(-3.9);

   EXPECT_EQ(i, -3);

   payload.assign_bool(true);

   EXPECT_EQ(i, 1);

   EXPECT_EQ(payload.m_etype, e_payload_int32_reference);

   bool b = false;

   payload.set_reference(&b);

   payload.assign_int(5);

   EXPECT_TRUE(b);

   double d = 0.0;

   payload.set_reference(&d);

   payload.assign_int(5);

   EXPECT_EQ(d, 5.0);

}


TEST(Payload, StringStoresWriteThroughStringReferences)
{

   ::string strTarget;

   ::payload payload;

   payload.set_reference(&strTarget);

   ::string strMoved("moved");

   payload.assign_string_move(strMoved);

   EXPECT_EQ(text_of(strTarget), "moved");

   payload.assign_range(::scoped_string("ranged", 5));

   EXPECT_EQ(text_of(strTarget), "range");

   EXPECT_EQ(payload.m_etype, e_payload_string_reference);

   ::payload payloadPlain(5);

   ::string strMovedPlain("plain");

   payloadPlain.assign_string_move(strMovedPlain);

   EXPECT_EQ(payloadPlain.m_etype, e_payload_string);

   EXPECT_EQ(text_of(payloadPlain), "plain");

   payloadPlain.assign_range(::scoped_string("ab", 1));

   EXPECT_EQ(text_of(payloadPlain), "a");

   ::veru::time timeTarget;

   payloadPlain.set_reference(&timeTarget);

   payloadPlain.assign_time(::veru::time(7, 8));

   EXPECT_EQ(timeTarget.m_iSecond, 7) << "a time stored through a time reference";

   ::payload payloadStrings;

   payloadStrings.string_array_reference().add(::string("a"));

   ::string_array straTwo;

   straTwo.add(::string("b"));

   straTwo.add(::string("c"));

   payloadStrings.assign_string_array(straTwo);

   EXPECT_EQ(payloadStrings.held_string_array().get_count(), 2) << "into the held array";

   ::payload payloadPath(::file::path("a"));

   payloadPath.assign_path(::file::path("b"));

   EXPECT_EQ(text_of(payloadPath), "b") << "into the held path";

}


TEST(Payload, DoubleStoresIntoIntegerReferencesSaturate)
{

   struct case_double
   {
      double m_d;
      int m_iExpected;
   };

   const double dNaN = 0.0 / 0.0;

   const double dInfinity = 1.0 / 0.0;

   const case_double cases[] =
   {
      { dNaN, 0 },
      { dInfinity, 2147483647 },
      { -dInfinity, -2147483647 - 1 },
      { 1e300, 2147483647 },
      { -2.5, -2 },
   };

   for (const auto & c : cases)
   {

      int i = 1;

      ::payload payload;

      payload.set_reference(&i);

      payload.assign_double(c.m_d);

      EXPECT_EQ(i, c.m_iExpected) << "double " << c.m_d;

   }

}


TEST(Payload, NullReferenceTargetIgnoresStores)
{

   ::payload payload;

   payload.set_reference((int *) nullptr);

   EXPECT_NO_THROW(payload.assign_int(3));

   EXPECT_EQ(payload.as_int(), 0);

}


TEST(Payload, AssignFromReferencesCopiesTheValue)
{

   ::string str("text");

   ::payload payloadReference;

   payloadReference.set_reference(&str);

   ::payload payload;

   payload = payloadReference;

   EXPECT_EQ(payload.m_etype, e_payload_string);

   str = "changed";

   EXPECT_EQ(text_of(payload), "text");

   int i = 9;

   payloadReference.set_reference(&i);

   payload = payloadReference;

   EXPECT_EQ(payload.m_etype, e_payload_int32);

   EXPECT_EQ(payload.m_i, 9);

   ::payload payloadStrings;

   payloadStrings.string_array_reference().add(::string("element"));

   payload = payloadStrings.at(0);

   EXPECT_EQ(payload.m_etype, e_payload_string) << "an element reference handed over by value is copied too";

   payload = "overwritten";

   EXPECT_EQ(text_of(payloadStrings.held_string_array()[0]), "element") << "a later store leaves the array alone";

}


TEST(Payload, AssigningElementOfOwnArrayIsSafe)
{

   ::payload payload;

   payload.payload_array_reference().add(::payload(::string("kept")));

   payload = payload.held_payload_array()[0];

   EXPECT_EQ(payload.m_etype, e_payload_string);

   EXPECT_EQ(text_of(payload), "kept");

   ::payload payloadStrings;

   payloadStrings.string_array_reference().add(::string("kept in a string array, long enough for the heap"));

   payloadStrings = payloadStrings.at(0);

   ASSERT_EQ(payloadStrings.m_etype, e_payload_string) << "the element's text, not a reference into the array it released";

   EXPECT_EQ(text_of(payloadStrings), "kept in a string array, long enough for the heap");

   ::payload payloadInts;

   payloadInts.int_array_reference().add(7);

   payloadInts = payloadInts.at(0);

   ASSERT_EQ(payloadInts.m_etype, e_payload_int32);

   EXPECT_EQ(payloadInts.m_i, 7);

}


TEST(Payload, AssignParticlePicksKindFromObject)
{

   auto pstra = new ::string_array();

   ::payload payload;

   payload.assign_particle(pstra);

   EXPECT_EQ(payload.m_etype, e_payload_string_array);

   EXPECT_EQ(payload.m_pstra, pstra);

   pstra->release();

   auto ppayloada = new ::payload_array();

   payload.assign_particle(ppayloada);

   EXPECT_EQ(payload.m_etype, e_payload_payload_array);

   EXPECT_EQ(payload.as_particle(), (::particle *) ppayloada);

   ppayloada->release();

   payload.assign_particle(nullptr);

   EXPECT_EQ(payload.m_etype, e_payload_object);

   EXPECT_EQ(payload.as_particle(), nullptr);

}


TEST(Payload, HeldAccessorOfOtherKindThrowsMinusTwo)
{

   ::payload payload(5);

   EXPECT_EQ(thrown_status([&] { payload.held_string_array(); }), -2);

   EXPECT_EQ(thrown_status([&] { payload.held_payload_array(); }), -2);

   EXPECT_EQ(thrown_status([&] { payload.run(); }), -2);

}


TEST(Payload, PathIsDeepCopied)
{

   ::payload payload1(::file::path("a/b.txt"));

   ::payload payload2(payload1);

   payload2.path_reference() = ::file::path("c.txt");

   EXPECT_EQ(text_of(payload1), "a/b.txt");

   EXPECT_EQ(text_of(payload2), "c.txt");

}


TEST(Payload, MoveLeavesSourceNew)
{

   ::payload payload1(::string("moved"));

   ::payload payload2(static_cast < ::payload && >(payload1));

   EXPECT_EQ(payload1.m_etype, e_payload_new);

   EXPECT_EQ(text_of(payload2), "moved");

}
