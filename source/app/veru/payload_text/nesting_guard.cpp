#include "veru/payload_text/nesting_guard.h"

#include "veru/exception/parsing_exception.h"


namespace
{


   thread_local int t_iNesting = 0;


} // namespace


nesting_guard::nesting_guard()
{

   if (t_iNesting >= nesting_limit)
   {

      throw ::parsing_exception("nesting too deep");

   }

   t_iNesting++;

}


nesting_guard::~nesting_guard()
{

   t_iNesting--;

}
