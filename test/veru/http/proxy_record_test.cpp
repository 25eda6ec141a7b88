#include "veru/exception/exception.h"
#include "veru/http/pac.h"
#include "veru/http/proxy.h"
#include "veru/http/size_text.h"
#include "veru/text/string_stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>


TEST(HttpProxyRecord, ANewDecisionIsDirectWithNoHost)
{

   auto pproxy = ::pointer < ::http::proxy >::adopt(new ::http::proxy);

   EXPECT_TRUE(pproxy->m_bDirect);
   EXPECT_TRUE(pproxy->m_strHost.is_empty());
   EXPECT_EQ(pproxy->m_iPort, 0);
   EXPECT_EQ(pproxy->m_time.m_iSecond, 0);
   EXPECT_TRUE(pproxy->m_url.m_str.is_empty());

}


TEST(HttpProxyRecord, AScriptRecordIsNeverMade)
{

   ::pointer < ::http::pac > ppac;

   try
   {

      ppac = ::pointer < ::http::pac >::adopt(new ::http::pac);

      FAIL() << "made";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "scripting");
      EXPECT_EQ(exception.m_estatus.as_i64(), -2);

   }

   EXPECT_FALSE(ppac);

}


TEST(HttpSizeText, UnitsChangeAtEachPowerOfTwo)
{

   struct case_t { long long iSize; const char * pszText; };

   const case_t cases[] =
   {
      { 0, "0 bytes" },
      { 1023, "1023 bytes" },
      { 1024, "1.00 KiB" },
      { 1536, "1.50 KiB" },
      { 1048575, "1024.00 KiB" },
      { 1048576, "1.00 MB" },
      { 1073741823, "1024.00 MB" },
      { 1073741824, "1.00 GB" },
      { 5LL << 40, "5120.00 GB" },
      { -1, "-1 bytes" },
      { LLONG_MIN, "-9223372036854775808 bytes" },
      { LLONG_MAX, "8589934592.00 GB" },
   };

   for (auto & c : cases)
   {

      ::string_stream stream;

      ::http::format_size(stream, c.iSize);

      EXPECT_STREQ(stream.as_string().c_str(), c.pszText) << c.iSize;

   }

}
