#include "veru/user/control/form_record.h"


namespace user
{


   void form_record::check(long long)
   {

   }


} // namespace user
