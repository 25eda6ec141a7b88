#pragma once


#include "veru/message/enum_message.h"


namespace user
{


   class interaction;


   // Sent to every child, then to its own descendants; a failing child does not stop the walk.
   void send_message_to_descendants(::user::interaction * puserinteraction, ::enum_message emessage, unsigned long long wparam, long long lparam);


} // namespace user
