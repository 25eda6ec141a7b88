#include "veru/message/command.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <benchmark/benchmark.h>

#include <vector>


namespace
{


   constexpr int ROUTED_MESSAGES = 1'000'000;
   constexpr int TREE_DEPTH = 8;
   constexpr int HANDLER_GENERATION = 4;


   class bench_element :
      public ::user::interaction
   {
   public:


      long long m_iHandled = 0;


      virtual void on_message_bench(::message::message * pmessage)
      {

         m_iHandled++;

         pmessage->m_bHandled = true;

      }


   };


   // A chain of elements eight levels deep; the handler is bound on the fourth ancestor of the
   // deepest one.
   class element_chain
   {
   public:


      std::vector < ::pointer < bench_element > > m_elementa;


      element_chain()
      {

         for (int i = 0; i < TREE_DEPTH; i++)
         {

            auto pelement = ::pointer < bench_element >::adopt(new bench_element());

            pelement->on_initialize(0, 0, 0);

            if (i > 0)
            {

               pelement->set_parent(m_elementa.back());

            }

            m_elementa.push_back(pelement);

         }

         handler_element()->add_command_handler("bench_command", ::message::dispatcher(handler_element(), &bench_element::on_message_bench));

      }


      ~element_chain()
      {

         for (auto i = m_elementa.size(); i-- > 0;)
         {

            m_elementa[i]->finalize();

         }

      }


      bench_element * leaf() { return m_elementa.back(); }

      bench_element * handler_element() { return m_elementa[TREE_DEPTH - 1 - HANDLER_GENERATION]; }


   };


   // The command walks up from the deepest element: three ancestors without a handler, then
   // the one that has it.
   void InteractionRouteToFourthAncestor(benchmark::State & state)
   {

      element_chain chain;

      auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command("bench_command", nullptr));

      for (auto _ : state)
      {

         pcommand->m_bHandled = false;

         pcommand->m_channelaVisited.clear();

         chain.leaf()->route_command(pcommand);

      }

      benchmark::DoNotOptimize(chain.handler_element()->m_iHandled);

   }


   // The reference: the same handler called directly through its virtual slot.
   void InteractionDirectVirtualHandler(benchmark::State & state)
   {

      element_chain chain;

      auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command("bench_command", nullptr));

      bench_element * pelement = chain.handler_element();

      for (auto _ : state)
      {

         benchmark::DoNotOptimize(pelement);

         pcommand->m_bHandled = false;

         pelement->on_message_bench(pcommand);

      }

      benchmark::DoNotOptimize(pelement->m_iHandled);

   }


   struct raw_message
   {
      unsigned int m_uMessage;
      unsigned long long m_wparam;
      long long m_lparam;
   };


   // What a window's procedure hands on in a busy second: moves, presses, the wheel, keys,
   // sizes, activations, scrolls and plain ids.
   constexpr raw_message RAW_MESSAGES[] =
   {
      { 512, 0x0001, 0x00200010 }, { 513, 0x0001, 0x00200010 }, { 514, 0, 0x00200010 }, { 522, 0xFF880000, 0x01000100 },
      { 256, 0x41, 0x001E0001 }, { 257, 0x41, (long long) 0xC01E0001 }, { 5, 0, 0x00C80190 }, { 6, 1, 0 },
      { 277, 0x00640005, 0 }, { 3, 0, 0x00300020 }, { 0x8834, 0, 0 }, { 275, 7, 0 },
   };


   class factory_element
   {
   public:


      ::pointer < ::user::interaction > m_pelement = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < ::windowing::window > m_pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());


      factory_element()
      {

         m_pelement->on_initialize(0, 0, 0);

         m_pwindow->m_pinteractionHost = m_pelement;

         m_pelement->m_pwindow = m_pwindow;

      }


   };


   void InteractionFactoryTypedMessages(benchmark::State & state)
   {

      factory_element element;

      size_t i = 0;

      for (auto _ : state)
      {

         auto & raw = RAW_MESSAGES[i++ % std::size(RAW_MESSAGES)];

         auto lparam = raw.m_lparam;

         auto pmessage = element.m_pelement->message_from_os_message((::enum_message) raw.m_uMessage, raw.m_wparam, lparam, 0);

         benchmark::DoNotOptimize(pmessage.m_p);

      }

   }


   // The reference: the plain message of the same ids, as the channel alone builds it.
   void InteractionPlainMessages(benchmark::State & state)
   {

      factory_element element;

      size_t i = 0;

      for (auto _ : state)
      {

         auto & raw = RAW_MESSAGES[i++ % std::size(RAW_MESSAGES)];

         auto pmessage = element.m_pelement->::channel::create_message((::enum_message) raw.m_uMessage, raw.m_wparam, raw.m_lparam, 31);

         benchmark::DoNotOptimize(pmessage.m_p);

      }

   }


} // namespace


BENCHMARK(InteractionRouteToFourthAncestor)->Iterations(ROUTED_MESSAGES);
BENCHMARK(InteractionDirectVirtualHandler)->Iterations(ROUTED_MESSAGES);
BENCHMARK(InteractionFactoryTypedMessages)->Iterations(ROUTED_MESSAGES);
BENCHMARK(InteractionPlainMessages)->Iterations(ROUTED_MESSAGES);
