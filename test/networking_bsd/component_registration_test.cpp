#include "networking_test_support.h"

#include "networking_bsd/sockets/listen_socket_impl.h"
#include "networking_bsd/sockets/socket_handler.h"
#include "networking_bsd/sockets/tcp_socket.h"
#include "veru/factory/type_key.h"
#include "veru/http/message.h"
#include "veru/networking/address.h"
#include "veru/networking/networking.h"
#include "veru/sockets/listen_socket_impl.h"
#include "veru/sockets/socket_handler.h"
#include "veru/sockets/tcp_socket.h"


namespace
{


   struct registration_row
   {

      const char * m_pszInterface;
      const char * m_pszImplementation;

   };


   const registration_row g_registrationrowa[] =
   {
      { "networking::address", "networking_bsd::address" },
      { "networking::networking", "networking_bsd::networking" },
      { "sockets::socket_handler", "sockets_bsd::socket_handler" },
      { "sockets::listen_socket_impl", "sockets_bsd::listen_socket_impl" },
      { "sockets::tcp_socket", "sockets_bsd::tcp_socket" },
      { "nano::http::get", "http::message" },
   };


   ::pointer < ::factory::factory > new_factory()
   {

      return ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   }


} // namespace


TEST(ComponentRegistration, EachOfTheSixKeysMakesItsWinsockImplementation)
{

   auto pfactory = new_factory();

   ::networking_bsd_factory(pfactory);

   for (auto & row : g_registrationrowa)
   {

      auto pitem = pfactory->get_item(::atom(row.m_pszInterface));

      ASSERT_TRUE(::factory::has_item(pitem)) << row.m_pszInterface;

      EXPECT_STREQ(pitem->base_type_name().c_str(), row.m_pszInterface);

      EXPECT_STREQ(pitem->implementation_type_name().c_str(), row.m_pszImplementation);

   }

   EXPECT_STREQ(::factory::key_of < ::sockets::tcp_socket >().as_string().c_str(), "sockets::tcp_socket") << "keys are type names without \"class \"";

   auto pparticle = pfactory->get_item(::factory::key_of < ::sockets::tcp_socket >())->__call__create_particle();

   EXPECT_NE(dynamic_cast < ::sockets_bsd::tcp_socket * >(pparticle.get()), nullptr);

   pparticle = pfactory->get_item(::factory::key_of < ::sockets::socket_handler >())->__call__create_particle();

   EXPECT_NE(dynamic_cast < ::sockets_bsd::socket_handler * >(pparticle.get()), nullptr);

   pparticle = pfactory->get_item(::factory::key_of < ::sockets::listen_socket_impl >())->__call__create_particle();

   EXPECT_NE(dynamic_cast < ::sockets_bsd::listen_socket_impl * >(pparticle.get()), nullptr);

}


TEST(ComponentRegistration, TheBaseLayersHttpGetItemGivesWayToTheMessage)
{

   networking_test::network_system system;

   auto pfactory = system.m_psystem->m_pfactoryProcess;

   auto pparticle = pfactory->get_item(::factory::key_of < ::nano::http::get >())->__call__create_particle();

   EXPECT_NE(dynamic_cast < ::http::message * >(pparticle.get()), nullptr) << "the system's own item was replaced";

   auto pget = pfactory->create < ::nano::http::get >(system.m_psystem);

   EXPECT_NE(dynamic_cast < ::http::message * >(pget.get()), nullptr);

}


TEST(ComponentRegistration, RegisteringTwiceKeepsOneItemPerKeyAndReleasesTheOldOnes)
{

   auto pfactory = new_factory();

   ::networking_bsd_factory(pfactory);

   std::vector < ::pointer < ::factory::factory_item_interface > > itema;

   for (auto & row : g_registrationrowa)
   {

      itema.push_back(pfactory->get_item(::atom(row.m_pszInterface)));

      EXPECT_EQ(itema.back()->m_countReference, 2) << "the map's and the test's";

   }

   auto iEntries = pfactory->get_count();

   ::networking_bsd_factory(pfactory);

   EXPECT_EQ(pfactory->get_count(), iEntries) << "one entry per key";

   for (size_t i = 0; i < itema.size(); i++)
   {

      auto & row = g_registrationrowa[i];

      EXPECT_EQ(itema[i]->m_countReference, 1) << "the map let go of the old item of " << row.m_pszInterface;

      auto pitem = pfactory->get_item(::atom(row.m_pszInterface));

      EXPECT_NE(pitem.get(), itema[i].get()) << "a fresh item for " << row.m_pszInterface;

      EXPECT_STREQ(pitem->implementation_type_name().c_str(), row.m_pszImplementation);

   }

}
