#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/factory/factory_item_interface.h"
#include "veru/factory/type_key.h"
#include "veru/object/object.h"
#include "veru/sockets/socket_handler.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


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


   // The implementation a handler interface makes: it records what reaches it.
   class recording_socket_handler :
      public ::sockets::socket_handler
   {
   public:


      std::vector < std::string > m_straCall;
      long long m_iCount = 3;
      bool m_bHandlerFlag = false;
      bool m_bDetached = false;


      void initialize(::particle * pparticleOwner) override { ::object::initialize(pparticleOwner); }
      void erase(::sockets::base_socket *) override {}
      bool is_added(::sockets::base_socket *) override { return false; }
      bool has_descriptor(::sockets::socket_id) override { return false; }
      int select(int iSeconds, int iMicroseconds) override { m_straCall.push_back("select " + std::to_string(iSeconds) + " " + std::to_string(iMicroseconds)); return 7; }
      long long get_count() override { return m_iCount; }
      void set_handler_flag(bool b) override { m_bHandlerFlag = b; }
      bool get_handler_flag() override { return m_bHandlerFlag; }
      void set_detached_handler(bool b) override { m_bDetached = b; }
      bool is_detached_handler() override { return m_bDetached; }
      long long finalize() override { m_straCall.push_back("finalize"); return ::object::finalize(); }


   };


   // The interface itself, making its implementation through its own map.
   class interface_socket_handler :
      public ::sockets::socket_handler
   {
   public:


      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());


      ::factory::factory * factory_map() override { return m_pfactory; }
      void erase(::sockets::base_socket *) override {}
      bool is_added(::sockets::base_socket *) override { return false; }
      bool has_descriptor(::sockets::socket_id) override { return false; }


   };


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


TEST(SocketHandlerConstruct, TheInterfacePassesTheWaitCountAndFlagsOnAndAnswersTheRestItself)
{

   auto phandler = ::pointer < interface_socket_handler >::adopt(new interface_socket_handler());

   EXPECT_EQ(phandler->select(0, 0), -1) << "no implementation to wait";

   phandler->m_pfactory->add_factory_item < recording_socket_handler, ::sockets::socket_handler >();

   phandler->initialize(phandler);

   auto pimpl = dynamic_cast < recording_socket_handler * >(phandler->m_psockethandlerImpl.get());

   ASSERT_NE(pimpl, nullptr) << "made through the factory";

   EXPECT_EQ(phandler->select(3, 4), 7);

   EXPECT_EQ(pimpl->m_straCall, std::vector < std::string >{ "select 3 4" });

   EXPECT_EQ(phandler->get_count(), 3);

   phandler->set_handler_flag(true);

   EXPECT_TRUE(pimpl->m_bHandlerFlag);

   EXPECT_TRUE(phandler->get_handler_flag());

   phandler->set_detached_handler(true);

   EXPECT_TRUE(pimpl->m_bDetached);

   EXPECT_TRUE(phandler->is_detached_handler());

   EXPECT_TRUE(phandler->keep_running()) << "three sockets, no task asked to stop";

   pimpl->m_iCount = 0;

   EXPECT_FALSE(phandler->keep_running()) << "nothing to serve";

   // What the interface answers itself.
   EXPECT_EQ(phandler->select(), -1);

   EXPECT_THROW(phandler->select(::veru::time(1, 0)), ::exception);

   EXPECT_FALSE(phandler->is_handled(nullptr));

   EXPECT_TRUE(phandler->ok_to_accept(nullptr));

   EXPECT_EQ(phandler->register_trigger(nullptr), -1);

   EXPECT_FALSE(phandler->Subscribe(0, nullptr));

   EXPECT_FALSE(phandler->Unsubscribe(0, nullptr));

   ::pointer < ::sockets::socket_handler > pimplHeld = phandler->m_psockethandlerImpl;

   phandler->finalize();

   EXPECT_EQ(pimpl->m_straCall.back(), "finalize");

   EXPECT_FALSE(phandler->m_psockethandlerImpl) << "finalizing lets the implementation go";

}
