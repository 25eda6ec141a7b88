#include "channel_test_types.h"
#include "veru/message/message_kind.h"
#include "veru/message/simple_command.h"

#include <gtest/gtest.h>

#include <stdexcept>


namespace
{


   // Answers the default command hook and records what it was asked.
   class default_hook_channel :
      public ::channel
   {
   public:


      bool m_bAnswer = false;
      int m_iAsked = 0;
      ::atom m_atomAsked;
      ::particle * m_pparticleAsked = nullptr;


      bool on_default_command(const ::atom & atomMessage, ::particle * pparticleSource) override
      {

         m_iAsked++;

         m_atomAsked = atomMessage;

         m_pparticleAsked = pparticleSource;

         return m_bAnswer;

      }


   };


} // namespace


TEST(ChannelCommand, RouteCommand_ReachesCommandHandlersOrUpdateHandlersByTheQueryFlag)
{

   call_log log;

   log_receiver executor("execute", &log), updater("update", &log);

   ::channel channel;

   channel.add_command_handler("edit_copy", log_dispatcher(&executor));

   channel.add_command_update_handler("edit_copy", log_dispatcher(&updater));

   auto pcommand = new_command("edit_copy");

   channel.route_command(pcommand);

   pcommand->m_bUpdateQuery = true;

   channel.route_command(pcommand);

   EXPECT_EQ(log, (call_log{ "execute", "update" }));

}


TEST(ChannelCommand, UnknownCommandId_CreatesNoEntry)
{

   ::channel channel;

   auto pcommand = new_command("never_installed");

   channel.route_command(pcommand);

   channel.update_command(pcommand);

   EXPECT_EQ(channel.m_mapCommandHandler.get_count(), 0);

   EXPECT_EQ(channel.m_mapCommandUpdateHandler.get_count(), 0);

   EXPECT_FALSE(pcommand->m_bHandled);

   EXPECT_FALSE(pcommand->m_bHasHandler);

}


TEST(ChannelCommand, UpdateCommand_RestoresTheQueryFlagEvenWhenAHandlerThrows)
{

   action_receiver thrower([](::message::message *) { throw std::runtime_error("update failed"); });

   ::channel channel;

   channel.add_command_update_handler("edit_copy", thrower.dispatcher());

   for (bool bUpdateQuery : { false, true })
   {

      auto pcommand = new_command("edit_copy");

      pcommand->m_bUpdateQuery = bUpdateQuery;

      EXPECT_THROW(channel.update_command(pcommand), std::runtime_error) << "update_query " << bUpdateQuery;

      EXPECT_EQ(pcommand->m_bUpdateQuery, bUpdateQuery) << "update_query " << bUpdateQuery;

   }

}


TEST(ChannelCommand, UpdateHandlerCallingOnlySetCheckFalse_AnswersTheQuery)
{

   action_receiver updater([](::message::message * pmessage)
   {
      dynamic_cast < ::message::command * >(pmessage)->set_check(false, {});
   });

   ::channel channel;

   channel.add_command_update_handler("view_grid", updater.dispatcher());

   auto pcommand = new_command("view_grid");

   channel.update_command(pcommand);

   EXPECT_TRUE(pcommand->m_bHandled);

   EXPECT_EQ(pcommand->echeck(), ::user::e_check_unchecked);

   EXPECT_FALSE(pcommand->m_bUpdateQuery);

}


TEST(ChannelCommand, UpdateHandlerThatDoesNotAnswer_LeavesTheCommandUnhandled)
{

   action_receiver silent([](::message::message * pmessage) { pmessage->m_bHandled = true; });

   ::channel channel;

   channel.add_command_update_handler("view_grid", silent.dispatcher());

   auto pcommand = new_command("view_grid");

   channel.update_command(pcommand);

   EXPECT_FALSE(pcommand->m_bHandled) << "only an enable, a report or a check value answers";

}


TEST(ChannelCommand, UpdateHandlerEnabling_ReachesTheTargetBeforeTheQueryReturns)
{

   auto ptarget = ::pointer < test_element >::adopt(new test_element());

   bool bEnabledInside = false;

   action_receiver updater([&](::message::message * pmessage)
   {
      dynamic_cast < ::message::command * >(pmessage)->enable(true, {});
      bEnabledInside = ptarget->m_bEnabled;
   });

   ::channel channel;

   channel.add_command_update_handler("edit_cut", updater.dispatcher());

   auto pcommand = new_command("edit_cut");

   pcommand->m_ptarget = ptarget.m_p;

   channel.update_command(pcommand);

   EXPECT_TRUE(bEnabledInside);

   EXPECT_TRUE(pcommand->m_bHandled);

   EXPECT_TRUE(pcommand->m_bEnabled);

}


