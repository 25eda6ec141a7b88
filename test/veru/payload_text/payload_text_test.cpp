#include "veru/collection/numeric_array.h"
#include "veru/exception/not_implemented.h"
#include "veru/exception/parsing_exception.h"
#include "veru/payload/payload.h"
#include "veru/payload/payload_array.h"
#include "veru/payload_text/nesting_guard.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/payload_text/quoted_string.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>


namespace
{


   // The parsing_exception text of reading the whole text, or "" when it reads.
   // The text is read from a block of its own length (malloc's: the heap's blocks are larger),
   // so that a byte read past its end shows.
   std::string read_error(const char * pszText, ::payload & payload)
   {

      auto iLength = std::strlen(pszText);

      std::unique_ptr < char, decltype(&std::free) > p((char *) std::malloc(iLength), &std::free);

      std::memcpy(p.get(), pszText, iLength);

      try
      {

         payload.parse_network_payload(::scoped_string(p.get(), (long long) iLength));

      }
      catch (const ::parsing_exception & exception)
      {

         return exception.m_strMessage.c_str();

      }

      return {};

   }


   ::payload read(const char * pszText)
   {

      ::payload payload;

      auto strError = read_error(pszText, payload);

      EXPECT_EQ(strError, "") << "text: " << pszText;

      return payload;

   }


   std::string single_line(const ::payload & payload)
   {

      ::string str;

      payload.append_network_payload(str, false);

      return str.c_str();

   }


   // Sets a decimal-comma locale when the system has one; restores the old one.
   class comma_locale
   {
   public:

      std::string m_strOld;

      comma_locale() : m_strOld(std::setlocale(LC_NUMERIC, nullptr))
      {

         for (auto psz : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "German_Germany.1252"})
         {

            if (std::setlocale(LC_NUMERIC, psz))
            {

               return;

            }

         }

      }

      ~comma_locale() { std::setlocale(LC_NUMERIC, m_strOld.c_str()); }

   };


} // namespace


TEST(PayloadText, Reader_ErrorTexts)
{

   struct error_case { const char * m_pszText; const char * m_pszError; };

   const error_case casea[] =
   {
      {"{\"a\":1,}", "Quote character is required here"},
      {"{a:1}", "Quote character is required here"},
      {"[1 2]", "not expected character : 2]"},
      {"{\"a\":1 \"b\":2}", "not expected character : \"b\":2}"},
      {"nul", "not expected identifier"},
      {"+1", "not expected identifier"},
      {"\"\\ud83d\"", "expect back slash here (for low surrogate)"},
      {"\"\\ud83d\\n\"", "expect 'u' character here (for low surrogate)"},
      {"\"\\ud83d\\u0041\"", "expect low surrogate"},
      {"\"\\u00g0\"", "hexadecimal digit expect expected here"},
      {"\"\\u00", "hexadecimal digit expected, premature end"},
      {"\"open", "Quote character is required here, premature end"},
      {"\"open\\", "Quote character is required here, premature end"},
      {"{\"a\" 1}", "Name does not match expected"},
      {"{\"a", "Quote character is required here, premature end"},
   };

   for (auto & c : casea)
   {

      ::payload payload;

      EXPECT_EQ(read_error(c.m_pszText, payload), c.m_pszError) << "text: " << c.m_pszText;

   }

}


TEST(PayloadText, Reader_NulInsideCharacterNamesTheMissingByte)
{

   const char sz[] = "\"\xE2\x82\0\"";

   ::payload payload;

   const char * pszCursor = sz;

   try
   {

      payload.parse_json_value(pszCursor, sz + sizeof(sz) - 1);

      FAIL() << "no exception";

   }
   catch (const ::parsing_exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "premature end of utf8 encoded string (3)");

   }

}


