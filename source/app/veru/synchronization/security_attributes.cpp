#include "veru/synchronization/security_attributes.h"


security_attributes::~security_attributes() = default;


void * security_attributes::os_security_attributes()
{

   return nullptr;

}
