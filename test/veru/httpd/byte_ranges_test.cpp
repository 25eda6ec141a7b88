#include "veru/httpd/byte_ranges.h"
#include "veru/httpd/confined_path.h"
#include "veru/httpd/socket.h"
#include "veru/sockets/http_base_socket.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <ctime>


TEST(ByteRanges, TheRangeHeaderGivesRangesInItsOrderAndASuffixMeansTheLastBytes)
{

   struct case_t { const char * pszHeader; long long iSize; ::sockets::byte_range_array ranges; };

   const case_t cases[] =
   {
      { "bytes=0-99", 1000, { { 0, 99 } } },
      { "bytes=0-99,200-", 1000, { { 0, 99 }, { 200, -1 } } },
      { "items=5-9", 1000, { { 5, 9 } } },
      { "bytes0-99", 1000, {} },
      { "bytes=-500", 1000, { { 500, 999 } } },
      { "bytes=-500", 300, { { 0, 299 } } },
      { "bytes=-0", 1000, { { 1000, 999 } } },
      { "bytes= 7 - 9 ", 1000, { { 7, 9 } } },
      { "bytes=1-2-3,4-5", 1000, { { 4, 5 } } },
      { "a=b=c", 1000, {} },
      { "bytes=-", 1000, { { 0, -1 } } },
      { "bytes=99999999999-", 1000, { { 99999999999, -1 } } },
      { "bytes=99999999999999999999-", 1000, { { 9223372036854775807, -1 } } },
      { "bytes=2147483648-3000000000", 3221225472, { { 2147483648, 3000000000 } } },
      { "bytes=-500", 3221225472, { { 3221224972, 3221225471 } } },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::httpd::byte_ranges_of(c.pszHeader, c.iSize), c.ranges) << c.pszHeader << " of " << c.iSize;

   }

}


TEST(ByteRanges, TheContentRangeNamesTheLastByteWithinTheFile)
{

   struct case_t { ::sockets::byte_range range; const char * pszText; };

   const case_t cases[] =
   {
      { { 0, 99 }, "bytes 0-99/1000" },
      { { 500, -1 }, "bytes 500-999/1000" },
      { { 0, -1 }, "bytes 0-999/1000" },
      { { 900, 5000 }, "bytes 900-999/1000" },
      { { 20, 10 }, "bytes 20-999/1000" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::sockets::content_range_text(c.range, 1000).c_str(), c.pszText) << c.pszText;

   }

   const case_t largecases[] =
   {
      { { 0, -1 }, "bytes 0-3221225471/3221225472" },
      { { 2147483000, -1 }, "bytes 2147483000-3221225471/3221225472" },
      { { 3000000000, 3000000099 }, "bytes 3000000000-3000000099/3221225472" },
   };

   for (auto & c : largecases)
   {

      EXPECT_STREQ(::sockets::content_range_text(c.range, 3221225472).c_str(), c.pszText) << c.pszText;

   }

}


TEST(HttpDate, DateTimeTextsBecomeHttpDatesAndMalformedOnesNothing)
{

   struct case_t { const char * pszText; const char * pszDate; };

   const case_t cases[] =
   {
      { "2024-03-01 08:05:09", "Fri, 01 Mar 2024 08:05:09 GMT" },
      { "2000-02-29 23:59:59", "Tue, 29 Feb 2000 23:59:59 GMT" },
      { "1970-01-01 00:00:00", "Thu, 01 Jan 1970 00:00:00 GMT" },
      { "2024-00-01 00:00:00", "Mon, 01 Jan 2024 00:00:00 GMT" },
      { "2024-13-01 00:00:00", "" },
      { "2024-99-01 00:00:00", "" },
      { "2024-03-01 08:05:0", "" },
      { "2024-03-01 08:05:090", "" },
      // A field's digits run on to the next other character; those past what an int holds are refused.
      { "2024-03-2147483647X", "Fri, 2147483647 Mar 2024 7483647:3647:07 GMT" },
      { "2024-03-2147483648X", "" },
      { "666666666666/:.\x01\x01\x01\x01", "" },
      { "9999999999999999999", "" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::httpd::socket::datetime2httpdate(c.pszText).c_str(), c.pszDate) << c.pszText;

   }

}


namespace
{


   // The date text read back from the C library's own UTC formatting.
   ::string http_date_now()
   {

      std::time_t t = std::time(nullptr);

      char sz[32] = {};

      std::strftime(sz, sizeof(sz), "%Y-%m-%d %H:%M:%S", std::gmtime(&t));

      return ::httpd::socket::datetime2httpdate(sz);

   }


} // namespace


TEST(HttpDate, ASocketCarriesTheDateItWasMadeAt)
{

   auto strBefore = http_date_now();

   auto psocket = ::pointer < ::httpd::socket >::adopt(new ::httpd::socket());

   auto strAfter = http_date_now();

   ASSERT_GT(strBefore.length(), 0);

   // The clock may pass a second while the socket is made.
   EXPECT_TRUE(psocket->m_strHttpDate == strBefore || psocket->m_strHttpDate == strAfter) << psocket->m_strHttpDate.c_str() << " " << strBefore.c_str();

}


TEST(HttpDate, StatusCodesHaveTheirReasonTexts)
{

   EXPECT_STREQ(::httpd::http_status_text(404).c_str(), "Not Found");

   EXPECT_STREQ(::httpd::http_status_text(416).c_str(), "Range Not Satisfiable");

   EXPECT_STREQ(::httpd::http_status_text(299).c_str(), "");

}


TEST(ConfinedPath, RequestPathsStayInsideTheRoot)
{

   struct case_t { const char * pszRequest; const char * pszPath; };

   const case_t cases[] =
   {
      { "/style.css", "C:/root/style.css" },
      { "/a//b/./c.txt", "C:/root/a/b/c.txt" },
      { "/../secret.txt", "" },
      { "/a/../../secret.txt", "" },
      { "/a/..", "" },
      { "/C:/windows/win.ini", "" },
      { "/\\\\?\\C:/x", "" },
      { "/a\\..\\b", "" },
      { "/", "" },
      { "", "" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::string(::httpd::confined_path("C:/root", c.pszRequest)).c_str(), c.pszPath) << c.pszRequest;

   }

}