TEST(PayloadText, Reader_ValuesOfEachKind)
{

   EXPECT_EQ(read("TRUE").get_type(), e_payload_bool);
   EXPECT_TRUE(read("TRUE").is_true());
   EXPECT_FALSE(read("False").is_true());
   EXPECT_EQ(read("NULL").get_type(), e_payload_null);

   struct number_case { const char * m_pszText; int m_iKind; double m_d; };

   const number_case casea[] =
   {
      {"12", e_payload_int64, 12}, {"-7", e_payload_int64, -7}, {"12.0", e_payload_double, 12},
      {".5", e_payload_double, 0.5}, {"5.", e_payload_double, 5}, {"1e3", e_payload_double, 1000},
      {"1e-3", e_payload_double, 0.001}, {"1e+3", e_payload_double, 1}, {"-", e_payload_int64, 0},
      {"99999999999999999999", e_payload_int64, 9223372036854775807.0},
   };

   for (auto & c : casea)
   {

      auto payload = read(c.m_pszText);

      EXPECT_EQ((int) payload.get_type(), c.m_iKind) << "text: " << c.m_pszText;

      EXPECT_DOUBLE_EQ(payload.as_double(), c.m_d) << "text: " << c.m_pszText;

   }

   EXPECT_STREQ(read("\"\\u00e9\"").as_string().c_str(), "\xC3\xA9");
   EXPECT_STREQ(read("\"\\ud83d\\ude00\"").as_string().c_str(), "\xF0\x9F\x98\x80");
   EXPECT_STREQ(read("\"a\\tb\\/c\\'d\\be\"").as_string().c_str(), "a\tb/c'dbe");

   auto payloadColour = read("\"hls://0.5:0.25:1\"");
   ASSERT_EQ(payloadColour.get_type(), e_payload_hls);
   EXPECT_DOUBLE_EQ(payloadColour.m_hls.m_dHue, 0.5);
   EXPECT_DOUBLE_EQ(payloadColour.m_hls.m_dLightness, 0.25);
   EXPECT_DOUBLE_EQ(payloadColour.m_hls.m_dSaturation, 1.0);

   for (auto psz : {"\"hls://2:0:0\"", "\"hls://0.5:0.5\"", "\"hls://0.5:0.5:0.5:0\"", "\"hls://a:0:0\"", "\"hls://:0.5:0.5\""})
   {

      EXPECT_EQ(read(psz).get_type(), e_payload_string) << "text: " << psz;

   }

}


TEST(PayloadText, Reader_ObjectsAndArrays)
{

   auto payload = read("{\"a\":1,\"b\":[1,2.5,\"x\"],\"c\":null,\"d\":true}");

   ASSERT_EQ(payload.get_type(), e_payload_property_set);

   auto & set = payload.held_property_set();

   ASSERT_EQ(set.get_count(), 4);

   EXPECT_EQ(set.property_at(0).get_type(), e_payload_int64);

   auto & payloada = set.property_at(1).held_payload_array();

   ASSERT_EQ(payloada.get_count(), 3);

   EXPECT_EQ(payloada[0].get_type(), e_payload_int64);
   EXPECT_EQ(payloada[1].get_type(), e_payload_double);
   EXPECT_STREQ(payloada[2].as_string().c_str(), "x");
   EXPECT_EQ(set.property_at(2).get_type(), e_payload_null);
   EXPECT_TRUE(set.property_at(3).is_true());

   EXPECT_STREQ(single_line(payload).c_str(), "{\"a\": 1, \"b\": [1, 2.500000, \"x\"], \"c\": null, \"d\": true}");

   auto payloadRepeated = read("{\"a\":1,\"a\":2}");

   ASSERT_EQ(payloadRepeated.held_property_set().get_count(), 1);

   EXPECT_EQ(payloadRepeated.held_property_set().property_at(0).as_int(), 2);

   auto payloadTrailing = read("[1,]");

   ASSERT_EQ(payloadTrailing.held_payload_array().get_count(), 2);

   EXPECT_EQ(payloadTrailing.held_payload_array()[1].get_type(), e_payload_new);

   EXPECT_EQ(read("{ }").held_property_set().get_count(), 0);

   EXPECT_EQ(read("[ ]").held_payload_array().get_count(), 0);

}


TEST(PayloadText, Reader_ObjectIntoExistingSetUpdatesIt)
{

   ::payload payload;

   payload.as_property_set().get_or_add_property("keep") = 1;

   payload.held_property_set().get_or_add_property("a") = 1;

   payload.parse_network_payload("{\"a\": 5, \"n\": 2}");

   auto & set = payload.held_property_set();

   ASSERT_EQ(set.get_count(), 3);

   EXPECT_EQ(set.get_or_add_property("keep").as_int(), 1);

   EXPECT_EQ(set.get_or_add_property("a").as_int(), 5);

}


TEST(PayloadText, Reader_BlanksOnlyLeavesPayload)
{

   ::payload payload = 7;

   const char * psz = " \t\r\n";

   payload.parse_json_value(psz, nullptr);

   EXPECT_EQ(payload.as_int(), 7);

}


TEST(PayloadText, Writer_MultiLineSettingsLayout)
{

   ::property_set set;

   set.get_or_add_property("main_window_left") = 100;
   set.get_or_add_property("main_window_top") = 50;
   set.get_or_add_property("main_window_right") = 1300;
   set.get_or_add_property("main_window_bottom") = 900;

   EXPECT_STREQ(set.get_network_payload().c_str(),
      "{\"main_window_left\": 100, \r\n\"main_window_top\": 50, \r\n\"main_window_right\": 1300, \r\n\"main_window_bottom\": 900\r\n}");

   ::property_set setEmpty;

   ::string strSingle;

   setEmpty.write_json(strSingle, false);

   EXPECT_STREQ(strSingle.c_str(), "{}");

   EXPECT_STREQ(setEmpty.get_network_payload().c_str(), "{\r\n}");

}


