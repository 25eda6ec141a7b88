#include "payload_test_support.h"
#include "../object/release_test_support.h"
#include "../trace/trace_test_support.h"

#include "veru/exception/parsing_exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/payload/payload_array.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>


using ::thrown_test::text_of;
using ::thrown_test::thrown_status;
using ::payload_test::text_of;
using ::release_test::expect_failed_destroy_trace;
using ::release_test::undestroyable;
using ::trace_test::recording_tracer;
using ::trace_test::system_tracer_scope;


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


   // The parsing_exception text of reading the text into the array, "" when it reads; the
   // cursor is left where reading stopped.
   std::string parse_error(::payload_array & payloada, const char *& pszCursor)
   {

      try
      {

         payloada.parse_json(pszCursor, nullptr);

      }
      catch (const ::parsing_exception & exception)
      {

         return text_of(exception.m_strMessage);

      }

      return {};

   }


   using undestroyable_payload_array = undestroyable < ::payload_array >;


} // namespace


TEST(PayloadArray, PayloadReleasingAnArrayWhoseDestroyThrowsTracesIt)
{

   recording_tracer tracer;

   system_tracer_scope scope(&tracer);

   auto p = ::pointer < undestroyable_payload_array >::adopt(new undestroyable_payload_array());

   auto ppayloada = p.m_p;

   ::payload payload(ppayloada);

   ASSERT_EQ(payload.get_type(), e_payload_payload_array);

   p.release();

   EXPECT_NO_THROW(payload.reset());

   EXPECT_EQ(payload.get_type(), e_payload_new);

   EXPECT_EQ(ppayloada->m_iDestroyCalls, 1);

   expect_failed_destroy_trace(tracer);

   delete ppayloada;

}


TEST(PayloadArray, ParseJsonReadsNestedArraysAndLeavesTheCursorAfterTheBracket)
{

   ::payload_array payloada;

   const char * psz = "[1, \"a\", [2, [3, []]], []] tail";

   ASSERT_EQ(parse_error(payloada, psz), "");

   EXPECT_STREQ(psz, " tail");

   ASSERT_EQ(payloada.get_count(), 4);

   EXPECT_EQ(payloada[0].as_int(), 1);

   EXPECT_EQ(text_of(payloada[1]), "a");

   ASSERT_EQ(payloada[2].get_type(), e_payload_payload_array);

   auto & payloadaInner = payloada[2].held_payload_array();

   ASSERT_EQ(payloadaInner.get_count(), 2);

   EXPECT_EQ(payloadaInner[0].as_int(), 2);

   ASSERT_EQ(payloadaInner[1].get_type(), e_payload_payload_array);

   auto & payloadaInnermost = payloadaInner[1].held_payload_array();

   ASSERT_EQ(payloadaInnermost.get_count(), 2);

   EXPECT_EQ(payloadaInnermost[0].as_int(), 3);

   ASSERT_EQ(payloadaInnermost[1].get_type(), e_payload_payload_array);

   EXPECT_EQ(payloadaInnermost[1].held_payload_array().get_count(), 0);

   ASSERT_EQ(payloada[3].get_type(), e_payload_payload_array);

   EXPECT_EQ(payloada[3].held_payload_array().get_count(), 0);

}


TEST(PayloadArray, ParseJsonAppendsToWhatTheArrayHolds)
{

   auto payloada = texts({ "kept" });

   const char * psz = "[\"x\"]";

   ASSERT_EQ(parse_error(payloada, psz), "");

   EXPECT_EQ(text_of(payloada.to_string_array().join(",")), "kept,x");

}


TEST(PayloadArray, ParseJsonAtANullOrEndedCursorReadsNothing)
{

   const char szEmpty[] = "";

   const char szArray[] = "[1]";

   struct cursor_case { const char * m_pszName; const char * m_pszCursor; const char * m_pszEnd; };

   const cursor_case cases[] =
   {
      { "null cursor", nullptr, nullptr },
      { "null cursor with an end", nullptr, szArray + 3 },
      { "cursor below 0x10000", (const char *) 0x100, nullptr },
      { "at the NUL", szEmpty, nullptr },
      { "at the given end", szArray, szArray },
      { "past the given end", szArray + 1, szArray },
   };

   for (const auto & c : cases)
   {

      auto payloada = texts({ "kept" });

      const char * psz = c.m_pszCursor;

      EXPECT_NO_THROW(payloada.parse_json(psz, c.m_pszEnd)) << c.m_pszName;

      EXPECT_EQ(psz, c.m_pszCursor) << c.m_pszName;

      EXPECT_EQ(text_of(payloada.to_string_array().join(",")), "kept") << c.m_pszName;

   }

}


TEST(PayloadArray, ParseJsonErrorsKeepTheElementsReadBefore)
{

   struct error_case { const char * m_pszText; const char * m_pszError; long long m_iKept; };

   const error_case cases[] =
   {
      { "[1 2]", "not expected character : 2]", 1 },
      { "[1, 2 3]", "not expected character : 3]", 2 },
      { "[1, [2 3], 4]", "not expected character : 3], 4]", 2 },
      { "[1, 2", "not expected character : ", 2 },
      { "(1]", "Name does not match expected", 0 },
   };

   for (const auto & c : cases)
   {

      ::payload_array payloada;

      const char * psz = c.m_pszText;

      EXPECT_EQ(parse_error(payloada, psz), c.m_pszError) << c.m_pszText;

      ASSERT_EQ(payloada.get_count(), c.m_iKept) << c.m_pszText;

      if (c.m_iKept > 0)
      {

         EXPECT_EQ(payloada[0].as_int(), 1) << c.m_pszText;

      }

   }

   ::payload_array payloada;

   const char * psz = "[1, [2 3], 4]";

   parse_error(payloada, psz);

   ASSERT_EQ(payloada.get_count(), 2);

   ASSERT_EQ(payloada[1].get_type(), e_payload_payload_array) << "the inner array read so far stays";

   EXPECT_EQ(payloada[1].held_payload_array()[0].as_int(), 2);

}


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

   ::payload payloadText(::string("no array: it cannot run"));

   EXPECT_EQ(thrown_status([&] { payloadText.run(); }), -2);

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
