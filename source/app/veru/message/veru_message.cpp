#include "veru/message/veru_message.h"


namespace veru
{


   message::~message() = default;


   ::particle * message::get_source()
   {

      return nullptr;

   }


} // namespace veru
