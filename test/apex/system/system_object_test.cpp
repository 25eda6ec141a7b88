#include "apex_system_fixture.h"

#include "apex/system/manager_room.h"
#include "veru/factory/factory.h"
#include "veru/handler/request.h"
#include "veru/platform/session.h"
#include "veru/http/context.h"
#include "veru/nano/http/get.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <string>
#include <thread>


namespace
{


   class request_counting_application :
      public ::apex::application
   {
   public:

      int m_iRequests = 0;

      void on_request(::request *) override { m_iRequests++; }

   };


   class request_counting_session :
      public ::platform::session
   {
   public:

      int m_iRequests = 0;

      void on_request(::request *) override { m_iRequests++; }

   };


   class reregistering_system :
      public ::apex::system
   {
   public:

      using ::apex::system::register_factory_items;

   };


   std::string output_text(const char * pszFirst, const char * pszSecond, const char * pszFormat, ...)
   {

      va_list arguments;

      va_start(arguments, pszFormat);

      auto str = ::apex::system::format_output_text(pszFirst, pszSecond, pszFormat, arguments);

      va_end(arguments);

      return str.c_str();

   }


} // namespace


TEST(ApexSystemObject, FormattedOutputJoinsTheLabelsAndDoublesEveryPercent)
{

   struct case_t { const char * m_pszFirst; const char * m_pszSecond; const char * m_pszMessage; const char * m_pszOutput; };

   // The message is what the format gives ("%s" of it); a null message stands for a null format.
   const case_t casea[] =
   {
      { "a", "", "50%", "a: 50%%" },
      { "", "", "x", "x" },
      { "a", "b", "m", "a, b: m" },
      { "a", "", nullptr, "a: " },
      { "", "b", "m", "b: m" },
      { nullptr, nullptr, "%%", "%%%%" },
   };

   for (auto & c : casea)
   {

      auto strOutput = c.m_pszMessage ? output_text(c.m_pszFirst, c.m_pszSecond, "%s", c.m_pszMessage) : output_text(c.m_pszFirst, c.m_pszSecond, nullptr);

      EXPECT_EQ(strOutput, c.m_pszOutput) << (c.m_pszMessage ? c.m_pszMessage : "(null format)");

   }

   EXPECT_EQ(output_text("n", "", "%d%% of %s", 7, "it"), "n: 7%% of it") << "the format's own arguments";

}


TEST(ApexSystemObject, FormattedOutputReachesTheTraceAsTheTextWasMeant)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->format_output(0, "job", "", "%d%% done", 50);

   ASSERT_EQ(fixture.traces_containing("job: 50% done"), 1);

   EXPECT_EQ(fixture.traces_containing("50%%"), 0);

   EXPECT_EQ(fixture.m_psystem->format_hook("job", "%d", 50), 0) << "no layer takes the hook";

}


TEST(ApexSystemObject, TheFourConstructionItemsHoldOneItemPerKeyAlsoWhenRegisteredAgain)
{

   auto psystem = ::pointer < reregistering_system >::adopt(new reregistering_system());

   auto pfactory = psystem->m_pfactoryProcess.get();

   const char * pszaKey[] = { "apex::session", "platform::http", "nano::http::get", "component" };

   ::pointer < ::factory::factory_item_interface > pitemaFirst[4];

   for (int i = 0; i < 4; i++)
   {

      ASSERT_TRUE(pfactory->has_factory_item(::atom(pszaKey[i]))) << pszaKey[i];

      pitemaFirst[i] = pfactory->get_item(::atom(pszaKey[i]));

   }

   auto iCount = pfactory->get_count();

   psystem->register_factory_items();

   EXPECT_EQ(pfactory->get_count(), iCount);

   for (int i = 0; i < 4; i++)
   {

      EXPECT_NE(pfactory->get_item(::atom(pszaKey[i])).m_p, pitemaFirst[i].m_p) << pszaKey[i] << ": replaced";

      EXPECT_EQ(pitemaFirst[i]->m_countReference, 1) << pszaKey[i] << ": only this test holds the first";

   }

}


TEST(ApexSystemObject, ARequestWithoutAMainSessionGoesNowhere)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = ::pointer < request_counting_application >::adopt(new request_counting_application());

   fixture.m_psystem->set_application(papplication);

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   EXPECT_NO_THROW(fixture.m_psystem->on_request(prequest));

   EXPECT_EQ(papplication->m_iRequests, 0) << "not to the application either";

   EXPECT_EQ(fixture.traces_containing("::apex::system::on_request session = "), 0);

}


