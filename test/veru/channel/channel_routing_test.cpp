#include "channel_test_types.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>


TEST(ChannelRouting, TwoHandlers_NewestRunsFirstAndOlderRunsWhenUnhandled)
{

   two_handler_channel fixture;

   fixture.route();

   EXPECT_EQ(fixture.m_log, (call_log{ "newer", "older" }));

}


TEST(ChannelRouting, TwoHandlers_NewestHandlingStopsTheOlder)
{

   two_handler_channel fixture;

   fixture.m_newer.m_bHandle = true;

   auto pmessage = new_test_message(fixture.m_channel);

   fixture.m_channel.route_message(pmessage);

   EXPECT_EQ(fixture.m_log, (call_log{ "newer" }));

   EXPECT_TRUE(pmessage->m_bHandled);

   EXPECT_EQ(pmessage->m_pchannelRouting, &fixture.m_channel);

   EXPECT_EQ(pmessage->m_iDispatcherIndex, 1) << "the message keeps the index where the walk stopped";

}


TEST(ChannelRouting, AlreadyHandledMessage_ReachesExactlyTheNewest)
{

   two_handler_channel fixture;

   auto pmessage = new_test_message(fixture.m_channel);

   pmessage->m_bHandled = true;

   fixture.m_channel.route_message(pmessage);

   EXPECT_EQ(fixture.m_log, (call_log{ "newer" }));

}


TEST(ChannelRouting, Previous_RunsTheOlderOnceAndTheWalkGoesOnBelowIt)
{

   call_log log;

   log_receiver oldest("oldest", &log), middle("middle", &log);

   bool bPreviousAnswer = true;

   action_receiver newest([&](::message::message * pmessage)
   {
      log.push_back("newest.before");
      bPreviousAnswer = pmessage->previous();
      log.push_back("newest.after");
   });

   ::channel channel;

   channel.add_message_handler(e_message_test, log_dispatcher(&oldest));

   channel.add_message_handler(e_message_test, log_dispatcher(&middle));

   channel.add_message_handler(e_message_test, newest.dispatcher());

   channel.route_message(new_test_message(channel));

   EXPECT_EQ(log, (call_log{ "newest.before", "middle", "newest.after", "oldest" }));

   EXPECT_FALSE(bPreviousAnswer) << "previous answers the handled flag";

   // Down to the first handler, which previous runs as well.
   channel.erase_receiver_handlers(&middle);

   log.clear();

   channel.route_message(new_test_message(channel));

   EXPECT_EQ(log, (call_log{ "newest.before", "oldest", "newest.after" }));

}


TEST(ChannelRouting, Previous_AtTheOldestHandlerAnswersFalseAndCallsNothing)
{

   int iPreviousFalse = 0;

   action_receiver only([&](::message::message * pmessage)
   {
      iPreviousFalse += pmessage->previous() ? 0 : 1;
   });

   ::channel channel;

   channel.add_message_handler(e_message_test, only.dispatcher());

   auto pmessage = new_test_message(channel);

   channel.route_message(pmessage);

   EXPECT_EQ(iPreviousFalse, 1);

   EXPECT_EQ(pmessage->m_iDispatcherIndex, -2) << "the walk ends below the first handler";

}


TEST(ChannelRouting, HandlerErasingItsOwnReceiver_EndsTheWalkCleanly)
{

   // With two dispatchers of its own on top, the index falls outside the shrunken array; with one, the older runs.
   struct case_t { int iOwnDispatchers; call_log logExpected; };

   const case_t cases[] = { { 2, { "self" } }, { 1, { "self", "older" } } };

   for (const auto & c : cases)
   {

      call_log log;

      log_receiver older("older", &log);

      ::channel channel;

      action_receiver * pselfErasing = nullptr;

      action_receiver selfErasing([&](::message::message *)
      {
         log.push_back("self");
         channel.erase_receiver_handlers(pselfErasing);
      });

      pselfErasing = &selfErasing;

      channel.add_message_handler(e_message_test, log_dispatcher(&older));

      channel.add_message_handler(e_message_test, selfErasing.dispatcher());

      if (c.iOwnDispatchers == 2)
      {

         channel.add_message_handler(e_message_test, selfErasing.dispatcher_again());

      }

      channel.route_message(new_test_message(channel));

      EXPECT_EQ(log, c.logExpected) << c.iOwnDispatchers << " own dispatchers";

      EXPECT_EQ(channel.m_mapMessageHandler[e_message_test].get_count(), 1) << c.iOwnDispatchers << " own dispatchers";

   }

}


