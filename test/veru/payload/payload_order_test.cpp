#include "payload_test_support.h"

#include "veru/collection/numeric_array.h"
#include "veru/payload/payload_array.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>




namespace
{


   ::payload int_array_payload(std::initializer_list < int > list)
   {

      ::payload payload;

      auto & ia = payload.int_array_reference();

      for (auto i : list)
      {

         ia.add(i);

      }

      return payload;

   }


} // namespace


TEST(PayloadOrder, TextOrders)
{

   EXPECT_EQ(::payload("abc").order_ignoring_case(::payload("ABD")), -1);

   EXPECT_EQ(::payload("abc").order(::payload("ABD")), 1);

   EXPECT_EQ(::payload("").order(::payload("a")), -1);

   EXPECT_EQ(::payload("a").order(::payload("")), 1);

   EXPECT_EQ(::payload("ab").order(::payload("abc")), -1);

   EXPECT_EQ(::payload("ABC").order_ignoring_case(::payload("abc")), 0);

   EXPECT_EQ(::payload(12).order(::payload("12")), 0);

   ::payload payloadLower;

   payloadLower.string_array_reference().add("a");

   ::payload payloadUpper;

   payloadUpper.string_array_reference().add("A");

   EXPECT_EQ(payloadLower.order(payloadUpper), 1) << "string arrays ordered exactly";

   EXPECT_EQ(payloadLower.order_ignoring_case(payloadUpper), 0);

}


TEST(PayloadOrder, IntArrays)
{

   EXPECT_EQ(int_array_payload({}).order(int_array_payload({ 1 })), 1);

   EXPECT_EQ(int_array_payload({ 1, 2 }).order(int_array_payload({ 1 })), 1);

   EXPECT_EQ(int_array_payload({ 1, 2 }).order(int_array_payload({ 1, 3 })), -1);

   EXPECT_EQ(int_array_payload({}).order(int_array_payload({})), 0);

}


TEST(PayloadOrder, PayloadArraysExactOrderPutsShorterFirst)
{

   ::payload payloadEmpty;

   payloadEmpty.payload_array_reference();

   ::payload payloadOne;

   payloadOne.payload_array_reference().add(::payload("a"));

   EXPECT_EQ(payloadEmpty.order(payloadOne), -1);

   EXPECT_EQ(payloadEmpty.order_ignoring_case(payloadOne), 1);

}


TEST(PayloadOrder, EqualsAndBegins)
{

   EXPECT_TRUE(::payload(5).equals("5"));

   EXPECT_FALSE(::payload("a").equals("A"));

   ::payload payload("abcdef");

   EXPECT_TRUE(payload.begins("abc"));

   EXPECT_FALSE(payload.begins("ABC"));

   EXPECT_TRUE(payload.begins(""));

   EXPECT_FALSE(payload.begins("abcdefg"));

}
