#include "veru/message/mouse.h"


namespace user
{


   mouse::mouse() = default;


   mouse::~mouse() = default;


} // namespace user
