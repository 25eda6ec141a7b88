#include "networking_test_support.h"

#include "networking_bsd/networking/networking_error.h"


namespace
{


   int g_iStartupCalls = 0;
   int g_iCleanupCalls = 0;
   unsigned short g_uNegotiatedVersion = 0x0202;


   int failing_startup(unsigned short, ::WSAData *)
   {

      g_iStartupCalls++;

      return WSASYSNOTREADY;

   }


   int negotiating_startup(unsigned short, ::WSAData * pwsadata)
   {

      g_iStartupCalls++;

      pwsadata->wVersion = g_uNegotiatedVersion;

      return 0;

   }


   int counting_cleanup()
   {

      g_iCleanupCalls++;

      return 0;

   }


   // A networking object whose real start-up was undone, with the calls replaced by the test's.
   ::pointer < ::networking_bsd::networking > networking_with_injected_startup(::networking_bsd::networking::startup_function pfnStartup)
   {

      g_iStartupCalls = 0;

      g_iCleanupCalls = 0;

      auto pnetworking = ::pointer < ::networking_bsd::networking >::adopt(new ::networking_bsd::networking());

      EXPECT_TRUE(pnetworking->m_bWinsockStarted) << "Wine's Windows Sockets start";

      pnetworking->winsock_stop();

      pnetworking->m_pfnWinsockStartup = pfnStartup;

      pnetworking->m_pfnWinsockCleanup = &counting_cleanup;

      return pnetworking;

   }


} // namespace


TEST(WinsockServices, ErrorTextsComeFromTheTableElseTheCode)
{

   struct case_t { int m_iCode; const char * m_pszText; };

   const case_t casea[] =
   {
      { 10054, "Connection reset by peer." },
      { 10061, "Connection refused." },
      { 10038, "socket operation on nonsocket." },
      { 11001, "Host not found." },
      { 11004, "Valid name, no data record of requested type." },
      { 12345, "Winsock error code: 12345" },
      { 0, "Winsock error code: 0" },
      { 10059, "Winsock error code: 10059" },
   };

   for (auto & c : casea)
   {

      EXPECT_STREQ(::networking_bsd::networking_error_text(c.m_iCode).c_str(), c.m_pszText) << c.m_iCode;

   }

}


TEST(WinsockServices, LastErrorIsTheCallingThreadsWinsockError)
{

   networking_test::network_system system;

   auto pnetworking = ::pointer < ::networking_bsd::networking >::adopt(new ::networking_bsd::networking());

   ::WSASetLastError(10061);

   EXPECT_EQ(::networking_bsd::networking_last_error(), 10061);

   EXPECT_STREQ(pnetworking->last_error_text().c_str(), "Connection refused.");

   EXPECT_STREQ(pnetworking->last_error_text(10054).c_str(), "Connection reset by peer.");

}


TEST(WinsockServices, VersionTwoTwoAndAboveIsUsable)
{

   struct case_t { unsigned char m_uchMajor; unsigned char m_uchMinor; bool m_bUsable; };

   const case_t casea[] =
   {
      { 2, 2, true },
      { 2, 3, true },
      { 3, 0, true },
      { 2, 1, false },
      { 1, 1, false },
      { 2, 0, false },
      { 1, 2, false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::networking_bsd::is_usable_winsock_version(MAKEWORD(c.m_uchMajor, c.m_uchMinor)), c.m_bUsable) << (int) c.m_uchMajor << "." << (int) c.m_uchMinor;

   }

}


TEST(WinsockServices, AFailedStartupIsTracedOnceAndNeverCleanedUp)
{

   networking_test::network_system system;

   {

      auto pnetworking = networking_with_injected_startup(&failing_startup);

      system.m_tracer.m_linea.clear();

      EXPECT_FALSE(pnetworking->winsock_start());

      ASSERT_EQ(system.m_tracer.m_linea.size(), 1u);

      EXPECT_EQ(system.m_tracer.m_linea[0].m_strText, "Failed to initialize Winsock.dll!\n");

      EXPECT_EQ(system.m_tracer.m_linea[0].m_iLevel, ::e_trace_level_information);

      EXPECT_TRUE(pnetworking->winsock_stop());

   }

   EXPECT_EQ(g_iStartupCalls, 1);

   EXPECT_EQ(g_iCleanupCalls, 0) << "a start-up that failed is not undone, neither by stop nor by destruction";

}


TEST(WinsockServices, AVersionBelowTwoTwoIsReleasedAtOnceAndOnlyOnce)
{

   networking_test::network_system system;

   for (auto uVersion : { MAKEWORD(2, 1), MAKEWORD(1, 1) })
   {

      g_uNegotiatedVersion = uVersion;

      {

         auto pnetworking = networking_with_injected_startup(&negotiating_startup);

         system.m_tracer.m_linea.clear();

         EXPECT_FALSE(pnetworking->winsock_start());

         EXPECT_EQ(system.m_tracer.count_containing("Could not find a usable version of Winsock.dll!\n"), 1);

         EXPECT_EQ(g_iCleanupCalls, 1) << "the refused version is released";

      }

      EXPECT_EQ(g_iCleanupCalls, 1) << "destruction does not release it again";

   }

}


TEST(WinsockServices, AUsableStartupIsUndoneOnceByDestruction)
{

   networking_test::network_system system;

   g_uNegotiatedVersion = MAKEWORD(2, 2);

   {

      auto pnetworking = networking_with_injected_startup(&negotiating_startup);

      EXPECT_TRUE(pnetworking->winsock_start());

      EXPECT_TRUE(pnetworking->winsock_start()) << "a start-up that holds is not repeated";

      EXPECT_EQ(g_iStartupCalls, 1);

      EXPECT_EQ(g_iCleanupCalls, 0);

   }

   EXPECT_EQ(g_iCleanupCalls, 1);

}
