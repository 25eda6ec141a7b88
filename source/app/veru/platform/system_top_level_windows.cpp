#include "veru/platform/system.h"

#include "veru/platform/defer_new_member.h"
#include "veru/windowing/top_level_windows.h"


namespace platform
{


   ::windowing::top_level_windows * system::top_level_windows()
   {

      return defer_new_member(this, m_ptoplevelwindows);

   }


} // namespace platform
