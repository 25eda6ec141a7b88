#include "veru/exception/parsing_exception.h"
#include "veru/payload/payload_array.h"
#include "veru/payload_text/url_coding.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   std::string property_text_of(const ::property_set & set, const char * pszKey)
   {

      auto pproperty = set.find_property(pszKey);

      return pproperty ? pproperty->as_string().c_str() : "(missing)";

   }


   int kind_of(const ::property_set & set, const char * pszKey)
   {

      auto pproperty = set.find_property(pszKey);

      return pproperty ? (int) pproperty->get_type() : -1;

   }


   const ::property_set & nested(const ::property_set & set, const char * pszKey)
   {

      return set.find_property(pszKey)->held_property_set();

   }


   std::string joined_strings(const ::property_set & set, const char * pszKey)
   {

      auto pproperty = set.find_property(pszKey);

      if (!pproperty || pproperty->get_type() != e_payload_string_array)
      {

         return "(not a string array)";

      }

      return pproperty->held_string_array().join("|").c_str();

   }


} // namespace


TEST(PropertySetText, NetworkArguments_PairsNamesAndDecoding)
{

   ::property_set set;

   set.parse_network_arguments("a=1&b&c=x%20y+z");

   EXPECT_EQ(property_text_of(set, "a"), "1");
   EXPECT_EQ(kind_of(set, "b"), e_payload_present);
   EXPECT_EQ(property_text_of(set, "c"), "x y z");

   struct arguments_case { const char * m_pszText; const char * m_pszKey; const char * m_pszValue; long long m_iCount; };

   const arguments_case casea[] =
   {
      {"?a=1", "a", "1", 1}, {"a=1&&=2", "a", "1", 1}, {"a=1?b=2", "b", "2", 2}, {"a=b=c", "a", "b=c", 1},
      {"a=%41%%", "a", "A%", 1},
   };

   for (auto & c : casea)
   {

      ::property_set setCase;

      setCase.parse_network_arguments(c.m_pszText);

      EXPECT_EQ(property_text_of(setCase, c.m_pszKey), c.m_pszValue) << "text: " << c.m_pszText;

      EXPECT_EQ(setCase.get_count(), c.m_iCount) << "text: " << c.m_pszText;

   }

   ::property_set setEmptyValue;

   setEmptyValue.parse_network_arguments("a=&b=1");

   EXPECT_EQ(kind_of(setEmptyValue, "a"), e_payload_present);

   ::property_set setBrackets;

   setBrackets.parse_network_arguments("a[]=1&a[]=2");

   EXPECT_EQ(joined_strings(setBrackets, "a[]"), "1|2");

}


TEST(PropertySetText, NetworkArguments_DottedNamesNestAndRepeatsCollect)
{

   ::property_set set;

   set.parse_network_arguments("a=1&a.b=2&x=1&x=2&y=1&y=1");

   ASSERT_EQ(kind_of(set, "a"), e_payload_property_set);

   EXPECT_EQ(nested(set, "a").get_string(::atom(0, 0)), ::string("1"));

   EXPECT_EQ(property_text_of(nested(set, "a"), "b"), "2");

   EXPECT_EQ(joined_strings(set, "x"), "1|2");

   EXPECT_EQ(property_text_of(set, "y"), "1");

}


// A call can repeat one name thousands of times inside its size limit: every value is kept, in
// order, repeated values too, once the name holds a list.
TEST(PropertySetText, NetworkArguments_ALongRunOfOneNameKeepsEveryValueInOrder)
{

   const int iCount = 10900;

   std::string strText;

   std::string strExpected;

   for (int i = 0; i < iCount; i++)
   {

      auto strValue = std::to_string(i % 3);

      strText += (i ? "&a=" : "a=") + strValue;

      strExpected += (i ? "|" : "") + strValue;

   }

   ::property_set set;

   set.parse_network_arguments(strText.c_str());

   EXPECT_EQ(joined_strings(set, "a"), strExpected);

}


TEST(PropertySetText, NetworkArguments_BadEscapeThrowsAndKeepsEarlierPairs)
{

   struct escape_case { const char * m_pszText; const char * m_pszError; };

   const escape_case casea[] = { {"a=1&b=%G1", "url decode: % first nibble non hex"}, {"a=1&b=%1G", "url decode: % second nibble non hex"} };

   for (auto & c : casea)
   {

      ::property_set set;

      try
      {

         set.parse_network_arguments(c.m_pszText);

         ADD_FAILURE() << "no exception for " << c.m_pszText;

      }
      catch (const ::parsing_exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), c.m_pszError) << "text: " << c.m_pszText;

      }

      EXPECT_EQ(property_text_of(set, "a"), "1") << "text: " << c.m_pszText;

   }

}


