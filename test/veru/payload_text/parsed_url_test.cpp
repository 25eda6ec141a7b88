#include "veru/payload_text/parsed_url.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   std::string url_text_of(const ::url::text_range & range)
   {

      return std::string(range.m_begin ? range.m_begin : "", (size_t) range.length());

   }


} // namespace


TEST(ParsedUrl, UrlPartsOfSchemeHostPortAndRequest)
{

   struct case_t { const char * pszUrl; bool bUrl; const char * pszScheme; const char * pszHost; const char * pszPortText; const char * pszRoot; const char * pszRequest; int iPort; };

   const case_t cases[] =
   {
      { "http://host:8080/a?b", true, "http", "host", "8080", "http://host:8080", "/a?b", 8080 },
      { "http://h:81", true, "http", "h", "81", "http://h:81", "", 81 },
      { "http://h:65535/x", true, "http", "h", "65535", "http://h:65535", "/x", 65535 },
      { "http://h:0", true, "http", "h", "0", "http://h:0", "", 0 },
      { "http://h", true, "http", "h", "", "http://h", "", -1 },
      { "http://h:", true, "http", "h", "", "http://h:", "", 0 },
      { "http://h:-", true, "http", "h", "-", "http://h:-", "", 0 },
      { "file:/x", true, "file", "x", "", "file:/x", "", -1 },
      { "D://x", true, "D", "x", "", "D://x", "", -1 },
      { "D:/x", false, "", "", "", "", "D:/x", -1 },
      { "ab:/x", false, "", "", "", "", "ab:/x", -1 },
      { "name", false, "", "", "", "", "name", -1 },
   };

   for (const auto & c : cases)
   {
      ::url::parsed_url parsedurl(c.pszUrl);
      const auto & parts = parsedurl.m_urlparts;
      EXPECT_EQ(parts.m_bUrl, c.bUrl) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeScheme), c.pszScheme) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeHost), c.pszHost) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangePortText), c.pszPortText) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeRoot), c.pszRoot) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeRequest), c.pszRequest) << c.pszUrl;
      EXPECT_EQ(parts.m_iPort, c.iPort) << c.pszUrl;
   }

}


TEST(ParsedUrl, AUserPartBeforeTheHostIsNoPort)
{

   struct case_t { const char * pszUrl; const char * pszUser; const char * pszPassword; const char * pszHost; const char * pszRoot; const char * pszRequest; int iPort; };

   const case_t cases[] =
   {
      { "http://u:p@h/x", "u", "p", "h", "http://u:p@h", "/x", -1 },
      { "http://u:p@h:81/x", "u", "p", "h", "http://u:p@h:81", "/x", 81 },
      { "http://u@h", "u", "", "h", "http://u@h", "", -1 },
      { "http://u:p:q@h", "u", "p:q", "h", "http://u:p:q@h", "", -1 },
      { "http://a@b@h:82", "a@b", "", "h", "http://a@b@h:82", "", 82 },
      { "http://h/x@y:9", "", "", "h", "http://h", "/x@y:9", -1 },
      { "http://[::1]:8080/m", "", "", "[::1]", "http://[::1]:8080", "/m", 8080 },
      { "http://[::1]/m", "", "", "[::1]", "http://[::1]", "/m", -1 },
   };

   for (const auto & c : cases)
   {
      ::url::parsed_url parsedurl(c.pszUrl);
      const auto & parts = parsedurl.m_urlparts;
      EXPECT_EQ(url_text_of(parts.m_rangeUser), c.pszUser) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangePassword), c.pszPassword) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeHost), c.pszHost) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeRoot), c.pszRoot) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeRequest), c.pszRequest) << c.pszUrl;
      EXPECT_EQ(parts.m_iPort, c.iPort) << c.pszUrl;
   }

}


TEST(ParsedUrl, BadPortTextThrowsTheNumberParsersText)
{

   try
   {
      ::url::parsed_url parsedurl("http://h:8x");
      FAIL() << "no throw";
   }
   catch (const char * psz)
   {
      EXPECT_STREQ(psz, "_string parsing error _consume");
   }

}


TEST(ParsedUrl, PortPastSixteenBitsIsRefused)
{

   // A cast to the socket's 16-bit port would connect elsewhere: 65536 to 0, 65617 to 81.
   for (auto pszUrl : { "http://h:65536", "http://h:65617/a", "https://u:p@h:99999", "http://[::1]:70000/m", "http://h:2147483647", "http://h:-1", "http://h:-2147483648" })
   {
      try
      {
         ::url::parsed_url parsedurl(pszUrl);
         ADD_FAILURE() << pszUrl << ": taken with port " << parsedurl.m_urlparts.m_iPort;
      }
      catch (const char * psz)
      {
         EXPECT_STREQ(psz, "url port out of range 0 to 65535") << pszUrl;
      }
   }

}


TEST(ParsedUrl, RequestPartsOfPathNameQueryAndFragment)
{

   struct case_t { const char * pszUrl; const char * pszPath; const char * pszName; const char * pszQuery; const char * pszFragment; };

   const case_t cases[] =
   {
      { "/a/b.txt?x=1#top", "/a/b.txt", "b.txt", "x=1", "top" },
      { "/a#top", "/a", "a", "", "top" },
      { "readme.txt", "readme.txt", "readme.txt", "", "" },
      { "http://h/a/b?q", "/a/b", "b", "q", "" },
      { "x?a/b", "x", "", "a/b", "" },
      { "/a/b?c/d", "/a/b", "a/b", "c/d", "" },
   };

   for (const auto & c : cases)
   {
      ::url::parsed_url parsedurl(c.pszUrl);
      const auto & parts = parsedurl.m_requestparts;
      EXPECT_EQ(url_text_of(parts.m_rangePath), c.pszPath) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeName), c.pszName) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeQuery), c.pszQuery) << c.pszUrl;
      EXPECT_EQ(url_text_of(parts.m_rangeFragment), c.pszFragment) << c.pszUrl;
   }

   EXPECT_TRUE(::url::parsed_url("http://h").m_requestparts.m_rangeWhole.is_empty()) << "no request, no parts";

}


TEST(ParsedUrl, CopyKeepsItsRangesInItsOwnText)
{

   ::string str("http://host/a?b");

   ::url::parsed_url parsedurlCopy(::url::parsed_url{ str });

   str = "changed";

   EXPECT_EQ(url_text_of(parsedurlCopy.m_urlparts.m_rangeHost), "host");
   EXPECT_EQ(url_text_of(parsedurlCopy.m_requestparts.m_rangeQuery), "b");

}
