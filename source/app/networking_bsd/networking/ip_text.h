#pragma once


#include "veru/status/e_status.h"
#include "veru/string/string.h"


struct in_addr;
struct in6_addr;


namespace networking_bsd
{


   // Throw "Failed to convert IP4 Address to text" when the library refuses (for both families).
   ::string ip_to_text(int iFamily, const void * paddress);
   ::string ipv4_to_text(const ::in_addr & addr);
   ::string ipv6_to_text(const ::in6_addr & addr);

   // success; -2147483594 for a text that is no IPv6 address; error_failed when the call fails.
   ::e_status ipv6_from_text(const ::scoped_string & scopedstr, ::in6_addr & addr);


} // namespace networking_bsd
