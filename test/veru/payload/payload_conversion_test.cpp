#include "payload_test_support.h"

#include "veru/collection/numeric_array.h"
#include "veru/file/file_path_reader.h"
#include "veru/file/path.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/payload/payload_array.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>


using ::thrown_test::text_of;
using ::thrown_test::thrown_message;
using ::thrown_test::thrown_status;
using ::payload_test::text_of;


TEST(PayloadConversion, NewPayloadIsEmptyNeitherTrueNorFalse)
{

   ::payload payload;

   EXPECT_TRUE(payload.is_empty());

   EXPECT_FALSE(payload.is_true());

   EXPECT_FALSE(payload.is_false());

   EXPECT_EQ(payload.get_count(), -1);

   EXPECT_EQ(payload.element_count(), 0);

   EXPECT_EQ(text_of(payload), "");

   EXPECT_EQ(payload.as_int(), 0);

   EXPECT_EQ(payload.as_int64(), 0);

   EXPECT_EQ(payload.as_double(), 0.0);

}


TEST(PayloadConversion, NullPrintsTheDefault)
{

   ::payload payload;

   payload.set_kind(e_payload_null, false);

   EXPECT_EQ(text_of(payload.as_string("dflt")), "dflt");

}


TEST(PayloadConversion, TextToIntegers)
{

   struct case_text
   {
      const char * m_psz;
      int m_i;
      long long m_i64;
   };

   const case_text cases[] =
   {
      { "12abc", 12, 12 },
      { "abc", 0, 0 },
      { "  -7x", -7, -7 },
      { "+3", 3, 3 },
      { "99999999999", 2147483647, 99999999999LL },
      { "-99999999999999999999", -2147483647 - 1, -9223372036854775807LL - 1 },
   };

   for (const auto & c : cases)
   {

      ::payload payload(c.m_psz);

      EXPECT_EQ(payload.as_int(), c.m_i) << c.m_psz;

      EXPECT_EQ(payload.as_int64(), c.m_i64) << c.m_psz;

      ::string str(c.m_psz);

      ::payload payloadReference;

      payloadReference.set_reference(&str);

      EXPECT_EQ(payloadReference.as_int(), c.m_i) << "through a string reference: " << c.m_psz;

   }

}


TEST(PayloadConversion, AsUint64ReadsSixtyFourBits)
{

   EXPECT_EQ(::payload("18446744073709551615").as_uint64(), 18446744073709551615ULL);

   EXPECT_EQ(::payload("5000000000").as_uint64(), 5000000000ULL);

}


TEST(PayloadConversion, AtomsToIntegers)
{

   ::payload payloadText(::atom("name"));

   EXPECT_EQ(payloadText.as_int64(), -9223372036854775807LL - 1);

   EXPECT_EQ(thrown_message([&] { payloadText.as_int(); }), "::payload contains atom that does not fit 32 bit integer");

   EXPECT_EQ(thrown_status([&] { payloadText.as_int(); }), -2);

   ::payload payloadId(::atom(0, 77));

   EXPECT_EQ(payloadId.as_int(), 77);

   EXPECT_EQ(payloadId.as_int64(), 77);

   EXPECT_EQ(::payload(::atom(0, -2147483647LL - 1)).as_int(), -2147483647 - 1);

   ::payload payloadBelow(::atom(0, -2147483649LL));

   EXPECT_EQ(thrown_message([&] { payloadBelow.as_int(); }), "::payload contains atom that does not fit 32 bit integer");

   ::payload payloadWide(::atom(0, 1LL << 40));

   EXPECT_EQ(thrown_message([&] { payloadWide.as_int(); }), "::payload contains atom that does not fit 32 bit integer");

}


TEST(PayloadConversion, FloatingToIntegersTruncateAndSaturate)
{

   struct case_double
   {
      double m_d;
      int m_i;
      long long m_i64;
      unsigned int m_u;
   };

   const double dInfinity = 1.0 / 0.0;

   const case_double cases[] =
   {
      { 2.9, 2, 2, 2 },
      { -2.9, -2, -2, 0 },
      { 0.0 / 0.0, 0, 0, 0 },
      { dInfinity, 2147483647, 9223372036854775807LL, 4294967295u },
      { -dInfinity, -2147483647 - 1, -9223372036854775807LL - 1, 0 },
      { 1e19, 2147483647, 9223372036854775807LL, 4294967295u },
   };

   for (const auto & c : cases)
   {

      ::payload payload(c.m_d);

      EXPECT_EQ(payload.as_int(), c.m_i) << c.m_d;

      EXPECT_EQ(payload.as_int64(), c.m_i64) << c.m_d;

      EXPECT_EQ(payload.as_uint(), c.m_u) << c.m_d;

   }

   ::payload payloadFloat;

   payloadFloat.assign_float(7.5f);

   EXPECT_EQ(payloadFloat.as_int(), 7);

   EXPECT_EQ(::payload(1.5e19).as_uint64(), 15000000000000000000ULL);

}


