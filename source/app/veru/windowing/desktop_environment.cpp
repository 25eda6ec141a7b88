#include "veru/windowing/desktop_environment.h"


namespace windowing
{


   desktop_environment::desktop_environment() = default;


   desktop_environment::~desktop_environment() = default;


} // namespace windowing
