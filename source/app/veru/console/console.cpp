#include "veru/console/console.h"

#include "veru/exception/interface_only.h"


namespace console
{


   console::console() = default;


   console::~console() = default;


   int console::console_reserved_a()
   {

      return 0;

   }


   void console::console_reserved_b()
   {

      throw ::interface_only();

   }


} // namespace console
