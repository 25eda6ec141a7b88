#include <winsock2.h>
#include <ws2tcpip.h>

#include "networking_bsd/networking/ip_text.h"

#include "networking_bsd/networking/address.h"



namespace networking_bsd
{


   ::string ip_to_text(int iFamily, const void * paddress)
   {

      return ip_address_text(iFamily, paddress);

   }


   ::string ipv4_to_text(const ::in_addr & addr)
   {

      return ip_to_text(AF_INET, &addr);

   }


   ::string ipv6_to_text(const ::in6_addr & addr)
   {

      return ip_to_text(AF_INET6, &addr);

   }


   ::e_status ipv6_from_text(const ::scoped_string & scopedstr, ::in6_addr & addr)
   {

      ::string str(scopedstr);

      int iResult = ::inet_pton(AF_INET6, str.c_str(), &addr);

      if (iResult == 1)
      {

         return ::success;

      }

      return iResult == 0 ? ::e_status(-2147483594LL) : ::e_status(::error_failed);

   }


} // namespace networking_bsd
