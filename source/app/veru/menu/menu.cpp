#include "veru/menu/menu.h"


namespace menu
{


   menu::menu() = default;


   menu::~menu() = default;


} // namespace menu
