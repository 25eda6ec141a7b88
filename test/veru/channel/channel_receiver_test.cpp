#include "channel_test_types.h"

#include <gtest/gtest.h>


namespace
{


   void route_test_command(::channel & channel, const char * pszCommand)
   {

      channel.route_command(new_command(pszCommand));

   }


} // namespace


TEST(ChannelReceiver, Move_KeepsOrderAndKeyAndTheSourceNoLongerRoutesToIt)
{

   call_log log;

   log_receiver moving("moving", &log), staying("staying", &log);

   ::channel channelSource, channelTarget;

   channelSource.add_message_handler(e_message_test, log_dispatcher(&moving));

   channelSource.add_message_handler(e_message_test, log_dispatcher(&staying));

   channelSource.add_message_handler(e_message_test, ::message::dispatcher(&moving, &log_receiver::on_message_other));

   channelSource.add_command_handler("edit_copy", log_dispatcher(&moving));

   channelSource.add_command_update_handler("edit_copy", log_dispatcher(&moving));

   channelSource.move_receiver_handlers(&channelTarget, &moving);

   EXPECT_EQ(channelTarget.m_mapCommandUpdateHandler["edit_copy"].get_count(), 1) << "the update handler moves too";

   EXPECT_EQ(channelSource.m_mapCommandUpdateHandler["edit_copy"].get_count(), 0);

   channelSource.route_message(new_test_message(channelSource));

   EXPECT_EQ(log, (call_log{ "staying" })) << "source";

   log.clear();

   channelTarget.route_message(new_test_message(channelTarget));

   EXPECT_EQ(log, (call_log{ "moving.other", "moving" })) << "target keeps the order";

   log.clear();

   route_test_command(channelTarget, "edit_copy");

   EXPECT_EQ(log, (call_log{ "moving" })) << "command key kept";

   log.clear();

   route_test_command(channelSource, "edit_copy");

   EXPECT_TRUE(log.empty());

   EXPECT_EQ(channelSource.m_mapCommandHandler.get_count(), 1) << "the emptied entry stays";

}


TEST(ChannelReceiver, MoveOntoAChannelAlreadyRoutingTheSameHandler_KeepsOneDispatcher)
{

   call_log log;

   log_receiver moving("moving", &log);

   ::channel channelSource, channelTarget;

   channelSource.add_message_handler(e_message_test, log_dispatcher(&moving));

   channelSource.add_command_handler("edit_copy", log_dispatcher(&moving));

   channelTarget.add_message_handler(e_message_test, log_dispatcher(&moving));

   channelTarget.add_command_handler("edit_copy", log_dispatcher(&moving));

   channelSource.move_receiver_handlers(&channelTarget, &moving);

   channelTarget.route_message(new_test_message(channelTarget));

   EXPECT_EQ(log, (call_log{ "moving" })) << "message";

   log.clear();

   route_test_command(channelTarget, "edit_copy");

   EXPECT_EQ(log, (call_log{ "moving" })) << "command";

}


TEST(ChannelReceiver, MoveOntoItsOwnChannel_ChangesNothing)
{

   two_handler_channel fixture;

   fixture.m_channel.move_receiver_handlers(&fixture.m_channel, &fixture.m_older);

   // Nor onto no channel, table by table.
   fixture.m_channel.add_command_handler("edit_copy", log_dispatcher(&fixture.m_older));

   fixture.m_channel.add_command_update_handler("edit_copy", log_dispatcher(&fixture.m_older));

   fixture.m_channel.move_receiver_message_handlers(nullptr, &fixture.m_older);

   fixture.m_channel.move_receiver_command_handlers(nullptr, &fixture.m_older);

   fixture.m_channel.move_receiver_command_update_handlers(nullptr, &fixture.m_older);

   fixture.route();

   EXPECT_EQ(fixture.m_log, (call_log{ "newer", "older" }));

}


TEST(ChannelReceiver, Erase_RemovesEveryRunOfTheReceiverFromAllThreeTables)
{

   call_log log;

   log_receiver erased("erased", &log), kept("kept", &log);

   ::channel channel;

   channel.add_message_handler(e_message_test, log_dispatcher(&erased));

   channel.add_message_handler(e_message_test, log_dispatcher(&kept));

   channel.add_message_handler(e_message_test, ::message::dispatcher(&erased, &log_receiver::on_message_other));

   channel.add_message_handler(e_message_test, ::message::dispatcher(&kept, &log_receiver::on_message_other));

   channel.add_command_handler("edit_cut", log_dispatcher(&erased));

   channel.add_command_update_handler("edit_cut", log_dispatcher(&erased));

   channel.erase_receiver_handlers(&erased);

   EXPECT_EQ(channel.m_mapMessageHandler[e_message_test].get_count(), 2);

   EXPECT_EQ(channel.m_mapCommandHandler.find_node("edit_cut")->m_value.get_count(), 0);

   EXPECT_EQ(channel.m_mapCommandUpdateHandler.find_node("edit_cut")->m_value.get_count(), 0);

   channel.route_message(new_test_message(channel));

   EXPECT_EQ(log, (call_log{ "kept.other", "kept" }));

}


TEST(ChannelReceiver, ClearDispatchers_RemovesEveryEntryOfTheThreeTables)
{

   call_log log;

   log_receiver receiver("r", &log);

   ::channel channel;

   channel.add_message_handler(e_message_test, log_dispatcher(&receiver));

   channel.add_command_handler("edit_cut", log_dispatcher(&receiver));

   channel.add_command_update_handler("edit_cut", log_dispatcher(&receiver));

   channel.clear_dispatchers();

   EXPECT_EQ(channel.m_mapMessageHandler.get_count(), 0);

   EXPECT_EQ(channel.m_mapCommandHandler.get_count(), 0);

   EXPECT_EQ(channel.m_mapCommandUpdateHandler.get_count(), 0);

}


namespace
{


   class finalize_counter :
      virtual public ::particle
   {
   public:


      int * m_piFinalized;


      explicit finalize_counter(int * piFinalized) : m_piFinalized(piFinalized) {}


      long long finalize() override { (*m_piFinalized)++; return ::e_flag_finalized; }


   };


} // namespace


TEST(ChannelReceiver, Finalize_FinalizesAndReleasesTheAssociatedObjectAndEmptiesTheTables)
{

   call_log log;

   log_receiver receiver("r", &log);

   int iFinalized = 0;

   ::channel channel;

   channel.m_pparticleAssociated = ::pointer < ::particle >::adopt(new finalize_counter(&iFinalized));

   channel.m_atomaCommand.add("edit_copy");

   channel.add_message_handler(e_message_test, log_dispatcher(&receiver));

   channel.finalize();

   EXPECT_EQ(iFinalized, 1);

   EXPECT_TRUE(channel.m_pparticleAssociated.is_null());

   EXPECT_EQ(channel.m_atomaCommand.get_count(), 0);

   EXPECT_EQ(channel.m_mapMessageHandler.get_count(), 0);

   EXPECT_TRUE(channel.has_flag(::e_flag_finalized));

}


TEST(ChannelReceiver, Finalize_OfAChannelAssociatedWithItself_ReleasesWithoutFinalizingAgain)
{

   auto pchannel = ::pointer < ::channel >::adopt(new ::channel());

   pchannel->m_pparticleAssociated = pchannel.m_p;

   EXPECT_EQ(pchannel->m_countReference, 2);

   pchannel->finalize();

   EXPECT_EQ(pchannel->m_countReference, 1);

   EXPECT_TRUE(pchannel->m_pparticleAssociated.is_null());

}
