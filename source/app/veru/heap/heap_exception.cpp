#include "veru/heap/heap_exception.h"

#include "veru/exception/interface_only.h"
#include "veru/exception/no_memory.h"
#include "veru/exception/throw_exception.h"

namespace heap
{

   void throw_interface_only()
   {
      throw ::interface_only();
   }

   void throw_negative_size()
   {
      throw_exception_with_message("Bad Argument: Negative amount of memory to allocate");
   }

   void throw_bad_argument()
   {
      throw_exception(error_bad_argument);
   }

   void throw_unexpected()
   {
      throw_exception(error_unexpected);
   }

   void throw_no_memory()
   {
      throw ::no_memory();
   }

} // namespace heap
