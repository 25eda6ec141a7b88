#include "veru/user/input/key.h"


namespace user
{


   key::key() = default;


   key::~key() = default;


} // namespace user
