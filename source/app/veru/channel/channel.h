#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/comparable_array.h"
#include "veru/collection/pair_map.h"
#include "veru/message/message.h"
#include "veru/object/object.h"


namespace message
{

   class command;

} // namespace message


// A receiver of routed messages and commands: three handler tables, walked newest first.
class channel :
   virtual public ::object
{
public:


   using dispatcher_array = ::message::dispatcher_array;
   using message_handler_map = ::pair_map < ::enum_message, dispatcher_array >;
   using command_handler_map = ::pair_map < ::atom, dispatcher_array >;


   ::pointer < ::particle > m_pparticleAssociated;
   // Reported as handled even without an installed handler.
   ::comparable_array < ::atom > m_atomaCommand;
   command_handler_map m_mapCommandHandler;
   command_handler_map m_mapCommandUpdateHandler;
   message_handler_map m_mapMessageHandler;
   // Walks in progress through this channel: a clear then empties the arrays they read instead of freeing them.
   long long m_iRoutingWalkCount = 0;


   channel();
   ~channel() override;


   virtual void erase_receiver_handlers(::particle * pparticleReceiver);
   virtual void erase_receiver_message_handlers(::particle * pparticleReceiver);
   virtual void erase_receiver_command_handlers(::particle * pparticleReceiver);
   virtual void erase_receiver_command_update_handlers(::particle * pparticleReceiver);
   virtual void move_receiver_handlers(::channel * pchannelTarget, ::particle * pparticleReceiver);
   virtual void move_receiver_message_handlers(::channel * pchannelTarget, ::particle * pparticleReceiver);
   virtual void move_receiver_command_handlers(::channel * pchannelTarget, ::particle * pparticleReceiver);
   virtual void move_receiver_command_update_handlers(::channel * pchannelTarget, ::particle * pparticleReceiver);
   virtual void clear_dispatchers();
   virtual void route_message(::message::message * pmessage);
   virtual void route_to_command_handlers(::message::command * pcommand);
   virtual void route_to_command_update_handlers(::message::command * pcommand);
   virtual ::pointer < ::message::message > create_message(::enum_message emessage, unsigned long long wparam, const long long & lparam, int iKind);
   virtual ::pointer < ::message::message > create_message_from_os_message(void * oswindow, ::enum_message emessage, unsigned long long wparam, long long lparam);
   virtual void handle_command(::message::command * pcommand);
   virtual bool has_command_handler(::message::command * pcommand);
   virtual void update_command(::message::command * pcommand);
   virtual void route_command(::message::command * pcommand);
   virtual void route_message_with_default(::message::command * pcommand);
   virtual void process_message(::message::message * pmessage);


   // The default command hook: asked last by route_message_with_default; no class of the system answers true.
   virtual bool on_default_command(const ::atom & atomMessage, ::particle * pparticleSource);


   long long finalize() override;
   ::channel * as_channel() override;


   // Each returns the receiver, or null when an equal dispatcher is already installed under the key.
   ::particle * add_message_handler(::enum_message emessage, const ::message::dispatcher & dispatcher);
   ::particle * add_command_handler(const ::atom & atomCommand, const ::message::dispatcher & dispatcher);
   ::particle * add_command_update_handler(const ::atom & atomCommand, const ::message::dispatcher & dispatcher);


protected:


   // The channel's own part of finalize: its tables and the associated object.
   void finalize_channel();


private:


   void walk_dispatchers(::message::message * pmessage, dispatcher_array * pdispatchera);
   void route_through_command_table(::message::command * pcommand, command_handler_map & map);
   void clear_tables();


};
