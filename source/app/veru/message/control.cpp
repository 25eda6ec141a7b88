#include "veru/message/control.h"


namespace user
{


   control::~control() = default;


} // namespace user
