#include "networking_test_support.h"

#include <cstdlib>


namespace
{


   std::string ip4_text(const unsigned char * pb)
   {

      char sz[32];

      std::snprintf(sz, sizeof(sz), "%d.%d.%d.%d", pb[0], pb[1], pb[2], pb[3]);

      return sz;

   }


   // Ages the cached entry of the host by the seconds.
   void age_dns_entry(::networking_bsd::networking * pnetworking, const char * pszHost, long long iSeconds)
   {

      auto & item = pnetworking->m_mapDnsCache[pszHost];

      item.m_time = ::veru::time::now() - ::veru::time(iSeconds, 0);

   }


   class resolution_fixture
   {
   public:


      networking_test::network_system m_system;
      ::pointer < networking_test::counting_networking > m_pnetworking = networking_test::new_counting_networking(m_system.m_psystem);


   };


} // namespace


TEST(NameResolution, NumericIp4IsResolvedAsNumericHost)
{

   resolution_fixture f;

   unsigned char b[4] = {};

   EXPECT_TRUE(f.m_pnetworking->resolve_ip4(b, "127.0.0.1", 0));

   EXPECT_EQ(ip4_text(b), "127.0.0.1");

   ASSERT_EQ(f.m_pnetworking->m_calla.size(), 1u);

   EXPECT_EQ(f.m_pnetworking->m_calla[0].m_iFamily, AF_INET);

   EXPECT_NE(f.m_pnetworking->m_calla[0].m_iFlags & AI_NUMERICHOST, 0);

}


TEST(NameResolution, LocalhostResolvesToTheLoopbackAddress)
{

   resolution_fixture f;

   unsigned char b[4] = {};

   EXPECT_TRUE(f.m_pnetworking->resolve_ip4(b, "localhost", 0));

   EXPECT_EQ(ip4_text(b), "127.0.0.1");

   EXPECT_EQ(f.m_pnetworking->m_calla[0].m_iFlags & AI_NUMERICHOST, 0) << "a name is no numeric host";

}


TEST(NameResolution, AnEmptyHostIsRefusedWithoutTraceOrCache)
{

   resolution_fixture f;

   f.m_system.m_tracer.m_linea.clear();

   unsigned char b[4] = { 9, 9, 9, 9 };

   EXPECT_FALSE(f.m_pnetworking->resolve_ip4(b, "", 0));

   EXPECT_TRUE(f.m_pnetworking->m_calla.empty());

   EXPECT_TRUE(f.m_pnetworking->m_mapDnsCache.empty());

   EXPECT_TRUE(f.m_system.m_tracer.m_linea.empty());

   EXPECT_EQ(b[0], 9);

}


// A name goes to the resolver as a C text: one holding a NUL would be looked up cut short,
// as another host than the one named.
TEST(NameResolution, ANameHoldingANulIsRefusedWithoutTraceOrCache)
{

   const std::string straHost[] =
   {
      std::string("127.0.0.1\0.evil.example", 23),
      std::string("localhost\0.evil.example", 23),
      std::string("::1\0zz", 6),
      std::string("\0", 1),
   };

   for (auto & strHost : straHost)
   {

      resolution_fixture f;

      f.m_system.m_tracer.m_linea.clear();

      ::string strName(strHost.data(), (long long) strHost.size());

      unsigned char b[16] = { 9, 9, 9, 9 };

      EXPECT_FALSE(f.m_pnetworking->resolve_ip4(b, strName, 0)) << strHost.size();

      EXPECT_EQ(b[0], 9) << "the output is left as it was";

      EXPECT_FALSE(f.m_pnetworking->resolve_ip6(b, strName, 0)) << strHost.size();

      for (auto iPreference : { 0, 1 })
      {

         EXPECT_FALSE(f.m_pnetworking->create_address(strName, iPreference, 80)) << strHost.size();

      }

      EXPECT_FALSE(f.m_pnetworking->create_ip4_address(strName, 80)) << strHost.size();

      EXPECT_FALSE(f.m_pnetworking->create_ip6_address(strName, 80)) << strHost.size();

      EXPECT_TRUE(f.m_pnetworking->m_calla.empty()) << strHost.size();

      EXPECT_TRUE(f.m_pnetworking->m_mapDnsCache.empty()) << strHost.size();

      EXPECT_TRUE(f.m_system.m_tracer.m_linea.empty()) << strHost.size();

   }

}


