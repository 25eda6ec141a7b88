#include <gtest/gtest.h>

#include "../../veru/trace/trace_test_support.h"

#include "apex/application/application.h"
#include "apex/system/system.h"
#include "networking_bsd/networking/address.h"
#include "networking_bsd/networking/networking.h"
#include "networking_bsd/sockets/socket_handler.h"
#include "veru/factory/construct.h"
#include "veru/sockets/socket_handler.h"
#include "veru/synchronization/mutex.h"


// The program's start-up step, after the node's, finds the networking component by its name in
// the program's registration list, and what it merges into the process factory serves the rest
// of the program.
TEST(ProgramNetworking, TheStartUpStepBringsUpTheWinsockNetworkingAndItsSockets)
{

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope tracerscope{ &tracer };

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   psystem->set_application(papplication);

   psystem->m_bCommandLineProcessed = true;

   psystem->initialize_factory();

   papplication->m_pcontext = papplication;

   psystem->create_node(papplication);

   // The networking object makes its locks through the factory: the node's component brings
   // the common Windows layer's mutex, or the start-up would switch networking off.
   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::mutex >()));

   psystem->defer_networking();

   auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(psystem->m_pnetworking.get());

   ASSERT_NE(pnetworking, nullptr);

   EXPECT_EQ(tracer.count_containing("hasn't creator"), 0);

   EXPECT_FALSE(papplication->is_optional_flag_set(::APPLICATION_FLAGS::e_byte_networking)) << "networking stays on";

   auto paddress = pnetworking->create_address("127.0.0.1", 0, 8080);

   ASSERT_NE(dynamic_cast < ::networking_bsd::address * >(paddress.get()), nullptr);

   EXPECT_EQ(paddress->get_port(), 8080);

   ::pointer < ::sockets::socket_handler > phandler;

   ::factory::__øconstruct(psystem.get(), psystem->m_pfactoryProcess, phandler);

   EXPECT_NE(dynamic_cast < ::sockets_bsd::socket_handler * >(phandler.get()), nullptr);

   phandler->finalize();

   psystem->release_networking();

   psystem->release_node();

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

}