namespace
{


   // Switches LC_NUMERIC to a decimal-comma locale for its lifetime, when the system has one.
   class comma_locale_scope
   {
   public:


      std::string m_strFormer;
      bool m_bActive = false;


      comma_locale_scope()
      {

         const char * pszFormer = std::setlocale(LC_NUMERIC, nullptr);

         m_strFormer = pszFormer ? pszFormer : "C";

         for (auto pszName : { "de_DE.UTF-8", "de_DE", "German_Germany.1252", "German", "de-DE" })
         {

            if (std::setlocale(LC_NUMERIC, pszName))
            {

               m_bActive = true;

               return;

            }

         }

      }


      ~comma_locale_scope()
      {

         std::setlocale(LC_NUMERIC, m_strFormer.c_str());

      }


   };


} // namespace


TEST(PayloadConversion, DecimalTextUsesPointWhateverTheLocale)
{

   double d;

   float f;

   std::string strText;

   bool bCommaLocale;

   {

      comma_locale_scope scope;

      bCommaLocale = scope.m_bActive;

      d = ::payload("2.5").as_double();

      f = ::payload("-0.25e1").as_float();

      strText = text_of(::payload(1.5));

   }

   EXPECT_EQ(d, 2.5);

   EXPECT_EQ(f, -2.5f);

   EXPECT_EQ(strText, "1.500000") << (bCommaLocale ? "under a decimal-comma locale" : "in the C locale");

   EXPECT_EQ(::payload("12.75").as_byte(), 12);

   EXPECT_EQ(::payload("1e400").as_double(), 1.0 / 0.0);

   EXPECT_EQ(::payload("1e-400").as_double(), 0.0);

   EXPECT_EQ(::payload(::atom(0, 1)).as_double(-1.0), -1.0);

}


TEST(PayloadConversion, TextForms)
{

   EXPECT_EQ(text_of(::payload(true)), "1");

   EXPECT_EQ(text_of(::payload(-5)), "-5");

   EXPECT_EQ(text_of(::payload(4294967295u)), "4294967295");

   EXPECT_EQ(text_of(::payload(18446744073709551615ULL)), "18446744073709551615");

   EXPECT_EQ(text_of(::payload(1.5)), "1.500000");

   EXPECT_EQ(text_of(::payload(::atom(0, -5))), "-5");

   ::string_array stra;

   stra.add(::string("a"));

   stra.add(::string("b"));

   ::payload payload;

   payload.assign_string_array(stra);

   EXPECT_EQ(text_of(payload), "ab");

   ::payload payloadObject(static_cast < ::particle * >(nullptr));

   EXPECT_EQ(text_of(payloadObject), "");

   const char * pszRange = "range";

   ::payload payloadRange;

   payloadRange.set_kind(e_payload_range, false);

   payloadRange.m_range.m_pszBegin = pszRange;

   payloadRange.m_range.m_pszEnd = pszRange + 3;

   EXPECT_EQ(text_of(payloadRange), "ran") << "a range prints its characters";

}


