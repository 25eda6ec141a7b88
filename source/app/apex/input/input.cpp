#include "apex/input/input.h"


namespace input
{


   input::input() = default;


   input::~input() = default;


} // namespace input
