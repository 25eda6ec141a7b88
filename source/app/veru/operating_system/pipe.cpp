#include "veru/operating_system/pipe.h"

#include "veru/exception/interface_only.h"
#include "veru/string/string.h"


namespace operating_system
{


   pipe::pipe() = default;


   pipe::~pipe() = default;


   ::string pipe::read()
   {

      throw ::interface_only();

   }


} // namespace operating_system
