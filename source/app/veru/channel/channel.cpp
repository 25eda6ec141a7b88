#include "veru/channel/channel.h"
#include "veru/channel/channel_lock.h"
#include "veru/message/command.h"
#include "veru/message/message_kind.h"
#include "veru/message/simple_command.h"
#include "veru/object/critical_section_lock.h"

#include <algorithm>


namespace
{


   using dispatcher_array = ::channel::dispatcher_array;


   // Counts one walk through a channel for as long as the walk runs, also when a handler throws.
   class routing_walk
   {
   public:


      long long * m_piCount;


      explicit routing_walk(long long * piCount) : m_piCount(piCount) { __atomic_add_fetch(m_piCount, 1, __ATOMIC_ACQ_REL); }
      ~routing_walk() { __atomic_sub_fetch(m_piCount, 1, __ATOMIC_ACQ_REL); }


      routing_walk(const routing_walk &) = delete;
      routing_walk & operator = (const routing_walk &) = delete;


   };


   // Puts a command's update query flag back as it was, also when a handler throws.
   class update_query_restore
   {
   public:


      ::message::command * m_pcommand;
      bool m_bUpdateQuery;


      explicit update_query_restore(::message::command * pcommand) : m_pcommand(pcommand), m_bUpdateQuery(pcommand->m_bUpdateQuery) {}
      ~update_query_restore() { m_pcommand->m_bUpdateQuery = m_bUpdateQuery; }


      update_query_restore(const update_query_restore &) = delete;
      update_query_restore & operator = (const update_query_restore &) = delete;


   };


   // A handler that erased dispatchers below its own moved itself down the array: the walk goes
   // on below its new place, so that it neither runs again nor skips the one under it. When it
   // erased itself, or walked on through previous, the index stays as it is.
   void follow_called_dispatcher(::message::message * pmessage, ::collection::index iCalled, const ::pointer < ::message::handler_callable > & pcallable)
   {

      auto pdispatchera = pmessage->m_pdispatchera;

      if (!pdispatchera || pmessage->m_iDispatcherIndex != iCalled)
      {

         return;

      }

      for (auto i = std::min(iCalled, pdispatchera->get_count() - 1); i >= 0; i--)
      {

         if (pdispatchera->element_at(i).m_pcallable.m_p == pcallable.m_p)
         {

            pmessage->m_iDispatcherIndex = i;

            return;

         }

      }

   }


   ::particle * add_unique_dispatcher(dispatcher_array & dispatchera, const ::message::dispatcher & dispatcher)
   {

      for (auto & dispatcherInstalled : dispatchera)
      {

         if (dispatcherInstalled == dispatcher)
         {

            return nullptr;

         }

      }

      dispatchera.add(dispatcher);

      return dispatcher.m_pparticleReceiver;

   }


   // Removes each run of the receiver's dispatchers at once.
   void erase_receiver_from_array(dispatcher_array & dispatchera, ::particle * pparticleReceiver)
   {

      ::collection::index i = 0;

      while (i < dispatchera.get_count())
      {

         if (dispatchera[i].m_pparticleReceiver != pparticleReceiver)
         {

            i++;

            continue;

         }

         ::collection::count c = 1;

         while (i + c < dispatchera.get_count() && dispatchera[i + c].m_pparticleReceiver == pparticleReceiver)
         {

            c++;

         }

         dispatchera.erase(i, c);

      }

   }


   template < typename MAP >
   void erase_receiver_from_table(MAP & map, ::particle * pparticleReceiver)
   {

      ::critical_section_lock lock(::channel_critical_section());

      for (auto & node : map)
      {

         erase_receiver_from_array(node.m_value, pparticleReceiver);

      }

   }


   template < typename MAP >
   void move_receiver_between_tables(MAP & mapSource, MAP & mapTarget, ::particle * pparticleReceiver)
   {

      // Moving onto the same table would only reorder it.
      if (&mapSource == &mapTarget)
      {

         return;

      }

      ::critical_section_lock lock(::channel_critical_section());

      for (auto & node : mapSource)
      {

         for (auto & dispatcher : node.m_value)
         {

            // The target may already route the same handler: it keeps one.
            if (dispatcher.m_pparticleReceiver == pparticleReceiver)
            {

               add_unique_dispatcher(mapTarget[node.m_key], dispatcher);

            }

         }

         erase_receiver_from_array(node.m_value, pparticleReceiver);

      }

   }


   template < typename MAP >
   void empty_table_arrays(MAP & map)
   {

      for (auto & node : map)
      {

         node.m_value.clear();

      }

   }


} // namespace


channel::channel() = default;


channel::~channel()
{

   clear_tables();

}