TEST(NameResolution, AnAddressFoundIsReusedForLessThan300Seconds)
{

   resolution_fixture f;

   f.m_pnetworking->m_mapNameAddresses["server.test"] = { "10.0.0.7" };

   unsigned char b[4] = {};

   EXPECT_TRUE(f.m_pnetworking->resolve_ip4(b, "server.test", 0));

   EXPECT_TRUE(f.m_pnetworking->resolve_ip4(b, "server.test", 0));

   EXPECT_EQ(f.m_pnetworking->calls_for("server.test"), 1);

   age_dns_entry(f.m_pnetworking, "server.test", 299);

   EXPECT_TRUE(f.m_pnetworking->resolve_ip4(b, "server.test", 0));

   EXPECT_EQ(f.m_pnetworking->calls_for("server.test"), 1);

   age_dns_entry(f.m_pnetworking, "server.test", 300);

   EXPECT_TRUE(f.m_pnetworking->resolve_ip4(b, "server.test", 0));

   EXPECT_EQ(f.m_pnetworking->calls_for("server.test"), 2) << "300 s old is too old";

   EXPECT_EQ(ip4_text(b), "10.0.0.7");

}


TEST(NameResolution, HostTextsAreCachedExactly)
{

   resolution_fixture f;

   f.m_pnetworking->m_mapNameAddresses["Server1"] = { "10.0.0.1" };

   f.m_pnetworking->m_mapNameAddresses["server1"] = { "10.0.0.2" };

   unsigned char b[4] = {};

   EXPECT_TRUE(f.m_pnetworking->resolve_ip4(b, "Server1", 0));

   EXPECT_EQ(ip4_text(b), "10.0.0.1");

   EXPECT_TRUE(f.m_pnetworking->resolve_ip4(b, "server1", 0));

   EXPECT_EQ(ip4_text(b), "10.0.0.2");

   EXPECT_EQ(f.m_pnetworking->m_calla.size(), 2u);

   EXPECT_EQ(f.m_pnetworking->m_mapDnsCache.size(), 2u);

}


TEST(NameResolution, AFailingNameIsTracedEachTimeAndNeverAnsweredFromTheCache)
{

   resolution_fixture f;

   f.m_system.m_tracer.m_linea.clear();

   unsigned char b[4] = {};

   for (int i = 0; i < 2; i++)
   {

      EXPECT_FALSE(f.m_pnetworking->resolve_ip4(b, "nosuch.test", 0));

   }

   EXPECT_EQ(f.m_pnetworking->calls_for("nosuch.test"), 2);

   ASSERT_EQ(f.m_system.m_tracer.m_linea.size(), 2u);

   for (auto & line : f.m_system.m_tracer.m_linea)
   {

      EXPECT_EQ(line.m_strText.rfind("getaddrinfo Error: ", 0), 0u) << line.m_strText;

      EXPECT_GT(line.m_strText.size(), std::string("getaddrinfo Error:  for nosuch.test").size()) << "the system's text of the error: " << line.m_strText;

      EXPECT_EQ(line.m_strText.substr(line.m_strText.size() - 16), " for nosuch.test");

      EXPECT_EQ(line.m_strText.find_first_of("\r\n"), std::string::npos) << "line breaks removed";

      EXPECT_EQ(line.m_iLevel, ::e_trace_level_error);

   }

   ASSERT_EQ(f.m_pnetworking->m_mapDnsCache.count("nosuch.test"), 1u);

   EXPECT_FALSE(f.m_pnetworking->m_mapDnsCache["nosuch.test"].m_bResolved);

}


