#include "veru/component/component.h"


component::component() = default;


component::~component() = default;
