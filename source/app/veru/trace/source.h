#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/particle.h"


class atom;


// Keeps listener particles and sends topics to them, in delivery order.
class source :
   virtual public ::particle
{
public:


   ::pointer_array < ::particle > m_particleaListener;


   source() = default;
   ~source() override;


   // A listener already present stays where it is; a null one throws.
   virtual void add_listener(::particle * pparticle, bool bAtFront = false);
   // A listener's failure is swallowed; a set stop byte in the topic word ends delivery.
   virtual void deliver_topic(::topic * ptopic, ::handler_context * phandlercontext);
   virtual void call_send_topic(const ::atom & atom, ::particle * pparticleSender, ::handler_context * phandlercontext);
   // The topic's third pointer names the sender, or this source when there is none.
   virtual void send_topic(const ::atom & atom, ::particle * pparticleSender, ::handler_context * phandlercontext);


   long long finalize() override;


};