TEST(ChannelRouting, SameReceiverAndMethodTwice_InstallsOneDispatcher)
{

   call_log log;

   log_receiver receiver("r", &log);

   ::channel channel;

   EXPECT_EQ(channel.add_message_handler(e_message_test, log_dispatcher(&receiver)), &receiver);

   EXPECT_EQ(channel.add_message_handler(e_message_test, log_dispatcher(&receiver)), nullptr) << "an equal dispatcher is refused";

   EXPECT_EQ(channel.add_message_handler(e_message_test, ::message::dispatcher(&receiver, &log_receiver::on_message_other)), &receiver);

   EXPECT_EQ(channel.m_mapMessageHandler[e_message_test].get_count(), 2);

   channel.route_message(new_test_message(channel));

   EXPECT_EQ(log, (call_log{ "r.other", "r" }));

}


TEST(ChannelRouting, SameMethodOfTwoReceivers_InstallsTwoDispatchers)
{

   two_handler_channel fixture;

   EXPECT_EQ(fixture.m_channel.m_mapMessageHandler[e_message_test].get_count(), 2);

}


TEST(ChannelRouting, CopiedDispatcher_EqualsItsOriginal)
{

   call_log log;

   log_receiver receiver("r", &log);

   auto dispatcher = log_dispatcher(&receiver);

   ::message::dispatcher copy(dispatcher);

   EXPECT_TRUE(copy == dispatcher);

   EXPECT_EQ(copy.m_pcallable.m_p, dispatcher.m_pcallable.m_p) << "a copy shares the callable";

   EXPECT_NE(copy.m_pSignature, dispatcher.m_pSignature) << "a copy has its own signature block";

   EXPECT_FALSE(::message::dispatcher(&receiver, &log_receiver::on_message_other) == dispatcher);

}


TEST(ChannelRouting, NullMessage_IsIgnored)
{

   call_log log;

   log_receiver receiver("r", &log);

   ::channel channel;

   channel.add_message_handler(e_message_test, log_dispatcher(&receiver));

   channel.route_message(nullptr);

   channel.route_to_command_handlers(nullptr);

   channel.route_to_command_update_handlers(nullptr);

   EXPECT_TRUE(log.empty());

}


TEST(ChannelRouting, UnknownMessageId_LeavesTheMessageUnhandledAndCreatesNoEntry)
{

   call_log log;

   log_receiver receiver("r", &log);

   ::channel channel;

   channel.add_message_handler(e_message_test, log_dispatcher(&receiver));

   auto pmessage = channel.create_message(::e_message_size, 0, 0, 0);

   channel.route_message(pmessage);

   EXPECT_FALSE(pmessage->m_bHandled);

   EXPECT_EQ(pmessage->m_pdispatchera, nullptr);

   EXPECT_EQ(channel.m_mapMessageHandler.get_count(), 1);

   EXPECT_TRUE(log.empty());

}


TEST(ChannelRouting, HandlerException_PassesOutAndTheMessageKeepsItsIndex)
{

   call_log log;

   log_receiver older("older", &log);

   action_receiver thrower([](::message::message *) { throw std::runtime_error("handler failed"); });

   ::channel channel;

   channel.add_message_handler(e_message_test, log_dispatcher(&older));

   channel.add_message_handler(e_message_test, thrower.dispatcher());

   auto pmessage = new_test_message(channel);

   EXPECT_THROW(channel.route_message(pmessage), std::runtime_error);

   EXPECT_EQ(pmessage->m_iDispatcherIndex, 1);

   EXPECT_TRUE(log.empty());

   EXPECT_EQ(channel.m_iRoutingWalkCount, 0);

}


TEST(ChannelRouting, DispatcherAddedDuringTheWalk_IsNotCalledForThatMessage)
{

   call_log log;

   log_receiver late("late", &log);

   ::channel channel;

   action_receiver adder([&](::message::message *)
   {
      log.push_back("adder");
      channel.add_message_handler(e_message_test, log_dispatcher(&late));
   });

   channel.add_message_handler(e_message_test, adder.dispatcher());

   channel.route_message(new_test_message(channel));

   EXPECT_EQ(log, (call_log{ "adder" }));

   log.clear();

   channel.route_message(new_test_message(channel));

   EXPECT_EQ(log, (call_log{ "late", "adder" }));

}


TEST(ChannelRouting, HandlerClearingItsChannel_EndsTheWalkCleanly)
{

   call_log log;

   log_receiver older("older", &log);

   ::channel channel;

   action_receiver clearer([&](::message::message *)
   {
      log.push_back("clearer");
      channel.clear_dispatchers();
   });

   channel.add_message_handler(e_message_test, log_dispatcher(&older));

   channel.add_message_handler(e_message_test, clearer.dispatcher());

   channel.add_command_handler("edit_copy", log_dispatcher(&older));

   channel.add_command_update_handler("edit_copy", log_dispatcher(&older));

   channel.route_message(new_test_message(channel));

   EXPECT_EQ(log, (call_log{ "clearer" }));

   EXPECT_EQ(channel.m_mapMessageHandler[e_message_test].get_count(), 0);

   EXPECT_EQ(channel.m_mapCommandHandler[::atom("edit_copy")].get_count(), 0) << "emptied in the walk too";

   EXPECT_EQ(channel.m_mapCommandUpdateHandler[::atom("edit_copy")].get_count(), 0) << "emptied in the walk too";

   channel.clear_dispatchers();

   EXPECT_EQ(channel.m_mapMessageHandler.get_count(), 0) << "outside a walk the entries go";

}


