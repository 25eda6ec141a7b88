#include "veru/user/user_system.h"

#include "veru/handler/request.h"


namespace user
{


   system::system() = default;


   system::~system() = default;


} // namespace user
