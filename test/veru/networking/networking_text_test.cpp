#include "veru/exception/parsing_exception.h"
#include "veru/factory/construct.h"
#include "veru/networking/address.h"
#include "veru/networking/networking.h"
#include "veru/platform/system.h"
#include "veru/sockets/socket_thread.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // The interface alone: its own bodies answer.
   ::pointer < ::networking::networking > new_networking()
   {

      return ::pointer < ::networking::networking >::adopt(new ::networking::networking());

   }


   // Records which address maker the interface's create_address chose.
   class recording_networking :
      public ::networking::networking
   {
   public:


      std::string m_strMade;
      bool m_bIp6Internet = false;


      ::pointer < ::networking::address > create_ip4_address(const ::scoped_string & scopedstrHost, unsigned short uPort) override
      {

         m_strMade = "ip4 " + std::string(::string(scopedstrHost).c_str()) + " " + std::to_string(uPort);

         return {};

      }


      ::pointer < ::networking::address > create_ip6_address(const ::scoped_string & scopedstrHost, unsigned short uPort) override
      {

         m_strMade = "ip6 " + std::string(::string(scopedstrHost).c_str()) + " " + std::to_string(uPort);

         return {};

      }


      bool has_ip6_internet() override
      {

         return m_bIp6Internet;

      }


   };


   std::string networking_text(const ::string & str)
   {

      return str.c_str();

   }


} // namespace


TEST(NetworkingText, UrlEncodeKeepsLettersAndDigitsOnly)
{

   auto pnetworking = new_networking();

   struct case_t { const char * m_pszInput; const char * m_pszExpected; };

   const case_t casea[] =
   {
      { "a b&c", "a+b%26c" },
      { "\xC3\xA9", "%C3%A9" },
      { "", "" },
      { "Az09", "Az09" },
      { "-._~", "%2D%2E%5F%7E" },
      { "100%", "100%25" },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(networking_text(pnetworking->url_encode(c.m_pszInput)), c.m_pszExpected) << c.m_pszInput;

   }

}


TEST(NetworkingText, UrlDecodeCopiesWhatIsNoEscape)
{

   auto pnetworking = new_networking();

   struct case_t { const char * m_pszInput; const char * m_pszExpected; };

   const case_t casea[] =
   {
      { "%41%zz+%4", "A%zz %4" },
      { "%c3%A9", "\xC3\xA9" },
      { "%", "%" },
      { "a+b%26c", "a b&c" },
      { "", "" },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(networking_text(pnetworking->url_decode(c.m_pszInput)), c.m_pszExpected) << c.m_pszInput;

   }

}


