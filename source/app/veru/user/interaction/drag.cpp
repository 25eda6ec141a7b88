#include "veru/user/interaction/drag.h"


namespace user
{


   drag::drag() = default;


   drag::~drag() = default;


} // namespace user