void channel::erase_receiver_handlers(::particle * pparticleReceiver)
{

   erase_receiver_message_handlers(pparticleReceiver);

   erase_receiver_command_handlers(pparticleReceiver);

   erase_receiver_command_update_handlers(pparticleReceiver);

}


void channel::erase_receiver_message_handlers(::particle * pparticleReceiver)
{

   erase_receiver_from_table(m_mapMessageHandler, pparticleReceiver);

}


void channel::erase_receiver_command_handlers(::particle * pparticleReceiver)
{

   erase_receiver_from_table(m_mapCommandHandler, pparticleReceiver);

}


void channel::erase_receiver_command_update_handlers(::particle * pparticleReceiver)
{

   erase_receiver_from_table(m_mapCommandUpdateHandler, pparticleReceiver);

}


void channel::move_receiver_handlers(::channel * pchannelTarget, ::particle * pparticleReceiver)
{

   move_receiver_message_handlers(pchannelTarget, pparticleReceiver);

   move_receiver_command_handlers(pchannelTarget, pparticleReceiver);

   move_receiver_command_update_handlers(pchannelTarget, pparticleReceiver);

}


void channel::move_receiver_message_handlers(::channel * pchannelTarget, ::particle * pparticleReceiver)
{

   if (::is_null(pchannelTarget))
   {

      return;

   }

   move_receiver_between_tables(m_mapMessageHandler, pchannelTarget->m_mapMessageHandler, pparticleReceiver);

}


void channel::move_receiver_command_handlers(::channel * pchannelTarget, ::particle * pparticleReceiver)
{

   if (::is_null(pchannelTarget))
   {

      return;

   }

   move_receiver_between_tables(m_mapCommandHandler, pchannelTarget->m_mapCommandHandler, pparticleReceiver);

}


void channel::move_receiver_command_update_handlers(::channel * pchannelTarget, ::particle * pparticleReceiver)
{

   if (::is_null(pchannelTarget))
   {

      return;

   }

   move_receiver_between_tables(m_mapCommandUpdateHandler, pchannelTarget->m_mapCommandUpdateHandler, pparticleReceiver);

}


void channel::clear_dispatchers()
{

   clear_tables();

}


void channel::route_message(::message::message * pmessage)
{

   if (::is_null(pmessage))
   {

      return;

   }

   dispatcher_array * pdispatchera = nullptr;

   {

      ::critical_section_lock lock(::channel_critical_section());

      if (m_mapMessageHandler.has_element())
      {

         auto pnode = m_mapMessageHandler.find_node(pmessage->m_emessage);

         pdispatchera = pnode ? &pnode->m_value : nullptr;

      }

      pmessage->m_pdispatchera = pdispatchera;

   }

   walk_dispatchers(pmessage, pdispatchera);

}


void channel::route_to_command_handlers(::message::command * pcommand)
{

   route_through_command_table(pcommand, m_mapCommandHandler);

}


void channel::route_to_command_update_handlers(::message::command * pcommand)
{

   route_through_command_table(pcommand, m_mapCommandUpdateHandler);

}


::pointer < ::message::message > channel::create_message(::enum_message emessage, unsigned long long wparam, const long long & lparam, int iKind)
{

   if (iKind == ::e_message_kind_plain)
   {

      iKind = ::message_kind(emessage);

   }

   ::message::message * pmessage = nullptr;

   if (iKind == ::e_message_kind_simple_command)
   {

      pmessage = new ::message::simple_command();

   }
   else
   {

      pmessage = new ::message::message();

   }

   pmessage->m_emessage = emessage;

   pmessage->m_wparam = wparam;

   pmessage->m_lparam = lparam;

   return ::pointer < ::message::message >::adopt(pmessage);

}


::pointer < ::message::message > channel::create_message_from_os_message(void * oswindow, ::enum_message emessage, unsigned long long wparam, long long lparam)
{

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(emessage));

   pmessage->m_oswindow = oswindow;

   pmessage->m_wparam = wparam;

   pmessage->m_lparam = lparam;

   return pmessage;

}


void channel::handle_command(::message::command * pcommand)
{

   route_command(pcommand);

}


bool channel::has_command_handler(::message::command * pcommand)
{

   if (::is_null(pcommand))
   {

      return false;

   }

   ::critical_section_lock lock(::channel_critical_section());

   if (m_atomaCommand.contains(pcommand->m_atomCommand))
   {

      return true;

   }

   auto pnode = m_mapCommandHandler.find_node(pcommand->m_atomCommand);

   return pnode && pnode->m_value.has_element();

}


void channel::update_command(::message::command * pcommand)
{

   if (::is_null(pcommand))
   {

      return;

   }

   ::update_query_restore restore(pcommand);

   pcommand->m_bUpdateQuery = true;

   route_command(pcommand);

   pcommand->m_bHasHandler = has_command_handler(pcommand);

   pcommand->m_bHandled = pcommand->is_update_answered();

}


