#include "veru/message/key.h"


namespace message
{


   key::key() = default;


   key::~key() = default;


} // namespace message
