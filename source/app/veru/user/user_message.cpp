#include "veru/user/user_message.h"


namespace user
{


   message::message() = default;


   message::~message() = default;


} // namespace user