TEST(PayloadText, Writer_StringsEscapeOnlyBackslashAndQuoteAndReadBack)
{

   const char * pszaText[] = {"a\\b\"c", "line\r\nbreak\ttab", "caf\xC3\xA9"};

   for (auto pszText : pszaText)
   {

      ::payload payload = ::string(pszText);

      auto strWritten = single_line(payload);

      EXPECT_EQ(read(strWritten.c_str()).as_string(), ::string(pszText)) << "written: " << strWritten.c_str();

   }

   EXPECT_STREQ(single_line(::payload(::string("a\\b\"c"))).c_str(), "\"a\\\\b\\\"c\"");

   EXPECT_STREQ(single_line(::payload(::string("x\ny"))).c_str(), "\"x\ny\"");

}


TEST(PayloadText, Writer_KeysAreEscapedSoTheyReadBack)
{

   ::property_set set;

   set.get_or_add_property("say \"hi\" \\ there") = 1;

   set.get_or_add_property("plain") = 2;

   ::string str;

   set.write_json(str, false);

   EXPECT_STREQ(str.c_str(), "{\"say \\\"hi\\\" \\\\ there\": 1, \"plain\": 2}");

   ::property_set setRead;

   setRead.parse_json(str);

   ASSERT_EQ(setRead.get_count(), 2);

   EXPECT_STREQ(setRead.property_at(0).m_atom.as_string().c_str(), "say \"hi\" \\ there");

   EXPECT_EQ(setRead.property_at(0).as_int(), 1);

}


TEST(PayloadText, Writer_ColourAndKindsWithoutTextForm)
{

   ::payload payload;

   payload.assign_hls({0.5, 0.25, 1.0});

   auto strWritten = single_line(payload);

   EXPECT_STREQ(strWritten.c_str(), "\"hls://0.500000:0.250000:1.000000\"");

   EXPECT_EQ(read(strWritten.c_str()).get_type(), e_payload_hls);

   ::payload payloadFloat;

   payloadFloat.assign_float(1.5f);

   EXPECT_THROW(single_line(payloadFloat), ::not_implemented);

   ::payload payloadUnknown;

   payloadUnknown.m_etype = (::enum_payload) (e_payload_hls + 1);

   EXPECT_THROW(single_line(payloadUnknown), ::not_implemented) << "a kind no name stands for";

   payloadUnknown.m_etype = e_payload_new;

   ::payload payloadDouble = 1e-7;

   EXPECT_STREQ(single_line(payloadDouble).c_str(), "0.000000") << "\"%f\" keeps six decimals (file compatibility)";

   ::payload payloadInts;

   payloadInts.int_array_reference().add(1);

   payloadInts.int_array_reference().add(2);

   EXPECT_STREQ(single_line(payloadInts).c_str(), "[1, 2]") << "an integer array writes its items";

   ::payload payloadNullList;

   payloadNullList.set_kind(e_payload_payload_array, false);

   EXPECT_STREQ(single_line(payloadNullList).c_str(), "[]") << "a null list writes as an empty one";

   ::payload payloadTexts;

   payloadTexts.string_array_reference().add("a");

   payloadTexts.string_array_reference().add("b");

   EXPECT_STREQ(single_line(payloadTexts).c_str(), "[\"a\", \"b\"]") << "a text array writes its items";

}


TEST(PayloadText, Writer_NonFiniteDoublesKeepTheTextReadable)
{

   ::property_set set;

   set.get_or_add_property("nan") = std::numeric_limits < double >::quiet_NaN();

   set.get_or_add_property("up") = std::numeric_limits < double >::infinity();

   set.get_or_add_property("down") = -std::numeric_limits < double >::infinity();

   set.get_or_add_property("plain") = 1.5;

   ::payload payload;

   payload.assign_property_set(set);

   auto strWritten = payload.get_network_payload();

   ::payload payloadRead;

   ASSERT_EQ(read_error(strWritten.c_str(), payloadRead), "") << "written: " << strWritten.c_str();

   EXPECT_EQ(payloadRead.property("nan").get_type(), e_payload_null) << "written: " << strWritten.c_str();

   EXPECT_EQ(payloadRead.property("up").as_double(), std::numeric_limits < double >::infinity());

   EXPECT_EQ(payloadRead.property("down").as_double(), -std::numeric_limits < double >::infinity());

   EXPECT_EQ(payloadRead.property("plain").as_double(), 1.5);

}


TEST(PayloadText, Numbers_DotWhateverTheLocale)
{

   comma_locale locale;

   if (*std::localeconv()->decimal_point != ',')
   {

      GTEST_SKIP() << "no decimal-comma locale on this system";

   }

   EXPECT_DOUBLE_EQ(read("2.5").as_double(), 2.5) << "locale " << std::setlocale(LC_NUMERIC, nullptr);

   EXPECT_STREQ(single_line(::payload(2.5)).c_str(), "2.500000") << "locale " << std::setlocale(LC_NUMERIC, nullptr);

}


