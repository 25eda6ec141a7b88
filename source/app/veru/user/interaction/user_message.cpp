#include "veru/user/interaction/user_message.h"


namespace user
{


   message::message() = default;


   message::~message() = default;


} // namespace user
