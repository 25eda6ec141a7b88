#include "veru/http/context.h"
#include "veru/http/redirect.h"
#include "veru/http/request_options.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>


namespace
{


   std::string plain_text_of(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


} // namespace


TEST(HttpRequestOptions, TheTimeOutIsTwoMinutesUnderFiveSeconds)
{

   struct case_t { const char * m_pszWhat; ::payload m_payload; long long m_iSeconds; };

   const case_t casea[] =
   {
      { "absent", ::payload(), 120 },
      { "3 seconds", ::payload(3), 120 },
      { "5 seconds", ::payload(5), 5 },
      { "64-bit 30", ::payload(30LL), 30 },
      { "text 7", ::payload(::string("7")), 7 },
      { "text +9", ::payload(::string("+9")), 9 },
      { "floating 6.5", ::payload(6.5), 6 },
      { "floating 4.9", ::payload(4.9), 120 },
      { "no number", ::payload(::string("soon")), 120 },
      // The longest a 64-bit nanosecond clock can count: the loop adds elapsed times to it.
      { "64-bit end", ::payload(LLONG_MAX), 9'223'372'035 },
      { "past 32 bits", ::payload(3'000'000'000LL), 3'000'000'000 },
      { "text past 64 bits", ::payload(::string("99999999999999999999")), 9'223'372'035 },
      { "floating past 64 bits", ::payload(1e300), 9'223'372'035 },
      { "floating infinity", ::payload(HUGE_VAL), 9'223'372'035 },
      { "not a number", ::payload(NAN), 120 },
      { "floating far below", ::payload(-1e300), 120 },
      { "64-bit start", ::payload(LLONG_MIN), 120 },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszWhat);

      ::property_set set;

      if (!c.m_payload.is_new())
      {

         set.set_property("timeout", c.m_payload);

      }

      EXPECT_EQ(::http::request_timeout(set).m_iSecond, c.m_iSeconds);

   }

   ::property_set setTime;

   setTime.get_or_add_property("timeout").assign_time(::veru::time(8, 0));

   EXPECT_EQ(::http::request_timeout(setTime).m_iSecond, 8);

   setTime.get_or_add_property("timeout").assign_time(::veru::time(LLONG_MAX, 999'999'999));

   EXPECT_EQ(::http::request_timeout(setTime).m_iSecond, 9'223'372'035);

   ::property_set setHalf;

   setHalf.set_property("timeout", ::payload(6.5));

   EXPECT_EQ(::http::request_timeout(setHalf).m_iNanosecond, 500'000'000);

}


TEST(HttpRequestOptions, AttemptsAreAtMostFiveAndTwoWithoutTry)
{

   ::property_set set;

   EXPECT_EQ(::http::request_attempts(set), 2);

   set.set_property("try", ::payload(9));

   EXPECT_EQ(::http::request_attempts(set), 5);

   set.set_property("try", ::payload(3));

   EXPECT_EQ(::http::request_attempts(set), 3);

   // Null is no value: the default holds.
   set.get_or_add_property("try") = ::payload();

   EXPECT_EQ(::http::request_attempts(set), 2);

}


TEST(HttpRequestOptions, AProxyIsExactlyAHostAndAPort)
{

   struct case_t { const char * m_pszProxy; bool m_bSplit; const char * m_pszHost; unsigned short m_uPort; };

   const case_t casea[] =
   {
      { "proxy.example:8080", true, "proxy.example", 8080 },
      { "127.0.0.1:3128", true, "127.0.0.1", 3128 },
      { "hostonly", false, "", 0 },
      { "a:b:c", false, "", 0 },
      { ":8080", false, "", 0 },
      { "h:", false, "", 0 },
      { "h:80x", false, "", 0 },
      { "h:65536", false, "", 0 },
      { "h:0", false, "", 0 },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszProxy);

      ::string strHost;

      unsigned short uPort = 0;

      EXPECT_EQ(::http::split_proxy(c.m_pszProxy, strHost, uPort), c.m_bSplit);

      EXPECT_EQ(plain_text_of(strHost), c.m_pszHost);

      EXPECT_EQ(uPort, c.m_uPort);

   }

}


TEST(HttpRedirect, ALocationResolvesAgainstTheAnsweringUrlKeepingItsPort)
{

   struct case_t { const char * m_pszBase; const char * m_pszLocation; const char * m_pszTarget; };

   const case_t casea[] =
   {
      { "http://h/a/b", "/x", "http://h/x" },
      { "http://h:8080/a", "/x", "http://h:8080/x" },
      { "http://h:8080/a/b", "c", "http://h:8080/a/c" },
      { "http://h/a/b/c", "../d?e=1", "http://h/a/d?e=1" },
      { "http://h/a/b", "./c/./d", "http://h/a/c/d" },
      { "http://h/a/b", "../../../x", "http://h/x" },
      { "http://h/a?q=1", "?r=2", "http://h/a?r=2" },
      { "http://h/a?q=1", "", "http://h/a?q=1" },
      { "https://h/a", "//other:9/p", "https://other:9/p" },
      { "http://h/a", "HTTPS://other/x", "HTTPS://other/x" },
      { "http://h/a", "/login?next=http://x", "http://h/login?next=http://x" },
      { "http://h", "x", "http://h/x" },
      { "http://h:8/a", "/x", "http://h:8/x" },
      { "http://h/a/b", "c/.", "http://h/a/c/" },
      { "http://h/a", "/x//../y", "http://h/x/y" },
      { "http://h/a?q=1", "#f", "http://h/a?q=1#f" },
      { "http://h/a", "xttp://y", "http://h/xttp://y" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(std::string(c.m_pszBase) + " + " + c.m_pszLocation);

      EXPECT_EQ(plain_text_of(::http::redirect_target(::url::parsed_url(c.m_pszBase), c.m_pszLocation)), c.m_pszTarget);

   }

}


TEST(HttpRedirect, TheOriginIsSchemeHostAndPort)
{

   struct case_t { const char * m_pszA; const char * m_pszB; bool m_bSame; };

   const case_t casea[] =
   {
      { "http://h/a", "http://H/b?c", true },
      { "http://h/a", "http://h:80/b", true },
      { "http://h/a", "http://h:81/a", false },
      { "http://h/a", "https://h/a", false },
      { "http://h/a", "http://other/a", false },
      { "http://a/x", "http://A/y", true },
      { "http://z/x", "http://Z/y", true },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(std::string(c.m_pszA) + " / " + c.m_pszB);

      EXPECT_EQ(::http::same_origin(::url::parsed_url(c.m_pszA), ::url::parsed_url(c.m_pszB)), c.m_bSame);

   }

}


TEST(HttpRedirect, ALoggedUrlHasNoCredentialsNorQuery)
{

   EXPECT_EQ(plain_text_of(::http::loggable_url(::url::parsed_url("https://user:secret@h:8443/a/b?token=abc#f"))), "https://h:8443/a/b");
   EXPECT_EQ(plain_text_of(::http::loggable_url(::url::parsed_url("http://h/p"))), "http://h/p");

}


TEST(HttpRedirect, TheFrameworkHostIsThatNameOrOneBelowItOverHttps)
{

   struct case_t { const char * m_pszUrl; const char * m_pszHost; bool m_bOn; };

   const case_t casea[] =
   {
      { "https://example.com/a", "example.com", true },
      { "https://API.Example.com/a", "example.com", true },
      { "https://evilexample.com/a", "example.com", false },
      { "https://example.com.evil.net/a", "example.com", false },
      { "http://example.com/a", "example.com", false },
      { "https://example.com/a", "", false },
      { "https://com/a", "example.com", false },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(std::string(c.m_pszUrl) + " on " + c.m_pszHost);

      EXPECT_EQ(::http::is_https_on_host(::url::parsed_url(c.m_pszUrl), c.m_pszHost), c.m_bOn);

   }

}


TEST(HttpRedirect, OnlyTheFrameworkHostOverHttpsIsNoRawRequest)
{

   auto pcontext = ::pointer < ::http::context >::adopt(new ::http::context());

   struct case_t { const char * m_pszUrl; bool m_bRaw; };

   const case_t casea[] = { { "https://api.example.com/x", false }, { "https://evilexample.com/x", true }, { "http://api.example.com/x", true } };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszUrl);

      ::property_set set;

      pcontext->prepare_options(::url::parsed_url(c.m_pszUrl), set);

      EXPECT_TRUE(set.find_property("raw_http")->is_true()) << "no framework host set";

      pcontext->properties().set_property("framework_web_host", ::payload(::string("example.com")));

      pcontext->prepare_options(::url::parsed_url(c.m_pszUrl), set);

      EXPECT_EQ(set.find_property("raw_http")->is_true(), c.m_bRaw);

      pcontext->properties().erase("framework_web_host");

   }

}
