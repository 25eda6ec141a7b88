#include "apex/networking/application.h"


namespace networking
{


   application::application() = default;


   application::~application() = default;


} // namespace networking
