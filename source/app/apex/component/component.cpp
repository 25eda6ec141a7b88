#include "apex/component/component.h"


namespace apex
{


   component::component() = default;


   component::~component() = default;


} // namespace apex
