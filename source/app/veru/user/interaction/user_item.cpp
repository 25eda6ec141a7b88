#include "veru/user/interaction/user_item.h"


namespace user
{


   item::item() = default;


   item::~item() = default;


} // namespace user
