#include "veru/networking/networking.h"


namespace networking
{


   networking::networking() = default;


   networking::~networking() = default;


} // namespace networking
