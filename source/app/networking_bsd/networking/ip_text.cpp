#include <winsock2.h>
#include <ws2tcpip.h>

#include "networking_bsd/networking/ip_text.h"

#include "networking_bsd/networking/address.h"

#include <cstring>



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

      // The system reads the text only up to a NUL: what follows it would pass unseen.
      if (::strlen(str.c_str()) != (size_t) str.length())
      {

         return ::e_status(-2147483594LL);

      }

      int iResult = ::inet_pton(AF_INET6, str.c_str(), &addr);

      if (iResult == 1)
      {

         return ::success;

      }

      return iResult == 0 ? ::e_status(-2147483594LL) : ::e_status(::error_failed);

   }


} // namespace networking_bsd