TEST(PropertySetText, NetworkArguments_CraftedDottedNameIsBounded)
{

   std::string strName;

   for (int i = 0; i < 100000; i++)
   {

      strName += "a.";

   }

   strName += "b=1";

   ::property_set set;

   set.parse_network_arguments(strName.c_str());

   EXPECT_EQ(set.get_count(), 0) << "a name nesting 100000 sets is ignored";

   ::property_set setDeep;

   std::string strDeep;

   for (int i = 0; i < 63; i++)
   {

      strDeep += "a.";

   }

   strDeep += "b=1";

   setDeep.parse_network_arguments(strDeep.c_str());

   EXPECT_EQ(setDeep.get_count(), 1) << "64 pieces are read";

   EXPECT_FALSE(setDeep.to_text().is_empty());

}


TEST(PropertySetText, GetNetworkArguments_EncodesAndAppends)
{

   ::property_set set;

   set.get_or_add_property("a") = ::string("x y");

   set.get_or_add_property("b") = ::string("&");

   ::string str;

   set.get_network_arguments(str);

   EXPECT_STREQ(str.c_str(), "a=x+y&b=%26");

   ::string strAppended("k=v");

   set.get_network_arguments(strAppended);

   EXPECT_STREQ(strAppended.c_str(), "k=v&a=x+y&b=%26");

   EXPECT_STREQ(::url::encode("a-b._c~").c_str(), "a-b._c%7E");

}


TEST(PropertySetText, UrlArguments_OnlyAfterTheQuestionMark)
{

   ::property_set set;

   set.parse_url_arguments("http://host/p?a=1&b=2");

   EXPECT_EQ(set.get_count(), 2);

   EXPECT_EQ(property_text_of(set, "a"), "1");

}


TEST(PropertySetText, CommandLine_OptionsSwitchesAndExtras)
{

   ::property_set set;

   ::payload payloadExtra;

   ::string strFirst;

   set.parse_command_line("app.exe -v --mode=fast file1 file2 -debug yes", payloadExtra, strFirst);

   EXPECT_STREQ(strFirst.c_str(), "app.exe");
   EXPECT_EQ(kind_of(set, "v"), e_payload_present);
   EXPECT_EQ(property_text_of(set, "mode"), "fast");
   EXPECT_EQ(property_text_of(set, "debug"), "true");
   ASSERT_EQ(payloadExtra.get_type(), e_payload_string_array);
   EXPECT_STREQ(payloadExtra.held_string_array().join("|").c_str(), "file1|file2");

   struct command_case { const char * m_pszText; const char * m_pszKey; int m_iKind; const char * m_pszValue; };

   const command_case casea[] =
   {
      {"prog -flag", "flag", e_payload_present, ""},
      {"prog -x yes", "x", e_payload_string, "true"},
      {"prog -x NO", "x", e_payload_string, "false"},
      {"prog -x maybe", "x", e_payload_present, ""},
      {"prog \"-q=\\\"a b\\\"\"", "q", e_payload_string, "a b"},
      {"prog k=v", "k", e_payload_string, "v"},
   };

   for (auto & c : casea)
   {

      ::property_set setCase;

      ::payload payloadCaseExtra;

      ::string strCaseFirst;

      setCase.parse_command_line(c.m_pszText, payloadCaseExtra, strCaseFirst);

      EXPECT_EQ(kind_of(setCase, c.m_pszKey), c.m_iKind) << "command line: " << c.m_pszText;

      if (c.m_iKind == e_payload_string)
      {

         EXPECT_EQ(property_text_of(setCase, c.m_pszKey), c.m_pszValue) << "command line: " << c.m_pszText;

      }

   }

   ::property_set setMaybe;

   ::payload payloadMaybe;

   setMaybe.parse_command_line("prog -x maybe", payloadMaybe, strFirst);

   EXPECT_STREQ(payloadMaybe.as_string().c_str(), "maybe");

}


TEST(PropertySetText, CommandLine_RepeatsAndDottedNames)
{

   ::property_set set;

   ::payload payloadExtra;

   ::string strFirst;

   set.parse_command_line("prog -a=1 -a=2", payloadExtra, strFirst);

   EXPECT_EQ(joined_strings(set, "a"), "1|2");

   ::property_set setDotted;

   setDotted.parse_command_line("prog a.b=1 a.c=2", payloadExtra, strFirst);

   EXPECT_EQ(property_text_of(nested(setDotted, "a"), "b"), "1");

   EXPECT_EQ(property_text_of(nested(setDotted, "a"), "c"), "2");

}


TEST(PropertySetText, CommandLine_OpenQuotedValueThrows)
{

   ::property_set set;

   ::payload payloadExtra;

   ::string strFirst;

   EXPECT_THROW(set.parse_command_line("prog -z=1 -q=\"open", payloadExtra, strFirst), ::parsing_exception);


}


// "--" alone is an option with an empty name: its empty text has no address to search.
TEST(PropertySetText, CommandLine_BareDashesAreAnOptionWithoutName)
{

   ::property_set set;

   ::payload payloadExtra;

   ::string strFirst;

   set.parse_command_line("prog -- x", payloadExtra, strFirst);

   EXPECT_STREQ(payloadExtra.as_string().c_str(), "x");

   EXPECT_EQ(set.get_count(), 0);

}