// Four groups of one to three digits, each at most 255: counting dots alone let "..." and
// "999.1..2" pass as IPv4 addresses.
TEST(NetworkingText, IsIp4TakesFourDecimalGroupsUpTo255)
{

   auto pnetworking = new_networking();

   struct case_t { const char * m_pszInput; bool m_bExpected; };

   const case_t casea[] =
   {
      { "192.168.0.1", true },
      { "1.2.3.4", true },
      { "0.0.0.0", true },
      { "255.255.255.255", true },
      { "1.2.3", false },
      { "1.2.3.4.5", false },
      { "", false },
      { "1.2.a.4", false },
      { "1.2.3.4.", false },
      { "a.b.c.d", false },
      { "...", false },
      { "999.1..2", false },
      { "256.1.1.1", false },
      { "1.2.3.1000", false },
      { ".1.2.3", false },
      { "1.2.3.4 ", false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(pnetworking->is_ip4(c.m_pszInput), c.m_bExpected) << "\"" << c.m_pszInput << "\"";

   }

}


TEST(NetworkingText, IsIp6CountsColonsAndChecksTheLeadingGroups)
{

   auto pnetworking = new_networking();

   struct case_t { const char * m_pszInput; bool m_bExpected; };

   const case_t casea[] =
   {
      { "fe80::1", true },
      { "::ffff:1.2.3.4", true },
      { "::1", true },
      { "1:2:3:4:5:6:7:8", true },
      { "1:2", false },
      { "1:2:3:4:5:6:7:8:9", false },
      { "12345::1", false },
      { "", false },
      { "g::1", false },
      { "1::2.3.4", false },
      { "1.2.3.4", false },
      // Only the groups before the first empty one are looked at.
      { "1::zzzzz", true },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(pnetworking->is_ip6(c.m_pszInput), c.m_bExpected) << "\"" << c.m_pszInput << "\"";

   }

}


TEST(NetworkingText, ServiceNamesAndPorts)
{

   auto pnetworking = new_networking();

   EXPECT_EQ(networking_text(pnetworking->service_name(80)), "http");

   EXPECT_EQ(networking_text(pnetworking->service_name(443)), "https");

   EXPECT_EQ(networking_text(pnetworking->service_name(8080)), "");

   struct case_t { const char * m_pszInput; int m_iExpected; };

   const case_t casea[] =
   {
      { "HTTPS", 443 },
      { "8080", 8080 },
      { " 8080 ", 8080 },
      { "HTTP", 80 },
      { "Https", 443 },
      { "http", 80 },
      { "", 0 },
      { "gopher", 0 },
      { "80a", 0 },
      { "99999999999999999999", 2147483647 },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(pnetworking->service_port(c.m_pszInput), c.m_iExpected) << "\"" << c.m_pszInput << "\"";

   }

}


// Without an engine the interface answers as if done and finds no service.
TEST(NetworkingText, TheBareInterfaceAnswersItsDefaults)
{

   auto pnetworking = new_networking();

   EXPECT_TRUE(pnetworking->is_initialized());

   ::string str("kept");

   EXPECT_TRUE(pnetworking->host_address_text(str, "example.test"));

   EXPECT_TRUE(pnetworking->reverse(str, nullptr));

   EXPECT_EQ(networking_text(str), "kept");

   unsigned short uPort = 7;

   EXPECT_FALSE(pnetworking->lookup_service_port("gopher", uPort, 0));

   EXPECT_EQ(uPort, 0);

}


TEST(NetworkingText, CreateAddressTakesNumericTextsOnly)
{

   auto pnetworking = ::pointer < recording_networking >::adopt(new recording_networking());

   pnetworking->create_address("10.0.0.1", 0, 8080);

   EXPECT_EQ(pnetworking->m_strMade, "ip4 10.0.0.1 8080");

   pnetworking->create_address("fe80::1", 0, 443);

   EXPECT_EQ(pnetworking->m_strMade, "ip6 fe80::1 443");

   for (auto pszHost : { "example", "...", "999.1..2" })
   {

      try
      {

         pnetworking->create_address(pszHost, 0, 80);

         ADD_FAILURE() << pszHost << " was taken";

      }
      catch (const ::parsing_exception & exception)
      {

         EXPECT_EQ(networking_text(exception.m_strMessage), "Unrecognized networking IP address") << pszHost;

      }

   }

}


TEST(NetworkingText, ReverseTextOfNoAddressThrows)
{

   auto pnetworking = new_networking();

   EXPECT_THROW(pnetworking->reverse_text(nullptr), ::exception);

}


TEST(NetworkingText, InitializeRegistersTheSocketThreadOnceAndPicksTheFamilyMode)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pfactory = ::factory::process_factory();

   ASSERT_NE(pfactory, nullptr);

   auto key = ::factory::key_of < ::sockets::socket_thread >();

   EXPECT_FALSE(pfactory->has_factory_item(key));

   auto pnetworkingIp4 = ::pointer < recording_networking >::adopt(new recording_networking());

   pnetworkingIp4->initialize(psystem);

   ASSERT_TRUE(pfactory->has_factory_item(key));

   EXPECT_EQ(pnetworkingIp4->m_iDefaultAddressFamilyMode, ::networking::e_address_family_mode_ip4);

   auto pitemFirst = pfactory->get_item(key);

   auto pnetworkingIp6 = ::pointer < recording_networking >::adopt(new recording_networking());

   pnetworkingIp6->m_bIp6Internet = true;

   pnetworkingIp6->initialize(psystem);

   EXPECT_EQ(pfactory->get_item(key).get(), pitemFirst.get()) << "an item already there stays";

   EXPECT_EQ(pnetworkingIp6->m_iDefaultAddressFamilyMode, ::networking::e_address_family_mode_ip6);

   ::pointer < ::sockets::socket_thread > psocketthread;

   ::factory::__øconstruct(psystem, pfactory, psocketthread);

   EXPECT_TRUE(psocketthread);

}
