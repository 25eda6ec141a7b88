#include "veru/internet/internet.h"


namespace internet
{


   internet::internet() = default;


   internet::~internet() = default;


} // namespace internet
