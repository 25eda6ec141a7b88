#pragma once


#include "veru/object/particle.h"
#include "veru/synchronization/happening.h"
#include "veru/task/message.h"


// A message sent to a thread: the receiver dispatches it, then sets the happening.
class send_thread_message :
   virtual public ::particle
{
public:


   ::MESSAGE m_message;
   ::manual_reset_happening m_happeningDone;


   send_thread_message() = default;
   ~send_thread_message() override { m_happeningDone.set_happening(); }


};
