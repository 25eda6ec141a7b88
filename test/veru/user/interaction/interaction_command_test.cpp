#include "interaction_test_support.h"

#include "veru/channel/channel.h"
#include "veru/function/callable_function.h"
#include "veru/message/command.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::test_element;


namespace
{


   std::vector < std::string > g_straOffered;


   // An element that logs every command and probe it is offered for "edit_copy".
   class command_element :
      public test_element
   {
   public:


      bool m_bHandleCommand = false;
      long long m_iEditDeleteState = 4;
      bool m_bProbeHandler = false;


      void install_message_routing(::channel * pchannel) override
      {

         test_element::install_message_routing(pchannel);

         pchannel->add_command_handler("edit_copy", ::message::dispatcher(this, &command_element::on_command_copy));

         pchannel->add_command_update_handler("edit_copy", ::message::dispatcher(this, &command_element::on_probe_copy));

         if (m_bProbeHandler)
         {

            pchannel->add_command_update_handler("edit_delete", ::message::dispatcher(this, &command_element::on_message_edit_delete_probe));

         }

      }


      void on_command_copy(::message::message * pmessage)
      {

         g_straOffered.push_back("command " + id_text());

         pmessage->m_bHandled = m_bHandleCommand;

      }


      void on_probe_copy(::message::message *)
      {

         g_straOffered.push_back("probe " + id_text());

      }


      void get_edit_delete_state(long long & iValue) override
      {

         iValue = m_iEditDeleteState;

      }


   };


   // The application end of the walk: a channel of its own.
   class channel_application :
      public ::platform::application,
      public ::channel
   {
   public:


      int m_iReached = 0;


      void route_command(::message::command * pcommand) override
      {

         m_iReached++;

         g_straOffered.push_back("application");

         ::channel::route_command(pcommand);

      }


   };


   ::pointer < ::message::command > command_probe_or_run(const char * pszCommand, bool bProbe)
   {

      auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(pszCommand, nullptr));

      pcommand->m_bUpdateQuery = bProbe;

      return pcommand;

   }


   // leaf -> middle -> top -> application
   struct InteractionCommandRoute :
      public ::testing::Test
   {

      channel_application m_application;
      ::pointer < command_element > m_ptop = new_element < command_element >("top");
      ::pointer < command_element > m_pmiddle = new_element < command_element >("middle");
      ::pointer < command_element > m_pleaf = new_element < command_element >("leaf");


      InteractionCommandRoute()
      {

         g_straOffered.clear();

         m_pmiddle->set_parent(m_ptop);

         m_pleaf->set_parent(m_pmiddle);

         m_ptop->m_pcontext = &m_application;

      }


      ~InteractionCommandRoute() override { release_tree(m_ptop); }


   };


} // namespace


TEST_F(InteractionCommandRoute, AnUnhandledCommandReachesTheApplicationOnceAfterEachAncestorNearestFirst)
{

   auto pcommand = command_probe_or_run("edit_copy", false);

   m_pleaf->route_command(pcommand);

   EXPECT_EQ(g_straOffered, (std::vector < std::string >{ "command leaf", "command middle", "command top", "application" }));

   EXPECT_EQ(m_application.m_iReached, 1);

   EXPECT_FALSE(pcommand->m_bHandled);

   EXPECT_EQ(pcommand->m_channelaVisited.get_count(), 3);

}


TEST_F(InteractionCommandRoute, ACommandHandledOnTheWayStopsThere)
{

   m_pmiddle->m_bHandleCommand = true;

   auto pcommand = command_probe_or_run("edit_copy", false);

   m_pleaf->route_command(pcommand);

   EXPECT_EQ(g_straOffered, (std::vector < std::string >{ "command leaf", "command middle" }));

   EXPECT_TRUE(pcommand->m_bHandled);

}


TEST_F(InteractionCommandRoute, ACommandRoutedBackIntoAnElementItPassedStopsThere)
{

   auto pcommand = command_probe_or_run("edit_copy", false);

   m_pleaf->route_command(pcommand);

   g_straOffered.clear();

   m_pmiddle->route_command(pcommand);

   EXPECT_TRUE(g_straOffered.empty()) << "middle already saw it";

}


TEST_F(InteractionCommandRoute, TheChannelRouteWalksOnlyCommandsAndStopsWhereTheApplicationIsNoChannel)
{

   auto pcommand = command_probe_or_run("edit_copy", false);

   m_pleaf->on_channel_route(pcommand);

   EXPECT_EQ(g_straOffered, (std::vector < std::string >{ "command leaf", "command middle", "command top", "application" }));

   EXPECT_TRUE(m_pleaf->has_command_handler(pcommand));

   EXPECT_FALSE(m_pleaf->has_command_handler(command_probe_or_run("edit_paste", false)));

   g_straOffered.clear();

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_enable));

   m_pleaf->on_channel_route(pmessage);

   EXPECT_TRUE(g_straOffered.empty()) << "not a command";

   ::platform::application applicationPlain;

   m_ptop->m_pcontext = &applicationPlain;

   auto pcommandDropped = command_probe_or_run("edit_copy", false);

   m_pleaf->route_command(pcommandDropped);

   EXPECT_EQ(g_straOffered, (std::vector < std::string >{ "command leaf", "command middle", "command top" }));

   EXPECT_FALSE(pcommandDropped->m_bHandled);

   m_ptop->m_pcontext = &m_application;

}