TEST(ChannelRouting, MessageRoutedAgainThroughAnotherChannel_TakesItsRoutingState)
{

   call_log log;

   log_receiver first("first", &log), second("second", &log);

   ::channel channelA, channelB;

   channelA.add_message_handler(e_message_test, log_dispatcher(&first));

   channelB.add_message_handler(e_message_test, log_dispatcher(&second));

   auto pmessage = new_test_message(channelA);

   channelA.route_message(pmessage);

   channelB.route_message(pmessage);

   EXPECT_EQ(pmessage->m_pchannelRouting, &channelB);

   EXPECT_EQ(pmessage->m_pdispatchera, &channelB.m_mapMessageHandler[e_message_test]);

   EXPECT_EQ(log, (call_log{ "first", "second" }));

}


namespace
{


   class derived_receiver :
      public log_receiver
   {
   public:


      using log_receiver::log_receiver;


   };


} // namespace


TEST(ChannelRouting, MethodOfABaseClass_IsCalledOnTheDerivedReceiver)
{

   call_log log;

   derived_receiver receiver("derived", &log);

   ::channel channel;

   EXPECT_EQ(channel.add_message_handler(e_message_test, ::message::dispatcher(&receiver, &log_receiver::on_message_log)), static_cast < ::particle * >(&receiver));

   channel.route_message(new_test_message(channel));

   EXPECT_EQ(log, (call_log{ "derived" }));

}



TEST(ChannelRouting, HandlerErasingAnOlderReceiver_RunsOnceAndTheWalkGoesOnBelowIt)
{

   // The erasure moves the running handler down the array: the walk follows it, also when the
   // handler adds one more on top, which leaves the count as it was.
   struct case_t { const char * pszErased; bool bAdd; call_log logExpected; };

   const case_t cases[] = { { "older", false, { "eraser", "middle" } }, { "middle", false, { "eraser", "older" } }, { "older", true, { "eraser", "middle" } } };

   for (const auto & c : cases)
   {

      call_log log;

      log_receiver older("older", &log);

      log_receiver middle("middle", &log);

      ::channel channel;

      log_receiver added("added", &log);

      log_receiver * perased = std::string(c.pszErased) == "older" ? &older : &middle;

      action_receiver eraser([&](::message::message *)
      {
         log.push_back("eraser");
         channel.erase_receiver_handlers(perased);
         if (c.bAdd)
         {
            channel.add_message_handler(e_message_test, log_dispatcher(&added));
         }
      });

      channel.add_message_handler(e_message_test, log_dispatcher(&older));

      channel.add_message_handler(e_message_test, log_dispatcher(&middle));

      channel.add_message_handler(e_message_test, eraser.dispatcher());

      channel.route_message(new_test_message(channel));

      EXPECT_EQ(log, c.logExpected) << c.pszErased << " erased" << (c.bAdd ? ", one added" : "");

      EXPECT_EQ(channel.m_mapMessageHandler[e_message_test].get_count(), c.bAdd ? 3 : 2) << c.pszErased << " erased";

   }

}


// The tables are looked up under the channel lock: one thread routes a message no handler
// takes while another moves and erases handlers of other ids, in and out of the same channel.
TEST(ChannelRouting, LookupsOnOneThreadAndTableChangesOnAnotherAreSerialised)
{

   call_log log;

   log_receiver receiver("receiver", &log);

   ::channel channel;

   ::channel channelOther;

   for (int i = 0; i < 200; i++)
   {

      channelOther.add_message_handler((::enum_message) (0x9000 + i), log_dispatcher(&receiver));

   }

   std::atomic < bool > bStop{ false };

   std::thread threadRoute([&]()
   {
      while (!bStop)
      {
         channel.route_message(channel.create_message(::e_message_timer, 0, 0, 0));
      }
   });

   for (int i = 0; i < 100; i++)
   {

      channelOther.move_receiver_handlers(&channel, &receiver);

      channel.move_receiver_handlers(&channelOther, &receiver);

   }

   channelOther.move_receiver_handlers(&channel, &receiver);

   channel.erase_receiver_handlers(&receiver);

   bStop = true;

   threadRoute.join();

   EXPECT_TRUE(log.empty());

   EXPECT_EQ(channel.m_mapMessageHandler.get_count(), 200) << "emptied entries stay";

}