TEST(PropertySetText, Ini_SectionsAndKeys)
{

   ::property_set set;

   set.parse_ini("[s]\nk = v\n \t[t] \nk=w");

   EXPECT_EQ(property_text_of(nested(set, "s"), "k"), "v");

   EXPECT_EQ(property_text_of(nested(set, "t"), "k"), "w");

   ::property_set setTop;

   setTop.parse_ini("k = v\r\n; note\r\n=x\r\n[ s ]]\r\na = 1 = 2\r\na = 3");

   EXPECT_EQ(property_text_of(setTop, "k"), "v");

   ASSERT_NE(setTop.find_property(" s "), nullptr) << "inner blanks of a section name are kept";

   EXPECT_EQ(property_text_of(nested(setTop, " s "), "a"), "3");

   EXPECT_EQ(setTop.get_count(), 2) << "no comment key, no empty key";

}


TEST(PropertySetText, KeyValueLines_QuotesAndEmptyKeys)
{

   struct line_case { const char * m_pszText; const char * m_pszKey; const char * m_pszValue; };

   const line_case casea[] =
   {
      {"a = 'x'", "a", "x"}, {"a=", "a", ""}, {"=b", "", "b"}, {"a==b", "a", "b"}, {"a = '\"x\"'", "a", "x"},
      {"a = \"x'", "a", "\"x'"},
   };

   for (auto & c : casea)
   {

      ::property_set set;

      set.parse_key_value_lines(c.m_pszText);

      EXPECT_EQ(property_text_of(set, c.m_pszKey), c.m_pszValue) << "text: " << c.m_pszText;

   }

   ::property_set set;

   set.parse_key_value_lines("a=1\n");

   EXPECT_EQ(set.get_count(), 2) << "the empty line after the break stores the empty key";

}


TEST(PropertySetText, ToText_DottedLinesAndEmptySet)
{

   ::property_set set;

   set.get_or_add_property("a") = 1;

   set.get_or_add_property("n").as_property_set().get_or_add_property("b") = ::string("x");

   EXPECT_STREQ(set.to_text().c_str(), "a = 1\nn.b = x");

   EXPECT_STREQ(::property_set().to_text().c_str(), "");

}


TEST(PropertySetText, ParseJson_EmptyTextAndReadingIntoNonEmptySet)
{

   ::property_set set;

   set.get_or_add_property("keep") = 1;

   set.parse_json("");

   set.parse_json("   ");

   set.parse_json(::scoped_string());

   EXPECT_EQ(set.get_count(), 1);

   set.parse_json("{\"a\": 2}");

   EXPECT_EQ(set.get_count(), 2);

   ::string str;

   ::property_set setOne;

   setOne.get_or_add_property("a") = 1;

   setOne.write_json(str, true);

   EXPECT_STREQ(str.c_str(), "{\"a\": 1\r\n}");

}


TEST(PropertySetText, Implode_ValuesAndPairs)
{

   ::property_set set;

   set.get_or_add_property("a") = 1;

   set.get_or_add_property("b") = ::string("x");

   EXPECT_STREQ(set.implode_values(", ").c_str(), "1, x");

   EXPECT_STREQ(set.implode("=", ";").c_str(), "a=1;b=x;");

   EXPECT_STREQ(::property_set().implode_values(",").c_str(), "");

   EXPECT_STREQ(::property_set().implode("=", ";").c_str(), "");

}


TEST(PropertySetText, ParseAssignments_SplitAtFirstEqualsUntrimmed)
{

   ::string_array stra;

   stra.add(::string("a=1"));
   stra.add(::string("=skip"));
   stra.add(::string("none"));
   stra.add(::string(" k = v=w"));
   stra.add(::string("e="));

   ::property_set set;

   set.parse_assignments(stra);

   EXPECT_EQ(set.get_count(), 3);

   EXPECT_EQ(property_text_of(set, " k "), " v=w");

   EXPECT_EQ(kind_of(set, "e"), e_payload_string);

}


TEST(PropertySetText, ExpandVariables_References)
{

   ::property_set set;

   set.get_or_add_property("name") = ::string("ada");

   struct expand_case { const char * m_pszText; const char * m_pszExpected; };

   const expand_case casea[] =
   {
      {"Hello $name, {$name}!", "Hello ada, ada!"}, {"\\$name", "\\$name"}, {"$9", "$9"}, {"$other.", "$other."},
      {"{$other}", "{$other}"}, {"{$name", "{$name"}, {"a{$name}b$name", "aadabada"}, {"$", "$"},
   };

   for (auto & c : casea)
   {

      EXPECT_STREQ(set.expand_variables(c.m_pszText).c_str(), c.m_pszExpected) << "text: " << c.m_pszText;

   }

}
