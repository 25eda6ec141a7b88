#include "veru/exception/parsing_exception.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/payload_text/url_coding.h"
#include "veru/payload_text/url_context.h"
#include "veru/payload_text/url_query.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   std::string url_range_text(const ::url::text_range & range)
   {

      return std::string(range.m_begin ? range.m_begin : "", (size_t) range.length());

   }


   std::string decode_message(const char * psz)
   {

      try
      {

         ::url::decode(psz);

      }
      catch (const parsing_exception & exception)
      {

         return exception.m_strMessage.c_str();

      }

      return {};

   }


} // namespace


TEST(Url, PortAndSecureComeFromTheSchemeWithoutCase)
{

   struct case_t { const char * pszUrl; bool bSecure; int iPort; };

   const case_t cases[] =
   {
      { "https://h", true, 443 },
      { "HTTPS://h", true, 443 },
      { "wss://h/x", true, 443 },
      { "http://h", false, 80 },
      { "http://h:", false, 80 },
      { "http://h:81", false, 81 },
      { "http://host:8080/a", false, 8080 },
      { "ftp://h", false, -1 },
   };

   for (const auto & c : cases)
   {

      ::url::parsed_url parsedurl(c.pszUrl);

      EXPECT_EQ(parsedurl.m_urlparts.is_secure(), c.bSecure) << c.pszUrl;

      EXPECT_EQ(parsedurl.m_urlparts.port(), c.iPort) << c.pszUrl;

   }

   ::url::parsed_url parsedurl("ftp://h");

   parsedurl.m_urlparts.m_bHasSecureOption = true;

   parsedurl.m_urlparts.m_bSecureOption = true;

   EXPECT_TRUE(parsedurl.m_urlparts.is_secure()) << "an unknown scheme answers the caller's option";

   ::url::parsed_url parsedurlCopy(parsedurl);

   EXPECT_TRUE(parsedurlCopy.m_urlparts.is_secure()) << "a copy keeps an option that has a value";

   parsedurl.m_urlparts.m_bSecureOption = false;

   EXPECT_FALSE(::url::parsed_url(parsedurl).m_urlparts.is_secure()) << "a copy keeps an option set to false";

   ::url::parsed_url parsedurlPlain("http://h");

   parsedurlPlain.m_urlparts.m_bHasSecureOption = true;

   parsedurlPlain.m_urlparts.m_bSecureOption = true;

   EXPECT_FALSE(parsedurlPlain.m_urlparts.is_secure()) << "http is plain whatever the caller's option";

}


TEST(Url, DecodeTurnsPlusAndEscapesIntoBytes)
{

   struct case_t { const char * psz; const char * pszExpected; };

   const case_t cases[] = { { "a%2Bb+c", "a+b c" }, { "100%%", "100%" }, { "%e2%82%AC", "\xE2\x82\xAC" }, { "", "" } };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::url::decode(c.psz).c_str(), c.pszExpected) << c.psz;

   }

   EXPECT_EQ(decode_message("%G1"), "url decode: % first nibble non hex");

   EXPECT_EQ(decode_message("%4"), "url decode: % second nibble non hex") << "the end counts as a bad digit";

   quiet_parsing_scope quiet;

   EXPECT_STREQ(::url::decode("%G1").c_str(), "\xF1") << "quietly, the bad digit counts as 15";

   EXPECT_EQ(::url::decode("a%").length(), 2) << "quietly, nothing past the end is read";

}


TEST(Url, DecodingOneMebibyteGivesEveryCharacter)
{

   std::string strEncoded;

   for (int i = 0; i < 1024 * 1024 / 4; i++)
   {
      strEncoded += "a+%41";
   }

   auto str = ::url::decode(::scoped_string(strEncoded.data(), (long long) strEncoded.size()));

   EXPECT_EQ(str.length(), 3 * 1024 * 1024 / 4);

   EXPECT_STREQ(::string(str.c_str(), 3).c_str(), "a A");

}


TEST(Url, EncodeKeepsOnlyLettersDigitsAndThreeMarks)
{

   struct case_t { const char * psz; const char * pszExpected; };

   const case_t cases[] = { { "a b/\xC3\xA9", "a+b%2F%C3%A9" }, { "~", "%7E" }, { "", "" }, { "A-z._9", "A-z._9" } };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::url::encode(c.psz).c_str(), c.pszExpected) << c.psz;

   }

}


TEST(Url, GetParamFindsArgumentsAtTheirStartOnly)
{

   struct case_t { const char * pszUrl; const char * pszName; const char * pszExpected; };

   const case_t cases[] =
   {
      { "x?ab=1&b=2", "b", "2" },
      { "x?ab=1&b=2", "ab", "1" },
      { "x?ab=1&b=2", "a", "" },
      { "x?flag&b=2", "flag", "" },
      { "a=3&c=4", "c", "4" },
      { "a=3&c=4", "a", "3" },
      { "x?a=3", "", "" },
   };

   ::url::url_context urlcontext;

   for (const auto & c : cases)
   {

      EXPECT_STREQ(urlcontext.get_param(c.pszUrl, c.pszName).c_str(), c.pszExpected) << c.pszUrl << " " << c.pszName;

   }

   ::string strValue;

   EXPECT_TRUE(::url::query_argument("flag&b=2", 0, "flag", strValue)) << "a bare argument is found";

   EXPECT_FALSE(::url::query_argument("ab=1", 0, "b", strValue));

   EXPECT_FALSE(::url::query_argument("a", 0, "ab", strValue)) << "a text shorter than the name";

   EXPECT_FALSE(::url::query_argument("=1", 0, "", strValue)) << "no name, no argument";

}


TEST(Url, BuildQueryEncodesNamesAndValuesInOrder)
{

   ::property_set set;

   set.set_property("a b", "x/y");

   set.set_property("n", 5);

   EXPECT_STREQ(::url::build_query(set).c_str(), "a+b=x%2Fy&n=5");

   EXPECT_STREQ(::url::build_query(::property_set()).c_str(), "");

   EXPECT_STREQ(::url::appmatter_url("main/a.png").c_str(), "appmatter://main/a.png");

   EXPECT_STREQ(::url::with_scheme_separator("https").c_str(), "https://");

}


TEST(Url, OwnedUrlHoldsRootAndRequestInTextsOfItsOwn)
{

   ::url::owned_url ownedurl;

   {

      ::url::parsed_url parsedurl(::string("https://host:8443/a/b.txt?q=1"));

      ownedurl.assign(parsedurl);

   }

   EXPECT_EQ(url_range_text(ownedurl.m_urlparts.m_rangeHost), "host");

   EXPECT_EQ(ownedurl.m_urlparts.port(), 8443);

   EXPECT_TRUE(ownedurl.m_urlparts.m_rangeRequest.is_empty()) << "the root is scanned alone";

   EXPECT_EQ(url_range_text(ownedurl.m_requestparts.m_rangeName), "b.txt");

   ::url::parsed_url parsedurlOther("http://other/x");

   ownedurl.set_root(parsedurlOther.m_urlparts);

   auto parsedurlBack = ownedurl.as_parsed_url();

   EXPECT_STREQ(parsedurlBack.m_str.c_str(), "http://other/a/b.txt?q=1");

   EXPECT_EQ(url_range_text(parsedurlBack.m_requestparts.m_rangeQuery), "q=1");

}
