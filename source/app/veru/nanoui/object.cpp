#include "veru/nanoui/object.h"


namespace nanoui
{


   Object::Object() = default;


   Object::~Object() = default;


} // namespace nanoui
