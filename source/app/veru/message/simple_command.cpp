#include "veru/message/simple_command.h"


namespace message
{


   simple_command::simple_command() :
      ::message::message(::e_message_simple_command)
   {

   }


   simple_command::~simple_command() = default;


} // namespace message
