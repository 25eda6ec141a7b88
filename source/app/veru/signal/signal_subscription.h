#pragma once


#include "veru/function/function.h"
#include "veru/object/pointer.h"
#include "veru/object/subparticle.h"


class handler_context;
class object;
class particle;
class topic;


namespace handler
{


   // One subscriber of a signal (an object or a function) with its own context.
   class signal_subscription :
      virtual public ::subparticle
   {
   public:


      ::particle * m_pparticleSubscriber = nullptr;
      // The subscriber as an object: its signal list holds the signal while it is subscribed.
      ::object * m_pobjectSubscriber = nullptr;
      ::function < void(::topic *, ::handler_context *) > m_function;
      ::pointer < ::handler_context > m_phandlercontext;
      // Set when it leaves during a walk, so the walk skips it.
      bool m_bErased = false;


      signal_subscription();
      ~signal_subscription() override;


   };


} // namespace handler
