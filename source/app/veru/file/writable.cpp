#include "veru/file/writable.h"
#include "veru/exception/interface_only.h"


namespace file
{


   writable::~writable() = default;


   void writable::write(const void *, memsize)
   {

      throw ::interface_only();

   }


   memsize writable::write_raw(const void *, memsize)
   {

      throw ::interface_only();

   }


} // namespace file