TEST(ApexSystemObject, ARequestGoesToTheMainSessionWithItsTrace)
{

   ::apex_test::apex_system_fixture fixture;

   auto psession = ::pointer < request_counting_session >::adopt(new request_counting_session());

   fixture.m_psystem->set_session(0, psession);

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   fixture.m_psystem->on_request(prequest);

   EXPECT_EQ(psession->m_iRequests, 1);

   EXPECT_EQ(fixture.traces_containing("::apex::system::on_request session = "), 1);

   fixture.m_psystem->m_mapsession.clear();

   fixture.m_psystem->m_psessionMain.release();

}


TEST(ApexSystemObject, TheManagerRoomIsMadeOnceEmptyWithItsFlagClear)
{

   ::apex_test::apex_system_fixture fixture;

   ASSERT_FALSE(fixture.m_psystem->m_pmanagerroom);

   auto proom = fixture.m_psystem->get_manager_room();

   ASSERT_TRUE(proom);

   EXPECT_EQ(fixture.m_psystem->get_manager_room().m_p, proom.m_p);

   EXPECT_EQ(proom->m_managerset.m_count, 0);

   EXPECT_FALSE(proom->m_bFlag);

   EXPECT_NE(proom->m_pcriticalsection, nullptr);

   EXPECT_EQ(proom->m_pcontext, fixture.m_psystem->m_pcontext) << "initialized with the system";

}


TEST(ApexSystemObject, TheManagerRoomAskedFromTwoThreadsAtOnceIsMadeOnceAndKept)
{

   // Rounds, since the two first asks meet only now and then.
   for (int iRound = 0; iRound < 50; iRound++)
   {

      auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

      std::atomic < bool > bGo{ false };

      ::pointer < ::apex::manager_room > proomOther;

      std::thread threadOther([&]
      {

         while (!bGo)
         {

            std::this_thread::yield();

         }

         proomOther = psystem->get_manager_room();

      });

      bGo = true;

      auto proom = psystem->get_manager_room();

      threadOther.join();

      ASSERT_EQ(proomOther.m_p, proom.m_p) << "round " << iRound;

      ASSERT_EQ(psystem->m_pmanagerroom.m_p, proom.m_p) << "round " << iRound;

   }

}


TEST(ApexSystemObject, ProjectLinksAreTakenApartAndComposedIntoAnOtherScheme)
{

   struct case_t { const char * m_pszLink; bool m_bProject; const char * m_pszTrace; const char * m_pszLink2; };

   const case_t casea[] =
   {
      { "zv8project://host/app-name/sub", true, "protocol: zv8project\nbase: host\nAppId: app-name/sub\nquery: \n", "\"openvsproject://app_name_sub\"" },
      { "zv8project://host/a/b?x=1", true, "protocol: zv8project\nbase: host\nAppId: a/b?x=1\nquery: x=1\n", "\"openvsproject://a_b?x=1\"" },
      { "zv8project://host", true, "protocol: zv8project\nbase: host\nAppId: \nquery: \n", "\"openvsproject://\"" },
      { "ZV8PROJECT://host/x", false, "", "" },
      { "http://host/x", false, "", "" },
      { "not a link", false, "", "" },
   };

   for (auto & c : casea)
   {

      ::apex::project_link_t projectlink;

      EXPECT_EQ(::apex::system::compose_project_link(projectlink, c.m_pszLink), c.m_bProject) << c.m_pszLink;

      EXPECT_STREQ(projectlink.m_strTrace.c_str(), c.m_pszTrace) << c.m_pszLink;

      EXPECT_STREQ(projectlink.m_strLink.c_str(), c.m_pszLink2) << c.m_pszLink;

   }

   ::apex_test::apex_system_fixture fixture;

   EXPECT_NO_THROW(fixture.m_psystem->project_link("zv8project://host/app-name/sub"));

}


TEST(ApexSystemObject, TheCaseInsensitiveReplacementCountsWhatItReplaced)
{

   struct case_t { const char * m_pszText; const char * m_pszNew; const char * m_pszOld; long long m_iCount; const char * m_pszResult; };

   const case_t casea[] =
   {
      { "a-b/c-d", "_", "-", 2, "a_b/c_d" },
      { "AbcABCabc", "x", "abc", 3, "xxx" },
      { "a1B2", "-", "b2", 1, "a1-" },
      { "abc", "x", "", 0, "abc" },
      { "", "x", "a", 0, "" },
      { "aaa", "b", "aa", 1, "ba" },
   };

   for (auto & c : casea)
   {

      ::string str(c.m_pszText);

      EXPECT_EQ(str.replace_ci(c.m_pszNew, c.m_pszOld), c.m_iCount) << c.m_pszText;

      EXPECT_STREQ(str.c_str(), c.m_pszResult) << c.m_pszText;

   }

}