TEST(ChannelCommand, HasCommandHandler_CountsCommandIdsAndNonEmptyHandlerArrays)
{

   call_log log;

   log_receiver receiver("r", &log), erased("erased", &log);

   ::channel channel;

   channel.m_atomaCommand.add("always");

   channel.add_command_handler("installed", log_dispatcher(&receiver));

   channel.add_command_handler("emptied", log_dispatcher(&erased));

   channel.erase_receiver_command_handlers(&erased);

   struct case_t { const char * pszCommand; bool bExpected; };

   const case_t cases[] = { { "always", true }, { "installed", true }, { "emptied", false }, { "missing", false } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(channel.has_command_handler(new_command(c.pszCommand)), c.bExpected) << c.pszCommand;

   }

   EXPECT_FALSE(channel.has_command_handler(nullptr));

}


TEST(ChannelCommand, RouteWithDefault_ExecutesACommandThatHasAHandler)
{

   call_log log;

   log_receiver executor("execute", &log);

   executor.m_bHandle = true;

   default_hook_channel channel;

   channel.add_command_handler("file_save", log_dispatcher(&executor));

   auto pcommand = new_command("file_save");

   channel.route_message_with_default(pcommand);

   EXPECT_EQ(log, (call_log{ "execute" }));

   EXPECT_TRUE(pcommand->m_bHasHandler);

   EXPECT_TRUE(pcommand->m_bHandled);

   EXPECT_EQ(channel.m_iAsked, 0);

}


TEST(ChannelCommand, RouteWithDefault_WithoutHandlerAsksTheDefaultHookWithTheMessageIdAndSource)
{

   auto psource = ::pointer < ::particle >::adopt(new ::particle());

   for (bool bAnswer : { false, true })
   {

      default_hook_channel channel;

      channel.m_bAnswer = bAnswer;

      auto pcommand = new_command("file_close", psource.m_p);

      channel.route_message_with_default(pcommand);

      EXPECT_EQ(channel.m_iAsked, 1) << "answer " << bAnswer;

      EXPECT_TRUE(channel.m_atomAsked == ::atom(5, 0xFFFFFFFFll)) << "answer " << bAnswer;

      EXPECT_EQ(channel.m_pparticleAsked, psource.m_p) << "answer " << bAnswer;

      EXPECT_EQ(pcommand->m_bHandled, bAnswer) << "answer " << bAnswer;

   }

   ::channel channelPlain;

   auto pcommandPlain = new_command("file_close", psource.m_p);

   channelPlain.route_message_with_default(pcommandPlain);

   EXPECT_FALSE(pcommandPlain->m_bHandled) << "a plain channel's default hook takes nothing";

}


TEST(ChannelCommand, RouteWithDefault_OnAnUpdateQueryOnlyRunsTheQuery)
{

   call_log log;

   log_receiver executor("execute", &log), updater("update", &log);

   default_hook_channel channel;

   channel.add_command_handler("file_save", log_dispatcher(&executor));

   channel.add_command_update_handler("file_save", log_dispatcher(&updater));

   auto pcommand = new_command("file_save");

   pcommand->m_bUpdateQuery = true;

   channel.route_message_with_default(pcommand);

   EXPECT_EQ(log, (call_log{ "update" }));

   EXPECT_TRUE(pcommand->m_bUpdateQuery);

   EXPECT_EQ(channel.m_iAsked, 0);

}


TEST(ChannelCreateMessage, KindSelectsTheMessageClass)
{

   ::channel channel;

   long long lparam = 77;

   auto psimple = channel.create_message(::e_message_simple_command, 4, lparam, 0);

   ASSERT_NE(dynamic_cast < ::message::simple_command * >(psimple.m_p), nullptr);

   EXPECT_EQ(psimple->m_emessage, ::e_message_simple_command);

   EXPECT_EQ(psimple->m_wparam, 4u);

   EXPECT_EQ(psimple->m_lparam, 77);

   auto pkey = channel.create_message(::e_message_key_down, 0, lparam, 0);

   EXPECT_EQ(dynamic_cast < ::message::simple_command * >(pkey.m_p), nullptr);

   EXPECT_EQ(pkey->m_emessage, ::e_message_key_down);

   auto pforced = channel.create_message(::e_message_size, 0, lparam, ::e_message_kind_simple_command);

   ASSERT_NE(dynamic_cast < ::message::simple_command * >(pforced.m_p), nullptr);

   EXPECT_EQ(pforced->m_emessage, ::e_message_size) << "the given id is stored";

}


TEST(ChannelCreateMessage, FromOsMessage_CarriesTheFourValues)
{

   ::channel channel;

   int iWindow = 0;

   auto pmessage = channel.create_message_from_os_message(&iWindow, ::e_message_timer, 9, -3);

   EXPECT_EQ(pmessage->m_oswindow, &iWindow);

   EXPECT_EQ(pmessage->m_emessage, ::e_message_timer);

   EXPECT_EQ(pmessage->m_wparam, 9u);

   EXPECT_EQ(pmessage->m_lparam, -3);

}
