#include "operating_ambient_windows/node/node.h"


namespace operating_ambient_windows
{


   node::~node() = default;


} // namespace operating_ambient_windows
