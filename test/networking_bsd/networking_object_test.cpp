#include "networking_test_support.h"

#include "networking_bsd/networking/address.h"
#include "veru/networking/address.h"

#include <regex>
#include <thread>


namespace
{


   class plain_address :
      public ::networking::address
   {
   };


   // The local host's name resolves to an address once, however many threads ask first; each
   // resolution takes a while and is watched for overlapping another.
   class slow_networking :
      public networking_test::counting_networking
   {
   public:


      std::atomic < int > m_iLocalCalls{ 0 };
      std::atomic < int > m_iInFlight{ 0 };
      std::atomic < int > m_iMostInFlight{ 0 };


      bool resolve_ip4(unsigned char * pbAddress, const ::scoped_string & scopedstrHost, int iResolverFlags) override
      {

         m_iLocalCalls++;

         int iInFlight = ++m_iInFlight;

         if (iInFlight > m_iMostInFlight)
         {

            m_iMostInFlight = iInFlight;

         }

         ::Sleep(50);

         m_iInFlight--;

         return false;

      }


   };


} // namespace


TEST(NetworkingObject, UniqueNamesCountFromZeroAfterInitialize)
{

   networking_test::network_system system;

   auto pnetworking = networking_test::new_counting_networking(system.m_psystem);

   EXPECT_STREQ(pnetworking->unique_name().c_str(), "----0123456789AB__67");

   EXPECT_STREQ(pnetworking->unique_name().c_str(), "----DEFGHIJKLMNO__80");

   auto iBefore = pnetworking->m_iNameCounter;

   auto strThird = pnetworking->unique_name();

   EXPECT_GE(pnetworking->m_iNameCounter - iBefore, 13);

   EXPECT_STRNE(strThird.c_str(), "----DEFGHIJKLMNO__80");

   pnetworking->unique_name();

   EXPECT_STREQ(pnetworking->unique_name().c_str(), "----qrstuvwxyz01__178") << "the counter taken modulo 128";

}


TEST(NetworkingObject, SocketAddressTextsJoinAddressAndPort)
{

   networking_test::network_system system;

   auto pnetworking = networking_test::new_counting_networking(system.m_psystem);

   auto paddress4 = pnetworking->create_address("127.0.0.1", 0, 443);

   auto paddress6 = pnetworking->create_address("fe80::1", 0, 8080);

   auto paddressEmpty = ::pointer < ::networking_bsd::address >::adopt(new ::networking_bsd::address());

   paddressEmpty->set_port(80);

   EXPECT_STREQ(pnetworking->socket_address_text(dynamic_cast < ::networking_bsd::address * >(paddress4.get())->sockaddr_data()).c_str(), "127.0.0.1:443");

   EXPECT_STREQ(pnetworking->socket_address_text(dynamic_cast < ::networking_bsd::address * >(paddress6.get())->sockaddr_data()).c_str(), "fe80::1:8080");

   EXPECT_STREQ(pnetworking->socket_address_text(paddressEmpty->sockaddr_data()).c_str(), "");

   EXPECT_STREQ(pnetworking->address_ip_text(paddress4).c_str(), "127.0.0.1");

   EXPECT_STREQ(pnetworking->address_ip_text(paddress6).c_str(), "fe80::1");

   auto paddressPlain = ::pointer < plain_address >::adopt(new plain_address());

   EXPECT_STREQ(pnetworking->address_ip_text(paddressPlain).c_str(), "") << "an address of another class";

   EXPECT_STREQ(pnetworking->address_service_name(paddress4).c_str(), "https");

}


TEST(NetworkingObject, Ip6BytesCompareFromTheFirst)
{

   networking_test::network_system system;

   auto pnetworking = networking_test::new_counting_networking(system.m_psystem);

   unsigned char bA[16] = {};

   unsigned char bB[16] = {};

   EXPECT_EQ(pnetworking->compare_ip6(bA, bB), 0);

   bB[15] = 1;

   EXPECT_EQ(pnetworking->compare_ip6(bA, bB), -1);

   bA[0] = 0x80;

   EXPECT_EQ(pnetworking->compare_ip6(bA, bB), 1) << "unsigned bytes";

}


