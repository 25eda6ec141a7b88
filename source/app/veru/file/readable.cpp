#include "veru/file/readable.h"
#include "veru/status/e_status.h"


namespace file
{


   readable::~readable() = default;


   // The bare status value is thrown, not an exception object.
   memsize readable::read(void *, memsize)
   {

      throw ::error_not_supported;

   }


   ::file::file * readable::as_file()
   {

      return nullptr;

   }


} // namespace file