TEST(NameResolution, OneOfSeveralAddressesIsPickedAtRandom)
{

   resolution_fixture f;

   f.m_pnetworking->m_mapNameAddresses["three.test"] = { "10.0.0.1", "fe80::9", "10.0.0.2", "10.0.0.3" };

   const char * pszaExpected[] = { "10.0.0.1", "10.0.0.2", "10.0.0.3" };

   std::srand(11);

   std::vector < int > iaPick;

   for (int i = 0; i < 12; i++)
   {

      iaPick.push_back(std::rand() % 3);

   }

   std::srand(11);

   for (int i = 0; i < 12; i++)
   {

      unsigned char b[4] = {};

      age_dns_entry(f.m_pnetworking, "three.test", 1000);

      ASSERT_TRUE(f.m_pnetworking->resolve_ip4(b, "three.test", 0));

      EXPECT_EQ(ip4_text(b), pszaExpected[iaPick[i]]) << "pick " << i << ": among the IPv4 results only";

   }

}


TEST(NameResolution, ANameWithoutIp4ResultsFailsAndLeavesTheCache)
{

   resolution_fixture f;

   f.m_pnetworking->m_mapNameAddresses["six.test"] = { "fe80::9" };

   unsigned char b[4] = {};

   EXPECT_FALSE(f.m_pnetworking->resolve_ip4(b, "six.test", 0));

   EXPECT_EQ(f.m_pnetworking->m_mapDnsCache.count("six.test"), 0u);

}


TEST(NameResolution, NumericIp6AnswersWithoutTheResolver)
{

   resolution_fixture f;

   unsigned char b[16] = {};

   EXPECT_TRUE(f.m_pnetworking->resolve_ip6(b, "::1", 0));

   EXPECT_EQ(b[15], 1);

   EXPECT_TRUE(f.m_pnetworking->m_calla.empty());

   f.m_pnetworking->m_mapNameAddresses["six.test"] = { "10.0.0.1", "fe80::9" };

   EXPECT_TRUE(f.m_pnetworking->resolve_ip6(b, "six.test", 0));

   EXPECT_EQ(b[0], 0xfe);

   EXPECT_EQ(b[15], 9);

   EXPECT_EQ(f.m_pnetworking->m_calla.back().m_iFamily, AF_INET6);

   f.m_system.m_tracer.m_linea.clear();

   EXPECT_FALSE(f.m_pnetworking->resolve_ip6(b, "nosuch.test", 0));

   EXPECT_TRUE(f.m_system.m_tracer.m_linea.empty()) << "IPv6 failures are silent";

}


TEST(NameResolution, ANumericIp6AddressIsMadeWithItsPortTracedAndPrinted)
{

   resolution_fixture f;

   f.m_system.m_tracer.m_linea.clear();

   ::testing::internal::CaptureStdout();

   auto paddress = f.m_pnetworking->create_address("::1", 0, 443);

   auto strOut = ::testing::internal::GetCapturedStdout();

   ASSERT_TRUE(paddress);

   EXPECT_TRUE(paddress->is_ipv6());

   EXPECT_EQ(dynamic_cast < ::networking_bsd::address * >(paddress.get())->family(), 23);

   EXPECT_EQ(paddress->get_port(), 443);

   const std::string strLine = "::networking_bsd::networking::create_address IPV6 numeric address : ::1";

   ASSERT_EQ(f.m_system.m_tracer.m_linea.size(), 1u);

   EXPECT_EQ(f.m_system.m_tracer.m_linea[0].m_strText, strLine);

   EXPECT_EQ(f.m_system.m_tracer.m_linea[0].m_iLevel, ::e_trace_level_information);

   EXPECT_EQ(strOut, strLine + "\n");

   EXPECT_TRUE(f.m_pnetworking->m_calla.empty());

}


TEST(NameResolution, ANumericIp4AddressIsMadeWithoutTheResolver)
{

   resolution_fixture f;

   ::testing::internal::CaptureStdout();

   auto paddress = f.m_pnetworking->create_address("127.0.0.1", 0, 80);

   auto strOut = ::testing::internal::GetCapturedStdout();

   ASSERT_TRUE(paddress);

   EXPECT_TRUE(paddress->is_ipv4());

   EXPECT_EQ(networking_test::address_text(paddress), "127.0.0.1");

   EXPECT_EQ(strOut, "::networking_bsd::networking::create_address IPV4 numeric address : 127.0.0.1\n");

}