void channel::route_command(::message::command * pcommand)
{

   if (::is_null(pcommand))
   {

      return;

   }

   if (pcommand->m_bUpdateQuery)
   {

      route_to_command_update_handlers(pcommand);

      return;

   }

   route_to_command_handlers(pcommand);

}


void channel::route_message_with_default(::message::command * pcommand)
{

   if (::is_null(pcommand))
   {

      return;

   }

   pcommand->m_bHasHandler = has_command_handler(pcommand);

   update_command(pcommand);

   if (pcommand->m_bUpdateQuery)
   {

      return;

   }

   if (pcommand->is_update_answered() || pcommand->m_bHasHandler)
   {

      handle_command(pcommand);

      return;

   }

   if (on_default_command(::atom(5, (long long) pcommand->m_emessage), pcommand->get_source()))
   {

      pcommand->m_bHandled = true;

   }

}


void channel::process_message(::message::message *)
{

}


bool channel::on_default_command(const ::atom &, ::particle *)
{

   return false;

}


long long channel::finalize()
{

   finalize_channel();

   return ::object::finalize();

}


::channel * channel::as_channel()
{

   return this;

}


void channel::finalize_channel()
{

   // Released last: the channel may be its own associated object, and this may be its last reference.
   ::pointer < ::particle > pparticleAssociated(static_cast < ::pointer < ::particle > && >(m_pparticleAssociated));

   if (pparticleAssociated.is_set() && pparticleAssociated.m_p != static_cast < ::particle * >(this))
   {

      pparticleAssociated->finalize();

   }

   m_atomaCommand.clear();

   clear_tables();

}


::particle * channel::add_message_handler(::enum_message emessage, const ::message::dispatcher & dispatcher)
{

   return ::add_unique_dispatcher(m_mapMessageHandler[emessage], dispatcher);

}


::particle * channel::add_command_handler(const ::atom & atomCommand, const ::message::dispatcher & dispatcher)
{

   return ::add_unique_dispatcher(m_mapCommandHandler[atomCommand], dispatcher);

}


::particle * channel::add_command_update_handler(const ::atom & atomCommand, const ::message::dispatcher & dispatcher)
{

   return ::add_unique_dispatcher(m_mapCommandUpdateHandler[atomCommand], dispatcher);

}


void channel::walk_dispatchers(::message::message * pmessage, dispatcher_array * pdispatchera)
{

   if (!pdispatchera || pdispatchera->is_empty())
   {

      return;

   }

   ::routing_walk walk(&m_iRoutingWalkCount);

   pmessage->m_pchannelRouting = this;

   pmessage->m_iDispatcherIndex = pdispatchera->get_count() - 1;

   // The handled flag is tested only after a call: a message already handled still reaches the newest handler.
   while (pmessage->m_iDispatcherIndex >= 0)
   {

      auto pdispatcheraLive = pmessage->m_pdispatchera;

      if (!pdispatcheraLive || pmessage->m_iDispatcherIndex >= pdispatcheraLive->get_count())
      {

         return;

      }

      auto iCalled = pmessage->m_iDispatcherIndex;

      // Held for the identity test after the call, which may erase the entry.
      auto pcallable = pdispatcheraLive->element_at(iCalled).m_pcallable;

      pdispatcheraLive->element_at(iCalled).call(pmessage);

      if (pmessage->m_bHandled)
      {

         return;

      }

      follow_called_dispatcher(pmessage, iCalled, pcallable);

      pmessage->m_iDispatcherIndex--;

   }

}


void channel::route_through_command_table(::message::command * pcommand, command_handler_map & map)
{

   if (::is_null(pcommand))
   {

      return;

   }

   dispatcher_array * pdispatchera = nullptr;

   {

      ::critical_section_lock lock(::channel_critical_section());

      ::atom atomCommand(pcommand->m_atomCommand);

      auto pnode = map.find_node(atomCommand);

      pdispatchera = pnode ? &pnode->m_value : nullptr;

      pcommand->m_pdispatchera = pdispatchera;

   }

   walk_dispatchers(pcommand, pdispatchera);

}


void channel::clear_tables()
{

   ::critical_section_lock lock(::channel_critical_section());

   // A walk on the stack reads its entry's array in place: keep the entries, empty their arrays.
   if (__atomic_load_n(&m_iRoutingWalkCount, __ATOMIC_ACQUIRE) > 0)
   {

      empty_table_arrays(m_mapMessageHandler);

      empty_table_arrays(m_mapCommandHandler);

      empty_table_arrays(m_mapCommandUpdateHandler);

      return;

   }

   m_mapMessageHandler.clear();

   m_mapCommandHandler.clear();

   m_mapCommandUpdateHandler.clear();

}
