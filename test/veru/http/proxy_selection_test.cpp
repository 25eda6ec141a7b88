
#include "veru/exception/exception.h"
#include "veru/http/context.h"
#include "veru/http/get_socket.h"
#include "veru/http/proxy.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // The context as it is, aging its caches by a clock the test sets; a URL on "via" hosts
   // goes through a proxy.
   class clocked_context :
      public ::http::context
   {
   public:


      ::veru::time m_timeNow{ 1'000'000, 0 };


      ::veru::time cache_clock() override
      {

         return m_timeNow;

      }


      void compute_proxy(const ::url::parsed_url & url, ::http::proxy * pproxy) override
      {

         if (std::string(url.m_str.c_str()).starts_with("http://via/"))
         {

            pproxy->m_bDirect = false;

            pproxy->m_strHost = "proxy.example";

            pproxy->m_iPort = 3128;

         }

      }


   };


} // namespace


TEST(HttpProxySelection, ADecisionIsKeptForTwoMinutes)
{

   auto pcontext = ::pointer < clocked_context >::adopt(new clocked_context());

   ::url::parsed_url url("http://h/p");

   auto pproxyFirst = pcontext->get_proxy(url);

   ASSERT_TRUE(pproxyFirst);
   EXPECT_TRUE(pproxyFirst->m_bDirect);
   EXPECT_EQ(pproxyFirst->m_time.m_iSecond, 1'000'000);

   pcontext->m_timeNow = ::veru::time(1'000'120, 0);

   EXPECT_EQ(pcontext->get_proxy(url).m_p, pproxyFirst.m_p) << "120 seconds old is still fresh";

   pcontext->m_timeNow = ::veru::time(1'000'120, 1);

   auto pproxyLater = pcontext->get_proxy(url);

   EXPECT_NE(pproxyLater.m_p, pproxyFirst.m_p);
   EXPECT_EQ(pproxyLater->m_time.m_iSecond, 1'000'120);

   pcontext->m_timeNow = ::veru::time(1'000'241, 0);

   EXPECT_NE(pcontext->get_proxy(url).m_p, pproxyLater.m_p) << "121 seconds later";

   EXPECT_NE(pcontext->get_proxy(::url::parsed_url("http://h/q")).m_p, pcontext->get_proxy(url).m_p) << "one decision per URL";

}


TEST(HttpProxySelection, TheDecisionIsAppliedToTheSocket)
{

   auto pcontext = ::pointer < clocked_context >::adopt(new clocked_context());

   auto psocket = ::pointer < ::http::get_socket >::adopt(new ::http::get_socket());

   psocket->m_bDirect = false;

   EXPECT_NE(pcontext->config_proxy(::url::parsed_url("http://h/p"), psocket), 0);
   EXPECT_TRUE(psocket->m_bDirect);

   EXPECT_EQ(pcontext->config_proxy(::url::parsed_url("http://via/p"), psocket), 3128);
   EXPECT_FALSE(psocket->m_bDirect);
   EXPECT_STREQ(psocket->m_strProxyHost.c_str(), "proxy.example");
   EXPECT_EQ(psocket->m_iProxyPort, 3128);

}


TEST(HttpProxySelection, AScriptAddressIsDirectWhenEmptyOrABeginningAndElseNeedsAScript)
{

   auto pcontext = ::pointer < clocked_context >::adopt(new clocked_context());

   ::url::parsed_url url("http://h/p/q");

   for (auto pszPac : { "", "http://h/", "http://h/p/q" })
   {

      SCOPED_TRACE(pszPac);

      auto pproxy = ::pointer < ::http::proxy >::adopt(new ::http::proxy());

      pproxy->m_bDirect = false;

      EXPECT_TRUE(pcontext->proxy_from_pac(pszPac, url, pproxy));
      EXPECT_TRUE(pproxy->m_bDirect);

   }

   auto pproxy = ::pointer < ::http::proxy >::adopt(new ::http::proxy());

   // Even one character is a script address when the URL does not begin with it.
   for (auto pszPac : { "http://wpad/proxy.pac", "x" })
   {

      SCOPED_TRACE(pszPac);

      try
      {

         pcontext->proxy_from_pac(pszPac, url, pproxy);

         ADD_FAILURE() << "no script record can be made";

      }
      catch (const ::exception & exception)
      {

         EXPECT_EQ(exception.m_estatus.as_i64(), -2);
         EXPECT_STREQ(exception.m_strMessage.c_str(), "scripting");

      }

   }

   // The lock is free again: a second call on this thread and a plain decision both go on.
   EXPECT_TRUE(pcontext->proxy_from_pac("", url, pproxy));
   EXPECT_TRUE(pcontext->get_proxy(url));

}
