#include "veru/platform/application.h"


namespace platform
{


   application::~application() = default;


} // namespace platform