TEST(NameResolution, PreferenceOneFallsBackToIp6AfterATracedIp4Failure)
{

   resolution_fixture f;

   f.m_pnetworking->m_mapNameAddresses["six.test"] = { "fe80::9" };

   f.m_system.m_tracer.m_linea.clear();

   ::testing::internal::CaptureStdout();

   auto paddress = f.m_pnetworking->create_address("six.test", ::networking::e_address_family_mode_ip4, 8080);

   auto strOut = ::testing::internal::GetCapturedStdout();

   ASSERT_TRUE(paddress);

   EXPECT_TRUE(paddress->is_ipv6());

   EXPECT_EQ(paddress->get_port(), 8080);

   ASSERT_EQ(f.m_pnetworking->m_calla.size(), 2u);

   EXPECT_EQ(f.m_pnetworking->m_calla[0].m_iFamily, AF_INET);

   EXPECT_EQ(f.m_pnetworking->m_calla[1].m_iFamily, AF_INET6);

   EXPECT_EQ(strOut, "converted to IPV6 address : fe80::9\n");

   EXPECT_EQ(f.m_pnetworking->m_mapDnsCache.count("six.test"), 0u) << "no IPv4 result: the cache is left as it was";

   EXPECT_FALSE(f.m_pnetworking->create_address("nosuch.test", ::networking::e_address_family_mode_ip4, 80));

   EXPECT_EQ(f.m_system.m_tracer.count_containing("getaddrinfo Error: "), 1) << "the IPv4 attempt is traced";

   EXPECT_FALSE(f.m_pnetworking->m_mapDnsCache["nosuch.test"].m_bResolved) << "and cached as failed";

}


TEST(NameResolution, WithoutIp6NamesAreTriedAsIp4Only)
{

   resolution_fixture f;

   f.m_pnetworking->m_mapNameAddresses["six.test"] = { "fe80::9" };

   EXPECT_FALSE(f.m_pnetworking->create_address("six.test", ::networking::e_address_family_mode_none, 80));

   ASSERT_EQ(f.m_pnetworking->m_calla.size(), 1u);

   EXPECT_EQ(f.m_pnetworking->m_calla[0].m_iFamily, AF_INET);

   f.m_pnetworking->m_mapNameAddresses["four.test"] = { "10.1.2.3" };

   ::string strAddress("unchanged");

   EXPECT_TRUE(f.m_pnetworking->host_address_text(strAddress, "four.test"));

   EXPECT_STREQ(strAddress.c_str(), "10.1.2.3");

   strAddress = "unchanged";

   EXPECT_FALSE(f.m_pnetworking->host_address_text(strAddress, "nosuch.test"));

   EXPECT_STREQ(strAddress.c_str(), "unchanged");

}


TEST(NameResolution, DotsAloneAreNoNumericAddress)
{

   resolution_fixture f;

   for (auto pszHost : { "...", "999.1..2" })
   {

      f.m_pnetworking->m_calla.clear();

      EXPECT_FALSE(f.m_pnetworking->create_address(pszHost, 0, 80)) << pszHost;

      ASSERT_EQ(f.m_pnetworking->m_calla.size(), 1u) << pszHost;

      EXPECT_EQ(f.m_pnetworking->m_calla[0].m_iFlags & AI_NUMERICHOST, 0) << pszHost << " is looked up as a name";

   }

}


TEST(NameResolution, FamilySpecificMakersDoNotTrace)
{

   resolution_fixture f;

   f.m_pnetworking->m_mapNameAddresses["both.test"] = { "10.0.0.5", "fe80::5" };

   f.m_system.m_tracer.m_linea.clear();

   auto paddress4 = f.m_pnetworking->create_ip4_address("both.test", 21);

   auto paddress6 = f.m_pnetworking->create_ip6_address("both.test", 22);

   ASSERT_TRUE(paddress4);

   ASSERT_TRUE(paddress6);

   EXPECT_EQ(networking_test::address_text(paddress4), "10.0.0.5");

   EXPECT_EQ(paddress4->get_port(), 21);

   EXPECT_EQ(networking_test::address_text(paddress6), "fe80::5");

   EXPECT_EQ(paddress6->get_port(), 22);

   EXPECT_TRUE(f.m_system.m_tracer.m_linea.empty());

   EXPECT_FALSE(f.m_pnetworking->create_ip4_address("nosuch.test", 1));

   EXPECT_FALSE(f.m_pnetworking->create_ip6_address("nosuch.test", 1));

}
