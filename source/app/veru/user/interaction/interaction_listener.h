#pragma once


#include "veru/object/particle.h"


class channel;
namespace message { class message; }


namespace user
{


   // A client of an interaction that hears its messages first and may add handlers of its own.
   class interaction_listener :
      virtual public ::particle
   {
   public:


      interaction_listener();
      ~interaction_listener() override;


      // Every routed message of the interaction, with the two routing arguments.
      virtual void on_interaction_message(::message::message * pmessage, long long iA, long long iB);
      // The interaction's channel, once its window exists; the answer is the creation's.
      virtual bool on_listener_attached(::channel * pchannel);


   };


} // namespace user