TEST(PayloadConversion, AtomTexts)
{

   struct case_atom
   {
      ::atom m_atom;
      const char * m_pszText;
   };

   const case_atom cases[] =
   {
      { ::atom(0, -5), "-5" },
      { ::atom(-3, 7), "(atom : type:-3,body:7)" },
      { ::atom(), "(null)" },
      { ::atom(e_atom_empty, 0), "(empty)" },
      { ::atom("word"), "word" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(text_of(::payload(c.m_atom)), c.m_pszText) << c.m_pszText;

   }

}


TEST(PayloadConversion, AsAtom)
{

   EXPECT_EQ(::payload(12).as_atom(), ::atom(0, 12));

   EXPECT_EQ(::payload("key").as_atom(), ::atom("key"));

   EXPECT_EQ(::payload(1.5).as_atom(), ::atom("1.500000"));

   EXPECT_EQ(::payload().as_atom().m_etype, e_atom_null);

}


TEST(PayloadConversion, BooleansAreNoNumbers_NumberConversionsGiveZeroOrTheDefault)
{

   bool bHeld = true;

   ::payload payloadReference;

   payloadReference.set_reference(&bHeld);

   struct bool_case { const char * m_pszName; ::payload m_payload; };

   const bool_case cases[] = { { "true", ::payload(true) }, { "false", ::payload(false) }, { "reference to true", payloadReference } };

   for (const auto & c : cases)
   {

      const auto & payload = c.m_payload;

      EXPECT_EQ(payload.as_byte(), 0) << c.m_pszName;
      EXPECT_EQ(payload.as_short(), 0) << c.m_pszName;
      EXPECT_EQ(payload.as_int(), 0) << c.m_pszName;
      EXPECT_EQ(payload.as_uint(), 0u) << c.m_pszName;
      EXPECT_EQ(payload.as_int64(), 0) << c.m_pszName;
      EXPECT_EQ(payload.as_uint64(), 0u) << c.m_pszName;
      EXPECT_EQ(payload.as_float(2.5f), 2.5f) << c.m_pszName;
      EXPECT_EQ(payload.as_double(2.5), 2.5) << c.m_pszName;
      EXPECT_EQ(payload.as_atom(::atom("dflt")), ::atom("dflt")) << c.m_pszName;

   }

   // Text and truth still read it.
   EXPECT_EQ(text_of(::payload(true)), "1");

   EXPECT_TRUE(::payload(true).is_true());

   EXPECT_TRUE(::payload(false).is_false());

   // A value read from the text form keeps the rule: true is no number.
   ::payload payloadRead;

   payloadRead.parse_network_payload("{\"visible\": true}");

   auto payloadVisible = payloadRead.property("visible");

   EXPECT_TRUE(payloadVisible.is_true());

   EXPECT_EQ(payloadVisible.as_double(-1.0), -1.0);

}


TEST(PayloadConversion, Truth)
{

   struct case_truth
   {
      ::payload m_payload;
      bool m_bTrue;
      bool m_bFalse;
      const char * m_pszName;
   };

   ::payload payloadPresent;

   payloadPresent.set_kind(e_payload_present, false);

   const case_truth cases[] =
   {
      { ::payload("No"), false, true, "No" },
      { ::payload("FALSE"), false, true, "FALSE" },
      { ::payload("0"), false, true, "0" },
      { ::payload("NO"), false, true, "NO" },
      { ::payload("0.0"), true, false, "0.0" },
      { ::payload("off"), true, false, "off" },
      { ::payload(""), false, true, "empty text" },
      { ::payload(0), false, true, "int 0" },
      { ::payload(3), true, false, "int 3" },
      { ::payload(0.0 / 0.0), true, false, "NaN" },
      { payloadPresent, true, false, "present" },
      { ::payload(::atom(0, 0)), false, true, "id 0" },
      { ::payload(::atom(14, 2)), true, false, "kind 14 value 2" },
      { ::payload(::atom(15, -1)), false, false, "kind 15 value -1" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(c.m_payload.is_true(), c.m_bTrue) << c.m_pszName;

      EXPECT_EQ(c.m_payload.is_false(), c.m_bFalse) << c.m_pszName;

   }

}


TEST(PayloadConversion, EmptinessAndSet)
{

   EXPECT_FALSE(::payload(0).is_empty());

   EXPECT_FALSE(::payload(::atom(0, 0)).is_empty());

   ::payload payloadStrings;

   payloadStrings.assign_string_array(::string_array());

   EXPECT_TRUE(payloadStrings.is_empty());

   EXPECT_FALSE(payloadStrings.is_set());

   ::payload payloadNullStrings;

   payloadNullStrings.set_kind(e_payload_string_array, false);

   EXPECT_EQ(payloadNullStrings.get_count(), 0) << "a null string array has no elements";

   EXPECT_EQ(payloadNullStrings.element_count(), 0);

   ::payload payloadNullInt64s;

   payloadNullInt64s.set_kind(e_payload_int64_array, false);

   EXPECT_TRUE(payloadNullInt64s.is_empty()) << "a null int64 array";

   ::payload payloadNullInts;

   payloadNullInts.set_kind(e_payload_int_array, false);

   EXPECT_TRUE(payloadNullInts.is_empty()) << "a null int array";

   ::payload payloadNullMemory;

   payloadNullMemory.set_kind(e_payload_memory, false);

   EXPECT_TRUE(payloadNullMemory.is_empty()) << "a null memory block";

   EXPECT_FALSE(payloadNullMemory.is_set());

   EXPECT_TRUE(payloadNullMemory.is_false());

   ::payload payloadNullPath;

   payloadNullPath.set_kind(e_payload_path, false);

   EXPECT_TRUE(payloadNullPath.is_empty()) << "a null path";

   EXPECT_FALSE(payloadNullPath.is_set());

   EXPECT_FALSE(payloadNullInt64s.is_set());

   EXPECT_TRUE(::payload(0).is_set());

   EXPECT_FALSE(::payload(true).is_set());

   EXPECT_FALSE(::payload("").is_set());

}


TEST(PayloadConversion, ScalarToContainers)
{

   ::payload payload(7);

   auto stra = payload.get_string_array();

   ASSERT_EQ(stra.get_count(), 1);

   EXPECT_EQ(text_of(stra[0]), "7");

   auto payloada = ::payload(0).get_payload_array();

   EXPECT_EQ(payloada.get_count(), 0);

   ::payload payloadStrings;

   payloadStrings.string_array_reference().add(::string("a"));

   payloadStrings.string_array_reference().add(::string("b"));

   auto payloadaStrings = payloadStrings.get_payload_array();

   ASSERT_EQ(payloadaStrings.get_count(), 2);

   EXPECT_EQ(text_of(payloadaStrings[1]), "b");

   ::payload payloadInts(::string("5"));

   auto & ia = payloadInts.int_array_reference();

   ASSERT_EQ(ia.get_count(), 1);

   EXPECT_EQ(ia[0], 5);

   EXPECT_EQ(payloadInts.m_etype, e_payload_int_array);

}


TEST(PayloadConversion, ElementAccess)
{

   ::payload payload;

   auto & stra = payload.string_array_reference();

   stra.add(::string("x"));

   stra.add(::string("y"));

   stra.add(::string("z"));

   EXPECT_EQ(payload.get_count(), 3);

   EXPECT_EQ(thrown_status([&] { payload.at(5); }), (long long) 0xFFFFFFFF800007D3ULL);

   EXPECT_EQ(thrown_status([&] { payload.at(3); }), (long long) 0xFFFFFFFF800007D3ULL) << "the index of the count";

   EXPECT_EQ(thrown_status([&] { payload.at(-1); }), (long long) 0xFFFFFFFF800007D3ULL);

   auto payloadElement = payload.at(1);

   EXPECT_EQ(payloadElement.m_etype, e_payload_string_reference);

   EXPECT_EQ(text_of(payloadElement), "y");

   EXPECT_EQ(text_of(payload.property(::atom(0, 2))), "z");

   EXPECT_EQ(thrown_status([&] { payload.property(::atom(-3, 0)); }), (long long) 0xFFFFFFFF800007D3ULL);

   EXPECT_TRUE(payload.property(::atom("name")).is_new());

   ::payload payloadScalar(3);

   EXPECT_EQ(payloadScalar.get_count(), 1);

   EXPECT_EQ(payloadScalar.at(0).as_int(), 3);

   EXPECT_EQ(thrown_message([&] { payloadScalar.at(1); }), "index out of bounds");

   EXPECT_EQ(thrown_status([&] { payloadScalar.at(1); }), -2);

   ::payload payloadInts;

   payloadInts.int_array_reference().add(4);

   EXPECT_EQ(thrown_status([&] { payloadInts.at(1); }), (long long) 0xFFFFFFFF800007D3ULL) << "an int array at its count";

   ::payload payloadNullSet;

   payloadNullSet.set_kind(e_payload_property_set, false);

   EXPECT_EQ(payloadNullSet.get_count(), 0) << "a null property set";

   EXPECT_EQ(thrown_status([&] { payloadNullSet.at(0); }), (long long) 0xFFFFFFFF800007D3ULL);

}


TEST(PayloadConversion, FilePathFromText)
{

   ::payload payload("a/b.txt");

   EXPECT_EQ(text_of(payload.as_file_path()), "a/b.txt");

   EXPECT_EQ(::payload(::file::path("c/d")).as_file_path().m_eflag, 0u);

   EXPECT_EQ(payload.as_file_path().m_etype, ::file::e_path_file) << "the kind is detected from the text";

   EXPECT_EQ(::payload("http://h/x").as_file_path().m_etype, ::file::e_path_url);

}


namespace
{


   class named_object :
      virtual public ::particle,
      public ::file_path_reader
   {
   public:

      ::file::path get_file_path() override { return ::file::path("http://h/named.txt"); }

   };


   class plain_object :
      virtual public ::particle
   {
   };


   std::string text_of_range(const ::url::text_range & range)
   {

      return std::string(range.m_begin ? range.m_begin : "", (size_t) range.length());

   }


} // namespace


TEST(PayloadConversion, FilePathOfAnObject_IsThePathItsReaderReports)
{

   auto pobject = ::pointer < named_object >::adopt(new named_object());

   ::payload payload(static_cast < ::particle * >(pobject.m_p));

   ASSERT_EQ(payload.get_type(), e_payload_object);

   auto path = payload.as_file_path();

   EXPECT_EQ(text_of(path), "http://h/named.txt");
   EXPECT_EQ(path.m_etype, ::file::e_path_url);

}


TEST(PayloadConversion, FilePathOfAnObjectWithoutReader_IsEmpty)
{

   auto pobject = ::pointer < plain_object >::adopt(new plain_object());

   ::payload payload(static_cast < ::particle * >(pobject.m_p));

   ASSERT_EQ(payload.get_type(), e_payload_object);

   EXPECT_TRUE(payload.as_file_path().is_empty());

   ::payload payloadNull;

   payloadNull.assign_particle(nullptr);

   EXPECT_TRUE(payloadNull.as_file_path().is_empty()) << "a null object names no path";

}


TEST(PayloadConversion, ParsedUrlOfTheFilePath)
{

   ::payload payloadText("https://host:444/a?x=1");

   auto parsedurl = payloadText.as_parsed_url();

   EXPECT_TRUE(parsedurl.m_urlparts.m_bUrl);
   EXPECT_EQ(text_of_range(parsedurl.m_urlparts.m_rangeScheme), "https");
   EXPECT_EQ(text_of_range(parsedurl.m_urlparts.m_rangeHost), "host");

   ::payload payloadSet;

   payloadSet.property_at("url") = ::payload("http://h/a/b.txt?x=1");
   payloadSet.property_at("path") = ::payload("ignored");

   auto parsedurlSet = payloadSet.as_parsed_url();

   EXPECT_EQ(text_of_range(parsedurlSet.m_requestparts.m_rangeName), "b.txt");
   EXPECT_EQ(text_of_range(parsedurlSet.m_requestparts.m_rangeQuery), "x=1");

   EXPECT_FALSE(::payload("readme.txt").as_parsed_url().m_urlparts.m_bUrl);

}


TEST(PayloadConversion, ObjectPrintsItsClassName)
{

   auto ppayloada = new ::payload_array();

   ::payload payload(static_cast < ::particle * >(ppayloada));

   ppayloada->release();

   EXPECT_EQ(payload.m_etype, e_payload_payload_array);

   EXPECT_EQ(text_of(payload), "payload_array");

}


TEST(PayloadConversion, FalsehoodOfTimesColoursAndContainers)
{

   ::payload payload;

   payload.assign_time(::veru::time(0, 0));

   EXPECT_TRUE(payload.is_false());

   payload.assign_time(::veru::time(0, 1));

   EXPECT_FALSE(payload.is_false());

   payload.assign_time(::veru::time(-1, 5));

   EXPECT_TRUE(payload.is_false());

   ::color::hls hls;

   hls.m_dLightness = 0.5;

   payload.assign_hls(hls);

   EXPECT_FALSE(payload.is_false());

   EXPECT_FALSE(payload.is_empty());

   payload.reset();

   payload.int_array_reference();

   EXPECT_TRUE(payload.is_false());

   const char * pszRange = "range";

   payload.set_kind(e_payload_range2, false);

   payload.m_range.m_pszBegin = pszRange;

   payload.m_range.m_pszEnd = pszRange + 3;

   EXPECT_FALSE(payload.is_false()) << "a range with characters";

   payload.m_range.m_pszEnd = pszRange;

   EXPECT_TRUE(payload.is_false()) << "an empty range";

   payload.set_kind(e_payload_range, false);

   EXPECT_THROW(payload.is_false(), ::exception);

}


TEST(PayloadConversion, IntArrayElementIsAReference)
{

   ::payload payload;

   payload.int_array_reference().add(4);

   auto payloadElement = payload.at(0);

   EXPECT_EQ(payloadElement.m_etype, e_payload_int32_reference);

   payloadElement.assign_int(9);

   EXPECT_EQ(payload.held_int_array()[0], 9);

}
