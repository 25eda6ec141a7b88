#include "veru/component/component_implementation.h"


component_implementation::~component_implementation()
{

}
