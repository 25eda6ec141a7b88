#include "networking_test_support.h"

#include "veru/exception/exception.h"
#include "veru/exception/not_implemented.h"
#include "veru/networking/address.h"

#include <cstring>


namespace
{


   ::pointer < ::networking_bsd::address > new_address()
   {

      return ::pointer < ::networking_bsd::address >::adopt(new ::networking_bsd::address());

   }


   ::pointer < ::networking_bsd::address > ip4_address(const char * pszAddress, unsigned short uPort)
   {

      auto paddress = new_address();

      paddress->set_family(::networking_bsd::family_ip4);

      ::inet_pton(AF_INET, pszAddress, paddress->ip4_bytes());

      paddress->set_port(uPort);

      return paddress;

   }


   ::pointer < ::networking_bsd::address > ip6_address(const char * pszAddress, unsigned short uPort)
   {

      unsigned char b[16] = {};

      ::inet_pton(AF_INET6, pszAddress, b);

      auto paddress = new_address();

      paddress->set_ip6(b, uPort);

      return paddress;

   }


} // namespace


TEST(NetworkAddress, ANewAddressIsEmpty)
{

   auto paddress = new_address();

   EXPECT_FALSE(paddress->is_valid());

   EXPECT_EQ(paddress->address_length(), 0);

   EXPECT_EQ(paddress->get_port(), 0);

   EXPECT_STREQ(paddress->address_text().c_str(), "");

   EXPECT_EQ(paddress->m_iLength, -1);

}


TEST(NetworkAddress, PortsAreHeldInNetworkOrder)
{

   auto paddress = new_address();

   paddress->set_port(8080);

   EXPECT_EQ(paddress->get_port(), 8080);

   EXPECT_EQ(paddress->m_sockaddr[2], 0x1F);

   EXPECT_EQ(paddress->m_sockaddr[3], 0x90);

   EXPECT_EQ(paddress->port_plus(1), 8081);

   paddress->set_port(65535);

   EXPECT_EQ(paddress->port_plus(1), 0);

   EXPECT_EQ(paddress->port_plus(2), 1);

}


TEST(NetworkAddress, SameNetUnderAMask)
{

   struct case_t { const char * m_pszA; const char * m_pszB; const char * m_pszMask; bool m_bSame; };

   const case_t casea[] =
   {
      { "10.1.2.3", "10.1.9.9", "255.255.0.0", true },
      { "10.1.2.3", "10.1.9.9", "255.255.255.0", false },
      { "10.1.2.3", "10.2.2.3", "255.0.0.0", true },
      { "10.1.2.3", "10.1.2.3", "255.255.255.255", true },
   };

   for (auto & c : casea)
   {

      auto paddress = ip4_address(c.m_pszA, 80);

      EXPECT_EQ(paddress->is_in_same_net(ip4_address(c.m_pszB, 81), ip4_address(c.m_pszMask, 0)), c.m_bSame) << c.m_pszA << " " << c.m_pszB << " " << c.m_pszMask;

   }

   auto paddress6 = ip6_address("fe80::1", 0);

   EXPECT_TRUE(paddress6->is_in_same_net(ip6_address("fe80::2", 0), ip6_address("ffff:ffff:ffff:ffff::", 0)));

   EXPECT_FALSE(paddress6->is_in_same_net(ip6_address("fe81::1", 0), ip6_address("ffff:ffff:ffff:ffff::", 0)));

   EXPECT_FALSE(ip4_address("10.1.2.3", 0)->is_in_same_net(ip6_address("::1", 0), ip4_address("0.0.0.0", 0))) << "families differ";

   EXPECT_FALSE(ip4_address("10.1.2.3", 0)->is_in_same_net(nullptr, ip4_address("0.0.0.0", 0)));

   // The scope id takes no part, even under a mask whose scope bytes are all set.
   auto paddressScoped = ip6_address("fe80::1", 0);

   auto paddressMask = ip6_address("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", 0);

   paddressScoped->m_sockaddr[24] = 1;

   paddressMask->m_sockaddr[24] = 0xFF;

   EXPECT_TRUE(paddressScoped->is_in_same_net(ip6_address("fe80::1", 0), paddressMask));

}


