#include "veru/channel/channel.h"
#include "veru/message/command.h"

#include <benchmark/benchmark.h>


namespace
{


   class counting_receiver :
      virtual public ::particle
   {
   public:


      long long m_iCalls = 0;


      void on_message_count(::message::message *) { m_iCalls++; }


   };


   // One routed message walks every handler: the lock covers only the lookup.
   void ChannelRouteMessage(benchmark::State & state)
   {

      auto cHandlers = state.range(0);

      ::channel channel;

      counting_receiver receivera[8];

      for (long long i = 0; i < cHandlers; i++)
      {

         channel.add_message_handler(::e_message_mouse_move, ::message::dispatcher(&receivera[i], &counting_receiver::on_message_count));

      }

      auto pmessage = channel.create_message(::e_message_mouse_move, 0, 0, 0);

      for (auto _ : state)
      {

         pmessage->m_bHandled = false;

         channel.route_message(pmessage);

      }

      benchmark::DoNotOptimize(receivera[0].m_iCalls);

   }


   // A text command id is copied with an added reference, never its text.
   void ChannelRouteCommand(benchmark::State & state)
   {

      ::channel channel;

      counting_receiver receiver;

      channel.add_command_handler("edit_copy", ::message::dispatcher(&receiver, &counting_receiver::on_message_count));

      auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command("edit_copy", nullptr));

      for (auto _ : state)
      {

         channel.route_command(pcommand);

      }

      benchmark::DoNotOptimize(receiver.m_iCalls);

   }


} // namespace


BENCHMARK(ChannelRouteMessage)->Arg(1)->Arg(8);
BENCHMARK(ChannelRouteCommand);
