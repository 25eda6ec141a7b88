#include "veru/user/interaction/veru_content.h"


namespace user
{


   veru_content::veru_content() = default;


   veru_content::~veru_content() = default;


} // namespace user
