#include "veru/http/context_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <string>


namespace
{


   std::string plain_of(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


} // namespace


TEST(HttpContextText, ALocalizedUrlAddsLanguageAndStyleAfterTheQuery)
{

   EXPECT_EQ(plain_of(::http::localized_url("http://h/p", "pt", "dark")), "http://h/p?lang=pt&styl=dark");
   EXPECT_EQ(plain_of(::http::localized_url("http://h/p?x=1", "pt", "dark")), "http://h/p?x=1&lang=pt&styl=dark");

}


TEST(HttpContextText, ACacheNameKeepsOrdinaryUrlsAndStaysInsideItsFolder)
{

   struct case_t { const char * m_pszUrl; const char * m_pszName; };

   const case_t casea[] =
   {
      { "https://h/a?b", "https_/h/a%19b" },
      { "http://h:8080/dir/file.txt", "http_/h_8080/dir/file.txt" },
      { "http://h/../../escape", "http_/h/%2E%2E/%2E%2E/escape" },
      { "http://h/./a/..", "http_/h/%2E/a/%2E%2E" },
      { "http://h/../../../../escape", "http_/h/%2E%2E/%2E%2E/%2E%2E/%2E%2E/escape" },
      { "http://h/..\\..\\escape", "http_/h/..%5C..%5Cescape" },
      { "http://h/a<b>|c*\"d", "http_/h/a%3Cb%3E%7Cc%2A%22d" },
      { "http://h/CON.txt/nul/com1", "http_/h/%CON.txt/%nul/%com1" },
      { "http://h/name./blank ", "http_/h/name%2E/blank%20" },
      { "http://h/con2/comx", "http_/h/con2/comx" },
   };

   const std::filesystem::path pathFolder("/cache/folder");

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszUrl);

      auto strName = plain_of(::http::cache_name(c.m_pszUrl));

      EXPECT_EQ(strName, c.m_pszName);

      auto pathWhole = (pathFolder / strName).lexically_normal();

      EXPECT_EQ(pathWhole.generic_string().rfind(pathFolder.generic_string() + "/", 0), 0u) << pathWhole;

   }

}


TEST(HttpContextText, TheCookieDateIsTheUtcDayAndTime)
{

   struct case_date { long long m_iSeconds; const char * m_pszDate; };

   const case_date casedatea[] =
   {
      { 1, "Thursday, 01-Jan-1970 00:00:01 GMT" },
      { 86400, "Friday, 02-Jan-1970 00:00:00 GMT" },
      { 951782400, "Tuesday, 29-Feb-2000 00:00:00 GMT" },
      { 4102444799LL, "Thursday, 31-Dec-2099 23:59:59 GMT" },
      { -1, "Wednesday, 31-Dec-1969 23:59:59 GMT" },
      { -86400, "Wednesday, 31-Dec-1969 00:00:00 GMT" },
      { LLONG_MIN, "Sunday, 27-Jan--292277022657 08:29:52 GMT" },
      { LLONG_MAX, "Sunday, 04-Dec-292277026596 15:30:07 GMT" },
   };

   for (auto & casedate : casedatea)
   {

      EXPECT_EQ(plain_of(::http::format_cookie_date(casedate.m_iSeconds)), casedate.m_pszDate) << casedate.m_iSeconds;

   }

   // 0 is now: the same text as the clock's second, read around the call.
   auto iBefore = (long long) ::time(nullptr);
   auto strNow = plain_of(::http::format_cookie_date(0));
   auto iAfter = (long long) ::time(nullptr);

   EXPECT_TRUE(strNow == plain_of(::http::format_cookie_date(iBefore)) || strNow == plain_of(::http::format_cookie_date(iAfter))) << strNow;

}


TEST(HttpContextText, BeginsHoldsForAnEmptyPrefixAndComparesBytes)
{

   EXPECT_TRUE(::http::begins("", "anything"));
   EXPECT_TRUE(::http::begins("", ""));
   EXPECT_FALSE(::http::begins("a", ""));
   EXPECT_TRUE(::http::begins("http://h/", "http://h/p"));
   EXPECT_FALSE(::http::begins("HTTP://h/", "http://h/p"));
   EXPECT_FALSE(::http::begins("http://h/p/q", "http://h/p"));

}
