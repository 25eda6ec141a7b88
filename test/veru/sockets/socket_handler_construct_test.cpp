#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/factory/factory_item_interface.h"
#include "veru/factory/type_key.h"
#include "veru/object/object.h"
#include "veru/sockets/socket_handler.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // Remembers who initialised it and makes no engine handler of its own.
   class remembering_socket_handler :
      public ::sockets::socket_handler
   {
   public:


      ::particle * m_pparticleInitializedBy = nullptr;


      void initialize(::particle * pparticleOwner) override { m_pparticleInitializedBy = pparticleOwner; }

      void erase(::sockets::base_socket *) override {}
      bool is_added(::sockets::base_socket *) override { return false; }
      bool has_descriptor(::sockets::socket_id) override { return false; }


   };


   // An item that makes something, or nothing, under the socket handler's key.
   class making_item :
      public ::factory::factory_item_interface
   {
   public:


      bool m_bMakes = true;


      ::pointer < ::particle > __call__create_particle() override
      {

         if (!m_bMakes)
         {

            return {};

         }

         return ::pointer < ::particle >::adopt(new ::object());

      }


   };


   // Its own factory map stands for the process's.
   class caller :
      public ::object
   {
   public:


      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());


      ::factory::factory * factory_map() override { return m_pfactory; }


   };


   std::string message_thrown(::particle * pparticle, ::factory::factory * pfactory, bool & bThrown)
   {

      ::pointer < ::sockets::socket_handler > psockethandler;

      bThrown = false;

      try
      {

         ::factory::__øconstruct(pparticle, pfactory, psockethandler);

      }
      catch (const ::exception & exception)
      {

         bThrown = true;

         return exception.m_strMessage.c_str();

      }

      return {};

   }


} // namespace


TEST(SocketHandlerConstruct, WithoutAnItemOrWithOneThatMakesNothingTheExceptionHasNoMessage)
{

   auto pcaller = ::pointer < caller >::adopt(new caller());

   bool bThrown = false;

   EXPECT_EQ(message_thrown(pcaller, nullptr, bThrown), "");

   EXPECT_TRUE(bThrown) << "no item in the caller's map";

   auto pitem = ::pointer < making_item >::adopt(new making_item());

   pitem->m_bMakes = false;

   pcaller->m_pfactory->get_factory_item(::factory::key_of < ::sockets::socket_handler >()) = pitem;

   EXPECT_EQ(message_thrown(pcaller, nullptr, bThrown), "");

   EXPECT_TRUE(bThrown) << "an item that makes nothing";

}


TEST(SocketHandlerConstruct, TheHandlerIsInitialisedWithTheCallerAndAnObjectOfAnotherKindGivesNone)
{

   auto pcaller = ::pointer < caller >::adopt(new caller());

   pcaller->m_pfactory->add_factory_item < remembering_socket_handler, ::sockets::socket_handler >();

   ::pointer < ::sockets::socket_handler > psockethandler;

   ::factory::__øconstruct(pcaller, nullptr, psockethandler);

   auto premembering = dynamic_cast < remembering_socket_handler * >(psockethandler.m_p);

   ASSERT_NE(premembering, nullptr) << "made through the caller's own map";

   EXPECT_EQ(premembering->m_pparticleInitializedBy, (::particle *) pcaller.m_p);

   auto pfactoryGiven = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   pfactoryGiven->get_factory_item(::factory::key_of < ::sockets::socket_handler >()) = ::pointer < making_item >::adopt(new making_item());

   EXPECT_NO_THROW(::factory::__øconstruct(pcaller, pfactoryGiven, psockethandler));

   EXPECT_EQ(psockethandler.m_p, nullptr) << "the given map's object is no socket handler";

}
