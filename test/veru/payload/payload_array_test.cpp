#include "payload_test_support.h"

#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/payload/payload_array.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>


using namespace payload_test;


void veru_factory(::factory::factory * pfactory);


namespace
{


   ::payload_array texts(std::initializer_list < const char * > list)
   {

      ::payload_array payloada;

      for (auto psz : list)
      {

         payloada.add(::payload(psz));

      }

      return payloada;

   }


} // namespace


TEST(PayloadArray, AddCopiesAndAnswersIndex)
{

   ::payload_array payloada;

   ::payload payload("a");

   EXPECT_EQ(payloada.add(payload), 0);

   EXPECT_EQ(payloada.get_count(), 1);

   payload = "changed";

   EXPECT_EQ(text_of(payloada[0]), "a");

}


TEST(PayloadArray, AddAllOfItselfDoublesOnce)
{

   auto payloada = texts({ "a", "b" });

   EXPECT_EQ(payloada.add_all(payloada), 4);

   EXPECT_EQ(text_of(payloada.to_string_array().join(",")), "a,b,a,b");

   EXPECT_EQ(payloada.add_all(::payload_array()), 4);

}


TEST(PayloadArray, CompareIgnoringCase)
{

   EXPECT_EQ(texts({ "A", "b" }).compare_ci(texts({ "a", "B" })), 0);

   EXPECT_EQ(texts({ "a" }).compare_ci(texts({ "a", "b" })), -1);

   EXPECT_EQ(texts({}).compare_ci(texts({ "a" })), 1);

}


TEST(PayloadArray, CompareExactly)
{

   EXPECT_EQ(texts({ "a" }).compare(texts({ "A" })), 1);

   EXPECT_EQ(texts({}).compare(texts({ "a" })), -1);

   EXPECT_EQ(texts({ "a", "b" }).compare(texts({ "a", "b" })), 0);

}


TEST(PayloadArray, ToStringArray)
{

   ::payload_array payloada;

   payloada.add(::payload(1));

   payloada.add(::payload("x"));

   auto stra = payloada.to_string_array();

   ASSERT_EQ(stra.get_count(), 2);

   EXPECT_EQ(text_of(stra[0]), "1");

   EXPECT_EQ(text_of(stra[1]), "x");

}


TEST(PayloadArray, RunRunsEveryElement)
{

   ::payload payload;

   payload.payload_array_reference();

   EXPECT_NO_THROW(payload.run());

   payload += ::payload(1);

   EXPECT_EQ(thrown_status([&] { payload.run(); }), -2);

}


TEST(PayloadArray, FactoryMakesOneByItsTypeName)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   veru_factory(pfactory.m_p);

   ::pointer < ::particle > pparticle;

   ::factory::create_by_atom(nullptr, pparticle, ::atom("payload_array"), pfactory.m_p);

   auto ppayloada = dynamic_cast < ::payload_array * >(pparticle.m_p);

   ASSERT_NE(ppayloada, nullptr);

   EXPECT_EQ(ppayloada->size(), 0);

   EXPECT_EQ(pfactory->create < ::payload_array >(nullptr)->add(::payload(1)), 0);

}