TEST(NetworkAddress, EqualityTakesFamilyPortAndBytes)
{

   EXPECT_TRUE(ip4_address("127.0.0.1", 80)->is_equal(ip4_address("127.0.0.1", 80)));

   EXPECT_FALSE(ip4_address("127.0.0.1", 80)->is_equal(ip4_address("127.0.0.1", 81)));

   EXPECT_FALSE(ip4_address("127.0.0.1", 80)->is_equal(ip4_address("127.0.0.2", 80)));

   EXPECT_FALSE(ip4_address("0.0.0.0", 80)->is_equal(ip6_address("::", 80))) << "an IPv4 and an IPv6 address";

   EXPECT_TRUE(ip6_address("fe80::1", 443)->is_equal(ip6_address("fe80::1", 443)));

   EXPECT_FALSE(ip6_address("fe80::1", 443)->is_equal(nullptr));

}


TEST(NetworkAddress, SetIp6TurnsAnIp4AddressIntoAnIp6One)
{

   auto paddress = ip4_address("10.1.2.3", 80);

   paddress->m_iLength = 16;

   EXPECT_EQ(paddress->address_length(), 16);

   ::memset(paddress->m_sockaddr + 24, 0x5A, 4);

   // One byte past the 16 is no part of the address.
   unsigned char b[17] = {};

   b[16] = 0xEE;

   ::inet_pton(AF_INET6, "fe80::1", b);

   paddress->set_ip6(b, 443);

   for (int i = 24; i < 28; i++)
   {

      EXPECT_EQ(paddress->m_sockaddr[i], 0x5A) << "the scope id keeps its value, byte " << i;

   }

   EXPECT_EQ(paddress->family(), 23);

   EXPECT_EQ(paddress->m_iLength, -1);

   EXPECT_EQ(paddress->address_length(), 28);

   EXPECT_EQ(paddress->get_port(), 443);

   EXPECT_STREQ(paddress->address_text().c_str(), "fe80::1");

   EXPECT_TRUE(paddress->is_ipv6());

   EXPECT_FALSE(paddress->is_ipv4());

}


TEST(NetworkAddress, LengthsFollowTheFamily)
{

   EXPECT_EQ(ip4_address("127.0.0.1", 0)->address_length(), 16);

   EXPECT_EQ(ip6_address("::1", 0)->address_length(), 28);

   auto paddress = new_address();

   paddress->m_iLength = 5;

   EXPECT_EQ(paddress->address_length(), 5) << "an empty address keeps a length it was given";

   paddress->set_family(1);

   EXPECT_THROW(paddress->address_length(), ::not_implemented);

   EXPECT_STREQ(ip4_address("127.0.0.1", 0)->address_text().c_str(), "127.0.0.1");

}


TEST(NetworkAddress, AnAddressTextThatCannotBeMadeThrows)
{

   unsigned char b[16] = {};

   try
   {

      ::networking_bsd::ip_address_text(99, b);

      FAIL() << "family 99 has a text";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Failed to convert IP4 Address to text");

   }

}


namespace
{


   // An engine's address that knows only its family.
   class family_only_address :
      public ::networking::address
   {
   public:


      bool m_bIp4 = false;
      bool m_bIp6 = false;


      bool is_ipv4() override { return m_bIp4; }
      bool is_ipv6() override { return m_bIp6; }


   };


} // namespace


TEST(NetworkAddress, TheInterfaceAloneAnswersAnEmptyAddressAndValidityByEitherFamily)
{

   ::networking::address address;

   EXPECT_EQ(address.get_port(), 0);
   EXPECT_EQ(address.port_plus(3), 3);
   EXPECT_FALSE(address.is_equal(&address));
   EXPECT_FALSE(address.is_ipv4());
   EXPECT_FALSE(address.is_ipv6());
   EXPECT_FALSE(address.is_valid());

   family_only_address addressIp4;

   addressIp4.m_bIp4 = true;

   EXPECT_TRUE(addressIp4.is_valid());

   family_only_address addressIp6;

   addressIp6.m_bIp6 = true;

   EXPECT_TRUE(addressIp6.is_valid());

}