TEST(NetworkingObject, ServicePortsLookUpOtherNames)
{

   networking_test::network_system system;

   auto pnetworking = networking_test::new_counting_networking(system.m_psystem);

   EXPECT_EQ(pnetworking->service_port(" 8080 "), 8080);

   EXPECT_EQ(pnetworking->service_port("HTTP"), 80);

   EXPECT_EQ(pnetworking->service_port("Https"), 443);

   EXPECT_EQ(pnetworking->calls_for(""), 0) << "decimal texts and the two web services need no look-up";

   EXPECT_EQ(pnetworking->service_port(""), 0);

   EXPECT_EQ(pnetworking->calls_for(""), 1) << "an empty text goes to the look-up, which finds nothing";

   EXPECT_EQ(pnetworking->service_port("ftp"), 21) << "other names are looked up";

   EXPECT_EQ(pnetworking->calls_for(""), 2);

   unsigned short uPort = 1;

   EXPECT_FALSE(pnetworking->lookup_service_port("nosuchservice", uPort, 0));

   EXPECT_EQ(uPort, 0);

   // The resolver takes any number, keeping its low 16 bits: 65536 would be port 0.
   struct case_t { const char * pszService; bool bFound; unsigned short uPort; };

   const case_t casea[] =
   {
      { "65535", true, 65535 },
      { "0", true, 0 },
      { "65536", false, 0 },
      { "70000", false, 0 },
      { " 70000 ", false, 0 },
      { "99999999999999999999", false, 0 },
   };

   for (auto & c : casea)
   {

      uPort = 1;

      EXPECT_EQ(pnetworking->lookup_service_port(c.pszService, uPort, 0), c.bFound) << c.pszService;

      EXPECT_EQ(uPort, c.uPort) << c.pszService;

   }

}


TEST(NetworkingObject, TheLocalHostIsResolvedOnceAcrossThreads)
{

   networking_test::network_system system;

   auto pnetworking = ::pointer < slow_networking >::adopt(new slow_networking());

   pnetworking->initialize(system.m_psystem);

   std::string strFirst;

   std::string strSecond;

   std::thread threadFirst([&] { strFirst = pnetworking->local_host_name().c_str(); });

   std::thread threadSecond([&] { strSecond = pnetworking->local_ip4_text().c_str(); });

   threadFirst.join();

   threadSecond.join();

   pnetworking->local_ip6_text();

   EXPECT_EQ(pnetworking->m_iLocalCalls, 1);

   EXPECT_FALSE(strFirst.empty());

   EXPECT_EQ(strSecond, "") << "the name did not resolve";

   EXPECT_TRUE(pnetworking->m_bLocalResolved);

   std::thread threadThird([&] { pnetworking->resolve_local(); });

   std::thread threadFourth([&] { pnetworking->resolve_local(); });

   threadThird.join();

   threadFourth.join();

   EXPECT_EQ(pnetworking->m_iLocalCalls, 3);

   EXPECT_EQ(pnetworking->m_iMostInFlight, 1) << "resolutions of the local host never overlap";

   // Asked first, the address bytes resolve the local host as the texts do.
   for (int iFamily : { 4, 6 })
   {

      auto pnetworkingBytes = ::pointer < slow_networking >::adopt(new slow_networking());

      pnetworkingBytes->initialize(system.m_psystem);

      iFamily == 4 ? pnetworkingBytes->local_ip4() : pnetworkingBytes->local_ip6();

      EXPECT_EQ(pnetworkingBytes->m_iLocalCalls, 1) << "IPv" << iFamily;

      EXPECT_TRUE(pnetworkingBytes->m_bLocalResolved) << "IPv" << iFamily;

   }

}


TEST(NetworkingObject, InitializeDrawsASessionTicketKeyOnce)
{

   networking_test::network_system system;

   auto pnetworkingA = networking_test::new_counting_networking(system.m_psystem);

   auto pnetworkingB = networking_test::new_counting_networking(system.m_psystem);

   unsigned char bZero[48] = {};

   EXPECT_NE(std::memcmp(pnetworkingA->m_uchaTicketKey, bZero, 48), 0);

   EXPECT_NE(std::memcmp(pnetworkingA->m_uchaTicketKey, pnetworkingB->m_uchaTicketKey, 48), 0);

   unsigned char bKey[48];

   std::memcpy(bKey, pnetworkingA->m_uchaTicketKey, 48);

   pnetworkingA->unique_name();

   pnetworkingA->initialize(system.m_psystem);

   EXPECT_EQ(std::memcmp(pnetworkingA->m_uchaTicketKey, bKey, 48), 0) << "a second initialize does nothing";

   EXPECT_STRNE(pnetworkingA->unique_name().c_str(), "----0123456789AB__67");

   EXPECT_TRUE(pnetworkingA->is_initialized());

   pnetworkingA->finalize();

   EXPECT_FALSE(pnetworkingA->is_initialized());

}


TEST(NetworkingObject, TheSystemMakesOneNetworkingObjectThroughTheFactory)
{

   networking_test::network_system system;

   auto pnetworking = system.m_psystem->networking();

   ASSERT_NE(dynamic_cast < ::networking_bsd::networking * >(pnetworking), nullptr);

   EXPECT_EQ(system.m_psystem->networking(), pnetworking);

   EXPECT_TRUE(pnetworking->is_initialized());

   EXPECT_EQ(pnetworking->m_iDefaultAddressFamilyMode, ::networking::e_address_family_mode_ip4) << "the node does not assume IPv6";

   system.m_psystem->release_networking();

   EXPECT_FALSE(system.m_psystem->m_pnetworking);

}


