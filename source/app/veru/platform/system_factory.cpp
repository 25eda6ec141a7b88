#include "veru/platform/system_factory.h"


namespace platform
{


   system_factory::~system_factory()
   {

   }


} // namespace platform
