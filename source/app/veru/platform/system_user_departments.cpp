#include "veru/platform/system.h"

#include "veru/micro/user.h"
#include "veru/platform/defer_new_member.h"
#include "veru/windowing/windowing.h"


namespace platform
{


   ::micro::user * system::micro_user()
   {

      return defer_new_member(this, m_pmicrouser);

   }


   ::veru::windowing::windowing * system::upper_windowing()
   {

      return veru_windowing()->upper_windowing();

   }


} // namespace platform
