#include "veru/message/particle_message.h"


namespace message
{


   particle::particle() = default;


   particle::~particle() = default;


} // namespace message