TEST(NetworkingObject, InterfaceAddressesAreListedWithTheirReport)
{

   networking_test::network_system system;

   auto pnetworking = networking_test::new_counting_networking(system.m_psystem);

   auto addressa = pnetworking->list_interface_addresses();

   EXPECT_EQ(system.m_tracer.count_containing("Calling GetAdaptersAddresses function with family = AF_UNSPEC\n\n"), 1);

   bool bLoopback = false;

   for (::collection::index i = 0; i < addressa.size(); i++)
   {

      EXPECT_EQ(addressa[i]->m_iItem, i);

      bLoopback = bLoopback || std::string(addressa[i]->address_text().c_str()) == "127.0.0.1";

   }

   EXPECT_TRUE(bLoopback) << "the loopback interface is listed";

   // Each address has its family's length, and the report counts what the listing gives.
   for (auto & paddress : addressa)
   {

      auto paddressEngine = dynamic_cast < ::networking_bsd::address * >(paddress.get());

      ASSERT_NE(paddressEngine, nullptr);

      EXPECT_EQ(paddressEngine->address_length(), paddress->is_ipv4() ? (int) sizeof(::sockaddr_in) : (int) sizeof(::sockaddr_in6)) << paddress->address_text().c_str();

   }

   std::string strReport;

   for (auto & line : system.m_tracer.m_linea)
   {

      strReport += line.m_strText;

   }

   std::regex regexCount("\tNumber of Unicast Addresses: (\\d+)\n");

   long long iUnicast = 0;

   for (auto it = std::sregex_iterator(strReport.begin(), strReport.end(), regexCount); it != std::sregex_iterator(); ++it)
   {

      iUnicast += std::stoll((*it)[1].str());

   }

   EXPECT_EQ(iUnicast, (long long) addressa.size()) << strReport;

   EXPECT_EQ(strReport.find("Number of Unicast Addresses: 0"), std::string::npos) << "none is told as none";

   std::regex regexPhysical("\tPhysical address: ([^\n]*)\n");

   for (auto it = std::sregex_iterator(strReport.begin(), strReport.end(), regexPhysical); it != std::sregex_iterator(); ++it)
   {

      EXPECT_TRUE(std::regex_match((*it)[1].str(), std::regex("([0-9A-F]{2}-)*[0-9A-F]{2}"))) << (*it)[1].str();

   }

   EXPECT_EQ(strReport.find("-\tFlags"), std::string::npos) << "no byte past the address's length";

}


namespace
{


   // The first call says the list needs more than the first buffer holds.
   class growing_adapter_networking :
      public networking_test::counting_networking
   {
   public:


      std::vector < unsigned long > m_ulaSizeOffered;


      unsigned long get_adapters_addresses(unsigned long ulFamily, unsigned long ulFlags, void * pAdapterAddresses, unsigned long * pulSize) override
      {

         m_ulaSizeOffered.push_back(*pulSize);

         if (m_ulaSizeOffered.size() == 1)
         {

            *pulSize = 40000;

            return ERROR_BUFFER_OVERFLOW;

         }

         return ::networking_bsd::networking::get_adapters_addresses(ulFamily, ulFlags, pAdapterAddresses, pulSize);

      }


   };


} // namespace


TEST(NetworkingObject, AnAdapterListingThatNeedsMoreRoomIsAskedAgainWithTheSizeGiven)
{

   networking_test::network_system system;

   auto pnetworking = ::pointer < growing_adapter_networking >::adopt(new growing_adapter_networking());

   pnetworking->initialize(system.m_psystem);

   auto addressa = pnetworking->list_interface_addresses();

   ASSERT_EQ(pnetworking->m_ulaSizeOffered.size(), 2u);

   EXPECT_EQ(pnetworking->m_ulaSizeOffered[0], 15000u);

   EXPECT_EQ(pnetworking->m_ulaSizeOffered[1], 40000u);

   EXPECT_GT(addressa.size(), 0);

   EXPECT_EQ(system.m_tracer.count_containing("Call to GetAdaptersAddresses failed"), 0);

}


TEST(NetworkingObject, NeighbourAddressesAreNumbered)
{

   networking_test::network_system system;

   auto pnetworking = networking_test::new_counting_networking(system.m_psystem);

   auto addressa = pnetworking->list_neighbour_addresses();

   for (::collection::index i = 0; i < addressa.size(); i++)
   {

      EXPECT_EQ(addressa[i]->m_iItem, i);

      EXPECT_TRUE(addressa[i]->is_ipv4());

   }

}

