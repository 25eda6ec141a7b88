#include "windowing_win32/windowing/desktop_environment.h"


namespace windowing_win32
{


   desktop_environment::desktop_environment() = default;


   desktop_environment::~desktop_environment() = default;


} // namespace windowing_win32
