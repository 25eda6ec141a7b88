#include "veru/user/drag.h"


namespace user
{


   drag::drag() = default;


   drag::~drag() = default;


} // namespace user
