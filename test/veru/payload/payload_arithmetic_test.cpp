#include "payload_test_support.h"

#include "veru/collection/numeric_array.h"
#include "veru/exception/not_implemented.h"
#include "veru/payload/payload_array.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>


using ::thrown_test::text_of;
using ::thrown_test::thrown_message;
using ::thrown_test::thrown_status;
using ::payload_test::text_of;


namespace
{


   ::payload int8_payload(signed char i)
   {

      ::payload payload;

      payload.set_kind(e_payload_int8, false);

      payload.m_i8 = i;

      return payload;

   }


   ::payload uint8_payload(unsigned char u)
   {

      ::payload payload;

      payload.set_kind(e_payload_uint8, false);

      payload.m_u8 = u;

      return payload;

   }


   ::payload uint32_payload(unsigned int u)
   {

      ::payload payload;

      payload.assign_uint(u);

      return payload;

   }


} // namespace


TEST(PayloadArithmetic, IntegerAdditionWidensOnOverflow)
{

   struct case_addition
   {
      ::payload m_payloadLeft;
      ::payload m_payloadOperand;
      ::enum_payload m_etypeResult;
      long long m_iResult;
      const char * m_pszName;
   };

   const case_addition cases[] =
   {
      { ::payload(2147483647), ::payload(1), e_payload_int64, 2147483648LL, "int32 max + 1" },
      { uint32_payload(4294967294u), ::payload(1), e_payload_uint64, 4294967295LL, "uint32 4294967294 + 1" },
      { uint32_payload(4294967293u), uint32_payload(1), e_payload_uint32, 4294967294LL, "uint32 stays" },
      { ::payload(5LL), ::payload(3), e_payload_int64, 8, "int64 5 + int32 3" },
      { ::payload("12"), ::payload(3), e_payload_int32, 15, "text 12 + int32 3" },
      { ::payload(-2147483647 - 1), ::payload(-1), e_payload_int64, -2147483649LL, "int32 min - 1" },
      { int8_payload(100), int8_payload(100), e_payload_int16, 200, "int8 100 + 100" },
      { int8_payload(100), int8_payload(27), e_payload_int8, 127, "int8 100 + 27" },
      { int8_payload(100), int8_payload(28), e_payload_int16, 128, "int8 100 + 28" },
      { ::payload(true), ::payload(true), e_payload_int8, 2, "true + true" },
      { uint8_payload(254), uint8_payload(1), e_payload_uint8, 255, "uint8 254 + 1" },
      { uint8_payload(255), uint8_payload(1), e_payload_uint16, 256, "uint8 255 + 1" },
      { int8_payload(127), ::payload(true), e_payload_int16, 128, "int8 127 + true" },
      { ::payload(1), ::payload(true), e_payload_int32, 2, "int32 1 + true" },
      { ::payload(true), ::payload(2147483647), e_payload_int64, 2147483648LL, "true + int32 max" },
   };

   for (const auto & c : cases)
   {

      ::payload payload(c.m_payloadLeft);

      payload += c.m_payloadOperand;

      EXPECT_EQ(payload.m_etype, c.m_etypeResult) << c.m_pszName;

      EXPECT_EQ(payload.as_int64(), c.m_iResult) << c.m_pszName;

   }

}


TEST(PayloadArithmetic, SixtyFourBitSumsWrap)
{

   ::payload payload(9223372036854775807LL);

   payload += ::payload(1);

   EXPECT_EQ(payload.m_etype, e_payload_int64);

   EXPECT_EQ(payload.m_i64, -9223372036854775807LL - 1);

}


TEST(PayloadArithmetic, FloatingAddition)
{

   ::payload payload(2);

   payload += ::payload(0.5);

   EXPECT_EQ(payload.m_etype, e_payload_double);

   EXPECT_EQ(payload.m_d, 2.5);

   ::payload payloadDouble(1.25);

   payloadDouble += ::payload(2);

   EXPECT_EQ(payloadDouble.m_etype, e_payload_double);

   EXPECT_EQ(payloadDouble.m_d, 3.25);

   ::payload payloadTruth(true);

   payloadTruth += ::payload(0.5);

   EXPECT_EQ(payloadTruth.m_d, 1.5) << "true + 0.5";

   payloadDouble += ::payload(true);

   EXPECT_EQ(payloadDouble.m_d, 4.25) << "3.25 + true";

   ::payload payloadText("1.5");

   EXPECT_EQ(thrown_message([&] { payloadText += ::payload(1); }), "unexpected result from cast/promotion");

   EXPECT_EQ(thrown_status([&] { payloadText += ::payload(1); }), -2);

   ::payload payloadInteger(1);

   EXPECT_EQ(thrown_message([&] { payloadInteger += ::payload("1.5"); }), "unexpected result from cast/promotion") << "a number text has no floating rank";

}


