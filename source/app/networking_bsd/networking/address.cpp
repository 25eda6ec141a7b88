#include <winsock2.h>
#include <ws2tcpip.h>

#include "networking_bsd/networking/address.h"

#include "veru/exception/exception.h"
#include "veru/exception/not_implemented.h"

#include <cstring>


static_assert(sizeof(::sockaddr_in) == 16 && sizeof(::sockaddr_in6) == 28);
static_assert(AF_INET == ::networking_bsd::family_ip4 && AF_INET6 == ::networking_bsd::family_ip6);


namespace networking_bsd
{


   ::string ip_address_text(int iFamily, const void * pAddress)
   {

      char sz[130] = {};

      if (!::inet_ntop(iFamily, pAddress, sz, sizeof(sz)))
      {

         throw ::exception(::error_failed, "Failed to convert IP4 Address to text");

      }

      return sz;

   }


   address::address() = default;


   address::~address() = default;


   int address::family() const
   {

      unsigned short uFamily;

      ::memcpy(&uFamily, m_sockaddr, sizeof(uFamily));

      return uFamily;

   }


   void address::set_family(int iFamily)
   {

      auto uFamily = (unsigned short) iFamily;

      ::memcpy(m_sockaddr, &uFamily, sizeof(uFamily));

   }


   unsigned char * address::ip4_bytes()
   {

      return m_sockaddr + offsetof(::sockaddr_in, sin_addr);

   }


   unsigned char * address::ip6_bytes()
   {

      return m_sockaddr + offsetof(::sockaddr_in6, sin6_addr);

   }


   ::sockaddr * address::sockaddr_data()
   {

      return (::sockaddr *) m_sockaddr;

   }


   void address::set_ip6(const unsigned char * pbAddress, unsigned short uPort)
   {

      ::memset(m_sockaddr, 0, 16);

      m_iLength = -1;

      set_family(family_ip6);

      set_port(uPort);

      ::memcpy(ip6_bytes(), pbAddress, 16);

   }


   int address::address_length()
   {

      auto iFamily = family();

      if (iFamily == family_ip4 || iFamily == family_ip6)
      {

         if (m_iLength > 0)
         {

            return m_iLength;

         }

         return iFamily == family_ip4 ? (int) sizeof(::sockaddr_in) : (int) sizeof(::sockaddr_in6);

      }

      if (iFamily == 0)
      {

         return m_iLength > 0 ? m_iLength : 0;

      }

      throw ::not_implemented();

   }


   ::string address::address_text()
   {

      if (is_ipv4())
      {

         return ip_address_text(family_ip4, ip4_bytes());

      }

      if (is_ipv6())
      {

         return ip_address_text(family_ip6, ip6_bytes());

      }

      return {};

   }


   unsigned short address::get_port()
   {

      unsigned short uPort;

      ::memcpy(&uPort, m_sockaddr + offsetof(::sockaddr_in, sin_port), sizeof(uPort));

      return ::ntohs(uPort);

   }


   void address::set_port(unsigned short uPort)
   {

      auto uPortNetwork = ::htons(uPort);

      ::memcpy(m_sockaddr + offsetof(::sockaddr_in, sin_port), &uPortNetwork, sizeof(uPortNetwork));

   }


   bool address::is_in_same_net(::networking::address * paddressOther, ::networking::address * paddressMask)
   {

      auto pother = dynamic_cast < ::networking_bsd::address * >(paddressOther);

      auto pmask = dynamic_cast < ::networking_bsd::address * >(paddressMask);

      if (!pother || !pmask)
      {

         return false;

      }

      auto iFamily = family();

      if ((iFamily != family_ip4 && iFamily != family_ip6) || pother->family() != iFamily || pmask->family() != iFamily)
      {

         return false;

      }

      auto iCount = iFamily == family_ip4 ? 4 : 16;

      auto pbThis = iFamily == family_ip4 ? ip4_bytes() : ip6_bytes();

      auto pbOther = iFamily == family_ip4 ? pother->ip4_bytes() : pother->ip6_bytes();

      auto pbMask = iFamily == family_ip4 ? pmask->ip4_bytes() : pmask->ip6_bytes();

      for (int i = 0; i < iCount; i++)
      {

         if ((pbThis[i] & pbMask[i]) != (pbOther[i] & pbMask[i]))
         {

            return false;

         }

      }

      return true;

   }


   bool address::is_equal(::networking::address * paddressOther)
   {

      auto pother = dynamic_cast < ::networking_bsd::address * >(paddressOther);

      if (!pother || get_port() != pother->get_port())
      {

         return false;

      }

      if (is_ipv6() && pother->is_ipv6())
      {

         return ::memcmp(ip6_bytes(), pother->ip6_bytes(), 16) == 0;

      }

      if (is_ipv4() && pother->is_ipv4())
      {

         return ::memcmp(ip4_bytes(), pother->ip4_bytes(), 4) == 0;

      }

      return false;

   }


   bool address::is_ipv4()
   {

      return family() == family_ip4;

   }


   bool address::is_ipv6()
   {

      return family() == family_ip6;

   }


} // namespace networking_bsd