TEST_F(InteractionCommandRoute, WithTheProbeFlagOnlyProbeHandlersRun)
{

   auto pcommand = command_probe_or_run("edit_copy", true);

   m_pleaf->route_command(pcommand);

   EXPECT_EQ(g_straOffered, (std::vector < std::string >{ "probe leaf", "probe middle", "probe top", "application" }));

}


TEST_F(InteractionCommandRoute, EditDeleteOnAPlainElementCountsAsHandledAndItsProbeClimbs)
{

   auto pelement = new_element < command_element >("plain");

   pelement->m_bEditDeleteCommand = true;

   pelement->install_message_routing(pelement);

   pelement->set_parent(m_pleaf);

   auto pcommand = command_probe_or_run("edit_delete", false);

   pelement->route_command(pcommand);

   EXPECT_TRUE(pcommand->m_bHandled);

   EXPECT_EQ(m_application.m_iReached, 0);

   auto pprobe = command_probe_or_run("edit_delete", true);

   pelement->route_command(pprobe);

   EXPECT_EQ(m_application.m_iReached, 1) << "no probe handler on the way";

}


TEST_F(InteractionCommandRoute, TheEditDeleteProbeEnablesOnlyForStateOne)
{

   struct case_t { long long m_iState; bool m_bEnabled; };

   const case_t cases[] = { { 4, false }, { 1, true }, { 0, false }, { 2, false } };

   for (auto & c : cases)
   {

      auto pelement = ::pointer < command_element >::adopt(new command_element());

      pelement->m_bProbeHandler = true;

      pelement->m_iEditDeleteState = c.m_iState;

      pelement->on_initialize(0, 0, 0);

      auto pprobe = command_probe_or_run("edit_delete", true);

      pelement->route_command(pprobe);

      EXPECT_TRUE(pprobe->m_bHandled) << c.m_iState;

      EXPECT_EQ(pprobe->m_bEnabled, c.m_bEnabled) << c.m_iState;

      EXPECT_TRUE(pprobe->m_bEnableWasSet) << c.m_iState;

   }

   auto pelement = ::pointer < command_element >::adopt(new command_element());

   long long iState = 0;

   pelement->::user::interaction::get_edit_delete_state(iState);

   EXPECT_EQ(iState, 4) << "the element's own state";

}


TEST(InteractionCommand, TheEditDeleteHandlerWithoutAMessageActsForTheUser)
{

   class delete_element :
      public test_element
   {
   public:


      unsigned long long m_uSource = 0;
      ::particle * m_pparticleSource = nullptr;


      bool on_edit_delete(const ::action_context & actioncontext) override
      {

         m_uSource = actioncontext.m_uFlags;

         m_pparticleSource = actioncontext.m_pparticleSource;

         return false;

      }


   };

   auto pelement = new_element < delete_element >();

   pelement->on_message_edit_delete(nullptr);

   EXPECT_EQ(pelement->m_uSource, 0x100000u);

   EXPECT_EQ(pelement->m_pparticleSource, nullptr);

   auto pcommand = command_probe_or_run("edit_delete", false);

   pcommand->m_actioncontext.m_uFlags = 0x400;

   auto pparticleSource = new_element("source");

   pcommand->m_actioncontext.m_pparticleSource = pparticleSource;

   pcommand->m_bHandled = true;

   pelement->on_message_edit_delete(pcommand);

   EXPECT_EQ(pelement->m_uSource, 0x400u) << "the command's own source value";

   EXPECT_EQ(pelement->m_pparticleSource, pparticleSource.m_p) << "and its source object";

   EXPECT_FALSE(pcommand->m_bHandled) << "set to what on_edit_delete answered";

}


TEST(InteractionCommand, TheEnableMessageCallsTheCallbackWithTheStateAndLeavesTheMessageUnhandled)
{

   auto pelement = new_element();

   std::vector < bool > stateaSeen;

   pelement->m_callbackOnEnable = ::function_of < void(bool) >([&stateaSeen](bool bEnabled) { stateaSeen.push_back(bEnabled); });

   long long lparam = 0;

   auto pmessage = pelement->message_from_os_message(::e_message_enable, 0, lparam, 0);

   pelement->::channel::route_message(pmessage);

   EXPECT_FALSE(pmessage->m_bHandled) << "other handlers of the message still run";

   pelement->route_through_channel(::e_message_enable, 7, 0);

   EXPECT_EQ(stateaSeen, (std::vector < bool >{ false, true }));

   // Without a callback the message is ignored.
   pelement->m_callbackOnEnable = {};

   pelement->route_through_channel(::e_message_enable, 1, 0);

   EXPECT_EQ(stateaSeen.size(), 2u);

}

