#include "veru/user/interaction/veru_tool.h"


namespace user
{


   veru_tool::veru_tool() = default;


   veru_tool::~veru_tool() = default;


} // namespace user