TEST(PayloadArithmetic, AdditionIntoReferenceTargetsDoesNotWiden)
{

   int i = 2147483647;

   ::payload payload;

   payload.set_reference(&i);

   payload += ::payload(1);

   EXPECT_EQ(payload.m_etype, e_payload_int32_reference);

   EXPECT_EQ(i, -2147483647 - 1);

   payload += ::payload(1.5);

   EXPECT_EQ(payload.m_etype, e_payload_int32_reference) << "a number operand adds into the target too";

   EXPECT_EQ(i, -2147483647);

   ::payload payloadNull;

   payloadNull.set_reference((int *) nullptr);

   EXPECT_NO_THROW(payloadNull += ::payload(1)) << "a null target takes nothing";

   payloadNull.set_reference((double *) nullptr);

   EXPECT_NO_THROW(payloadNull += ::payload(0.5));

   double d = 1.0;

   payloadNull.set_reference(&d);

   payloadNull += ::payload(0.5);

   EXPECT_EQ(d, 1.5);

}


TEST(PayloadArithmetic, TextsConcatenate)
{

   ::payload payload("ab");

   payload += ::payload("cd");

   EXPECT_EQ(payload.m_etype, e_payload_string);

   EXPECT_EQ(text_of(payload), "abcd");

   ::payload payloadNumber(7);

   payloadNumber += ::payload("x");

   EXPECT_EQ(text_of(payloadNumber), "7x");

}


TEST(PayloadArithmetic, OperandThatIsNoTextIsNotImplemented)
{

   ::payload payload;

   payload.as_property_set().get_or_add_property("a") = 1;

   try
   {

      payload += ::payload(3);

      FAIL() << "property set + int32 did not throw";

   }
   catch (const ::not_implemented & exception)
   {

      EXPECT_EQ(text_of(exception.m_strMessage), "yet to be done");

   }

   payload += ::payload("!");

   EXPECT_EQ(payload.m_etype, e_payload_string);

   EXPECT_EQ(text_of(payload).back(), '!');

}


TEST(PayloadArithmetic, ContainersAppend)
{

   ::payload payloadStrings;

   payloadStrings.string_array_reference().add(::string("a"));

   ::payload payloadInts;

   payloadInts.int_array_reference().add(1);

   payloadInts.int_array_reference().add(2);

   payloadStrings += payloadInts;

   EXPECT_EQ(text_of(payloadStrings.held_string_array().join(",")), "a,1,2");

   ::payload payloadInt64s;

   payloadInt64s.int64_array_reference().add(1);

   ::payload payloadInt64sMore;

   payloadInt64sMore.int64_array_reference().add(2);

   payloadInt64sMore.int64_array_reference().add(3);

   payloadInt64s += payloadInt64sMore;

   ASSERT_EQ(payloadInt64s.held_int64_array().get_count(), 3);

   ::payload payloadNullInt64s;

   payloadNullInt64s.set_kind(e_payload_int64_array, false);

   payloadStrings += payloadNullInt64s;

   EXPECT_EQ(payloadStrings.held_string_array().get_count(), 3) << "a null array appends nothing";

   ::payload payloadNullStrings;

   payloadNullStrings.set_kind(e_payload_string_array, false);

   payloadInt64s += payloadNullStrings;

   EXPECT_EQ(payloadInt64s.held_int64_array().get_count(), 3) << "a null string array appends nothing";

   EXPECT_EQ(payloadInt64s.held_int64_array()[2], 3);

   ::payload payloadList;

   payloadList.payload_array_reference();

   payloadList += ::payload(5);

   payloadList += payloadStrings;

   ASSERT_EQ(payloadList.held_payload_array().get_count(), 4);

   EXPECT_EQ(payloadList.held_payload_array()[3].m_etype, e_payload_string);

   payloadList += payloadList;

   EXPECT_EQ(payloadList.held_payload_array().get_count(), 8);

}


TEST(PayloadArithmetic, IntegerAndNumberTexts)
{

   struct case_text
   {
      const char * m_psz;
      bool m_bInteger;
      bool m_bNumber;
   };

   const case_text cases[] =
   {
      { "7", true, true },
      { " -12\t", true, true },
      { "+", true, true },
      { "1.5e3", false, true },
      { "-.5", false, true },
      { "1e", false, true },
      { "1 e3", false, true },
      { ".5", false, false },
      { "1e-3", false, false },
      { "1.5 e3", false, false },
      { "", false, false },
      { "12a", false, false },
      { "1.5", false, true },
   };

   for (const auto & c : cases)
   {

      ::payload payload(c.m_psz);

      EXPECT_EQ(payload.is_integer(), c.m_bInteger) << "'" << c.m_psz << "'";

      EXPECT_EQ(payload.is_number(), c.m_bNumber) << "'" << c.m_psz << "'";

   }

   EXPECT_FALSE(::payload(1.0).is_integer());

   EXPECT_TRUE(uint32_payload(3).is_integer());

}


TEST(PayloadArithmetic, NumberKinds)
{

   EXPECT_TRUE(::payload(1).is_number_kind());

   EXPECT_TRUE(::payload(1.0).is_number_kind());

   EXPECT_FALSE(::payload(true).is_number_kind());

   EXPECT_FALSE(::payload("1").is_number_kind());

   ::payload payloadFloat;

   payloadFloat.assign_float(1.0f);

   EXPECT_THROW(payloadFloat.is_number_kind(), ::not_implemented);

}
