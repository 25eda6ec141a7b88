#include "veru/xml/edit_item.h"


namespace xml
{


   edit_item::edit_item() = default;


   edit_item::~edit_item() = default;


} // namespace xml
