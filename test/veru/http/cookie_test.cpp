#include "veru/http/cookie.h"
#include "veru/string/string.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>


namespace
{


   std::string cookie_test_text(const ::string & str)
   {

      return std::string(str.c_str(), (std::size_t) str.length());

   }


   struct set_cookie_case
   {

      const char * pszSetCookie;
      const char * pszPath;
      bool bSecure;

   };


} // namespace


TEST(http_cookies, set_cookie_attributes_are_compared_with_case)
{

   const set_cookie_case casea[] =
   {
      { "a=1", "", false },
      { "a=1;path=/;secure", "/", true },
      { "a=1; path=/; secure", "/", true },
      { "a=1; Path=/; Secure; SameSite=Lax", "", false },
   };

   for (auto & c : casea)
   {

      ::http::cookies cookies;

      cookies.add_set_cookie(c.pszSetCookie);

      ASSERT_EQ(cookies.size(), 1) << c.pszSetCookie;

      auto & cookie = *cookies.element_at(0);

      EXPECT_EQ(cookie_test_text(cookie.m_strName), "a") << c.pszSetCookie;
      EXPECT_EQ(cookie_test_text(cookie.m_payloadValue.as_string()), "1") << c.pszSetCookie;
      EXPECT_EQ(cookie_test_text(cookie.m_strPath), c.pszPath) << c.pszSetCookie;
      EXPECT_EQ(cookie.m_bSecure, c.bSecure) << c.pszSetCookie;
      EXPECT_TRUE(cookie.m_strSameSite.length() == 0) << c.pszSetCookie;
      EXPECT_TRUE(cookie.m_strDomain.length() == 0) << c.pszSetCookie;

   }

}


TEST(http_cookies, set_cookie_without_equal_sign_in_first_part_adds_nothing)
{

   ::http::cookies cookies;

   cookies.add_set_cookie("a;b=1");

   cookies.add_set_cookie("");

   EXPECT_EQ(cookies.size(), 0);

}


TEST(http_cookies, same_key_replaces_cookie_in_its_place)
{

   ::http::cookies cookies;

   cookies.add_set_cookie("A=1; path=/x");

   cookies.add_set_cookie("b=5");

   cookies.add_set_cookie("a=2");

   ASSERT_EQ(cookies.size(), 2);

   EXPECT_EQ(cookies.find_cookie("a"), 0);
   EXPECT_EQ(cookie_test_text(cookies.element_at(0)->m_strName), "a");
   EXPECT_EQ(cookie_test_text(cookies.element_at(0)->m_payloadValue.as_string()), "2");
   // The old cookie's attributes go with it.
   EXPECT_TRUE(cookies.element_at(0)->m_strPath.length() == 0);
   EXPECT_EQ(cookies.find_cookie("B"), 1);
   EXPECT_EQ(cookies.find_cookie("c"), -1);

}


TEST(http_cookies, cookie_header_sets_every_pair)
{

   ::http::cookies cookies;

   cookies.parse_cookie_header("a=1; b=2");

   cookies.parse_cookie_header(" x");

   ASSERT_EQ(cookies.size(), 3);

   EXPECT_EQ(cookie_test_text(cookies.get_cookie("a").m_payloadValue.as_string()), "1");
   EXPECT_EQ(cookie_test_text(cookies.get_cookie("b").m_payloadValue.as_string()), "2");
   EXPECT_TRUE(cookies.get_cookie("x").m_payloadValue.is_new());
   EXPECT_EQ(cookie_test_text(cookies.cookie_header_text()), "a=1;b=2;x=;");

}


TEST(http_cookies, cookie_header_text_of_list_and_of_empty_list)
{

   ::http::cookies cookies;

   EXPECT_EQ(cookie_test_text(cookies.cookie_header_text()), "");

   cookies.add_set_cookie("a=1");

   cookies.add_set_cookie("b=2");

   EXPECT_EQ(cookie_test_text(cookies.cookie_header_text()), "a=1;b=2;");

}


TEST(http_cookies, set_cookie_text_writes_attributes_in_order)
{

   ::http::cookie cookie;

   cookie.m_strName = "n";
   cookie.m_payloadValue = "v";

   EXPECT_EQ(cookie_test_text(cookie.set_cookie_text()), "n=v");

   cookie.m_strExpires = "E";
   cookie.m_strPath = "P";
   cookie.m_strDomain = "D";
   cookie.m_strSameSite = "S";
   cookie.m_bSecure = true;

   EXPECT_EQ(cookie_test_text(cookie.set_cookie_text()), "n=v; expires=E; path=P; domain=D; SameSite=S; secure");

}


TEST(http_cookies, expiry_text_and_set_cookie)
{

   // Every date has its day, however far from 1970.
   struct case_t { long long m_iSecond; const char * m_pszText; };

   const case_t casea[] =
   {
      { 86400, "Friday, 02-Jan-1970 00:00:00 GMT" },
      { -86401, "Tuesday, 30-Dec-1969 23:59:59 GMT" },
      { 253402300800LL, "Saturday, 01-Jan-10000 00:00:00 GMT" },
      { LLONG_MIN, "Sunday, 27-Jan--292277022657 08:29:52 GMT" },
      { LLONG_MAX, "Sunday, 04-Dec-292277026596 15:30:07 GMT" },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(cookie_test_text(::http::cookie_expires_text(c.m_iSecond)), c.m_pszText) << c.m_iSecond;

   }

   ::http::cookies cookies;

   cookies.add_set_cookie("sessid=old; expires=keep; secure");

   cookies.set_cookie("SESSID", ::payload(::string("new")), ::veru::time(0, 0), "/", "d", "Lax");

   ASSERT_EQ(cookies.size(), 1);

   auto & cookie = *cookies.element_at(0);

   EXPECT_EQ(cookie_test_text(cookie.m_payloadValue.as_string()), "new");
   EXPECT_EQ(cookie_test_text(cookie.m_strExpires), "keep");
   EXPECT_FALSE(cookie.m_bSecure);
   EXPECT_EQ(cookie_test_text(cookie.set_cookie_text()), "sessid=new; expires=keep; path=/; domain=d; SameSite=Lax");

   cookies.set_cookie("sessid", ::payload(::string("new")), ::veru::time(3600, 0), "", "", "");

   auto strExpires = cookie_test_text(cookie.m_strExpires);

   EXPECT_NE(strExpires, "keep");
   EXPECT_EQ(strExpires.substr(strExpires.size() - 4), " GMT") << strExpires;
   EXPECT_TRUE(cookie.m_strPath.length() == 0);

   // Less than a second ahead is still an expiry; a time behind now sets none.
   cookies.set_cookie("sessid", ::payload(::string("new")), ::veru::time(0, 500'000'000), "", "", "");

   auto strSoon = cookie_test_text(cookie.m_strExpires);

   EXPECT_NE(strSoon, strExpires);

   cookies.set_cookie("sessid", ::payload(::string("new")), ::veru::time(-5, 1), "", "", "");

   EXPECT_EQ(cookie_test_text(cookie.m_strExpires), strSoon);

   // An expiry past the last second stays at it.
   cookies.set_cookie("sessid", ::payload(::string("new")), ::veru::time(LLONG_MAX, 0), "", "", "");

   EXPECT_EQ(cookie_test_text(cookie.m_strExpires), "Sunday, 04-Dec-292277026596 15:30:07 GMT");

}

