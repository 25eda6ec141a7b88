#pragma once


#include "veru/synchronization/happening.h"
#include "veru/task/time.h"


namespace synchronization_test
{


   // A wait that only looks.
   inline constexpr ::veru::time POLL{ 0, 0 };


   inline ::pointer < ::manual_reset_happening > new_happening()
   {

      return ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening);

   }


} // namespace synchronization_test
