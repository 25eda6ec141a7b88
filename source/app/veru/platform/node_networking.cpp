#include "veru/platform/node.h"


namespace platform
{


   bool node::has_ip4_internet()
   {

      return true;

   }


   // Names tried as IPv6 first would fail on the many machines without an IPv6 route.
   bool node::has_ip6_internet()
   {

      return false;

   }


} // namespace platform
