#include "veru/exception/last_error.h"

#include "veru/string/string.h"

#include <cerrno>


namespace operating_system
{


   unsigned int last_error()
   {

      return (unsigned int) errno;

   }


} // namespace operating_system


namespace operating_system
{


   ::string last_error_message(unsigned int uError)
   {

      return {};

   }


} // namespace operating_system