TEST(PayloadText, Reader_CraftedDepthThrowsInsteadOfOverflowing)
{

   std::string strArrays(100000, '[');

   ::payload payload;

   EXPECT_EQ(read_error(strArrays.c_str(), payload), "nesting too deep");

   std::string strObjects;

   for (int i = 0; i < 100000; i++)
   {

      strObjects += "{\"a\":";

   }

   ::payload payloadObjects;

   EXPECT_EQ(read_error(strObjects.c_str(), payloadObjects), "nesting too deep");

   std::string strModerate = std::string(100, '[') + std::string(100, ']');

   ::payload payloadModerate;

   EXPECT_EQ(read_error(strModerate.c_str(), payloadModerate), "");

   // The deepest text read holds 256 arrays, one inside the other, on any thread.
   for (int iDepth : { 256, 257 })
   {

      std::string strDepth = std::string((size_t) iDepth, '[') + std::string((size_t) iDepth, ']');

      ::payload payloadDepth;

      EXPECT_EQ(read_error(strDepth.c_str(), payloadDepth), iDepth <= 256 ? "" : "nesting too deep") << iDepth;

   }

}


TEST(PayloadText, Writer_SetHoldingItselfThrowsInsteadOfOverflowing)
{

   ::payload payload;

   payload.as_property_set().get_or_add_property("self") = payload;

   ::string str;

   EXPECT_THROW(payload.append_network_payload(str, false), ::parsing_exception);

   payload.held_property_set().clear();

}


TEST(PayloadText, QuietMode_PassesOverQuoteAndLiteralMismatches)
{

   ::quiet_parsing_scope scope;

   // The second text's escaped character is cut short by the end: it meets that end as any
   // other character does.
   struct cut_case { const char * m_pszJson; const char * m_pszOpenKey; };

   for (auto & c : { cut_case{ "{\"a\" 1, \"b\": \"open", "b" }, cut_case{ "{\"a\" 1, \"c\": \"x\\\xC3", "c" } })
   {

      ::property_set set;

      try
      {

         set.parse_json(c.m_pszJson);

         ADD_FAILURE() << "the missing closing brace is not a quote or literal mismatch";

      }
      catch (const ::parsing_exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), "not expected character : ") << c.m_pszJson;

      }

      EXPECT_EQ(set.get_or_add_property("a").as_int(), 1) << "missing ':' passed over";

      EXPECT_STREQ(set.get_string(c.m_pszOpenKey, "dflt").c_str(), "") << "premature end gives an empty string";

   }

   ::payload payload;

   EXPECT_EQ(read_error("\"\\ud83d\"", payload), "");

   EXPECT_EQ(read_error("nul", payload), "not expected identifier") << "other errors still throw";

}


TEST(PayloadText, QuotedString_ConsumeReturnsValueAndMovesCursor)
{

   const char * psz = "'it''s'";

   auto str = ::consume_quoted_string(psz, nullptr);

   EXPECT_STREQ(str.c_str(), "it");

   EXPECT_STREQ(psz, "'s'");

   const char * pszPlain = "plain";

   EXPECT_THROW(::consume_quoted_string(pszPlain, nullptr), ::parsing_exception) << "a text that opens with no quote";

   const char * pszFramed = "xabcx";

   EXPECT_THROW(::consume_quoted_string(pszFramed, nullptr), ::parsing_exception) << "a letter is no quote, even one that comes again";

}


TEST(PayloadText, Reader_FailedReadKeepsWhatWasStored)
{

   ::payload payload;

   EXPECT_EQ(read_error("{\"a\":1,\"b\":x}", payload), "not expected identifier");

   ASSERT_EQ(payload.get_type(), e_payload_property_set);

   EXPECT_EQ(payload.held_property_set().get_or_add_property("a").as_int(), 1);

   ::payload payloadArray;

   EXPECT_EQ(read_error("[1, 2, nul]", payloadArray), "not expected identifier");

   EXPECT_EQ(payloadArray.held_payload_array().get_count(), 3);

}


TEST(PayloadText, Reader_ArrayIntoTrueTextKeepsItFirst)
{

   ::payload payload = ::string("x");

   payload.parse_network_payload("[1, 2]");

   ASSERT_EQ(payload.get_type(), e_payload_payload_array);

   ASSERT_EQ(payload.held_payload_array().get_count(), 3);

   EXPECT_STREQ(payload.held_payload_array()[0].as_string().c_str(), "x");

   EXPECT_EQ(read("[1, 2]").held_payload_array().get_count(), 2);

}
