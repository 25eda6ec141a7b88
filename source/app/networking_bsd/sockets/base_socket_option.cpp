#include <winsock2.h>
#include <ws2tcpip.h>

#include "networking_bsd/sockets/base_socket.h"

#include "networking_bsd/networking/networking_error.h"
#include "veru/trace/trace_statement.h"


namespace sockets_bsd
{


   bool base_socket::set_option(int iLevel, int iOption, const void * p, int iSize, const char * pszOperation, ::sockets::socket_id socketid)
   {

      if (::setsockopt((SOCKET) socketid, iLevel, iOption, (const char *) p, iSize) != SOCKET_ERROR)
      {

         return true;

      }

      auto iError = ::networking_bsd::networking_last_error();

      trace_fatal() << pszOperation << iError << ", " << ::networking_bsd::networking_error_text(iError);

      return false;

   }


   bool base_socket::set_option(int iLevel, int iOption, const void * p, int iSize, const char * pszOperation)
   {

      return set_option(iLevel, iOption, p, iSize, pszOperation, GetSocketId());

   }


   bool base_socket::set_flag_option(int iLevel, int iOption, bool bOn, const char * pszOperation)
   {

      int iValue = bOn ? 1 : 0;

      return set_option(iLevel, iOption, &iValue, sizeof(iValue), pszOperation);

   }


   int base_socket::get_int_option(int iLevel, int iOption, const char * pszOperation)
   {

      int iValue = 0;

      int iSize = sizeof(iValue);

      if (::getsockopt((SOCKET) GetSocketId(), iLevel, iOption, (char *) &iValue, &iSize) == SOCKET_ERROR)
      {

         auto iError = ::networking_bsd::networking_last_error();

         trace_fatal() << pszOperation << iError << ", " << ::networking_bsd::networking_error_text(iError);

      }

      return iValue;

   }


   bool base_socket::set_ip_options(const void * p, int iSize)
   {

      return set_option(IPPROTO_IP, IP_OPTIONS, p, iSize, "setsockopt(IPPROTO_IP, IP_OPTIONS)");

   }


   bool base_socket::ip_add_membership(const void * pmembership)
   {

      return set_option(IPPROTO_IP, IP_ADD_MEMBERSHIP, pmembership, (int) sizeof(::ip_mreq), "setsockopt(IPPROTO_IP, IP_ADD_MEMBERSHIP)");

   }


   bool base_socket::ip_drop_membership(const void * pmembership)
   {

      return set_option(IPPROTO_IP, IP_DROP_MEMBERSHIP, pmembership, (int) sizeof(::ip_mreq), "setsockopt(IPPROTO_IP, IP_DROP_MEMBERSHIP)");

   }


   bool base_socket::set_so_reuseaddr(::sockets::socket_id socketid, bool bOn)
   {

      int iValue = bOn ? 1 : 0;

      return set_option(SOL_SOCKET, SO_REUSEADDR, &iValue, sizeof(iValue), "setsockopt(SOL_SOCKET, SO_REUSEADDR)", socketid);

   }


   bool base_socket::set_so_keepalive(::sockets::socket_id socketid, bool bOn)
   {

      int iValue = bOn ? 1 : 0;

      return set_option(SOL_SOCKET, SO_KEEPALIVE, &iValue, sizeof(iValue), "setsockopt(SOL_SOCKET, SO_KEEPALIVE)", socketid);

   }


   bool base_socket::set_so_reuseaddr(bool bOn)
   {

      return set_so_reuseaddr(GetSocketId(), bOn);

   }


   bool base_socket::set_so_keepalive(bool bOn)
   {

      return set_so_keepalive(GetSocketId(), bOn);

   }


   bool base_socket::SetNonblocking(bool bNonblocking)
   {

      m_bNonBlocking = bNonblocking;

      u_long ulValue = bNonblocking ? 1 : 0;

      if (::ioctlsocket((SOCKET) GetSocketId(), FIONBIO, &ulValue) == 0)
      {

         return true;

      }

      auto iError = ::networking_bsd::networking_last_error();

      trace_information() << "ioctlsocket(FIONBIO) " << iError;

      return false;

   }


   bool base_socket::set_ip_tos(unsigned char uchTos)
   {

      return set_option(IPPROTO_IP, IP_TOS, &uchTos, 1, "setsockopt(IPPROTO_IP, IP_TOS) ");

   }


   unsigned char base_socket::get_ip_tos()
   {

      unsigned char uchTos = 0;

      int iSize = 1;

      if (::getsockopt((SOCKET) GetSocketId(), IPPROTO_IP, IP_TOS, (char *) &uchTos, &iSize) == SOCKET_ERROR)
      {

         auto iError = ::networking_bsd::networking_last_error();

         trace_fatal() << "getsockopt(IPPROTO_IP, IP_TOS) " << iError << ", " << ::networking_bsd::networking_error_text(iError);

      }

      return uchTos;

   }


   bool base_socket::set_ip_ttl(int iTtl)
   {

      return set_option(IPPROTO_IP, IP_TTL, &iTtl, sizeof(iTtl), "setsockopt(IPPROTO_IP, IP_TTL) ");

   }


   int base_socket::get_ip_ttl()
   {

      return get_int_option(IPPROTO_IP, IP_TTL, "getsockopt(IPPROTO_IP, IP_TTL) ");

   }


   bool base_socket::set_ip_hdrincl(bool bOn)
   {

      return set_flag_option(IPPROTO_IP, IP_HDRINCL, bOn, "setsockopt(IPPROTO_IP, IP_HDRINCL) ");

   }


   bool base_socket::set_ip_multicast_ttl(int iTtl)
   {

      return set_option(IPPROTO_IP, IP_MULTICAST_TTL, &iTtl, sizeof(iTtl), "setsockopt(IPPROTO_IP, IP_MULTICAST_TTL) ");

   }


   int base_socket::get_ip_multicast_ttl()
   {

      return get_int_option(IPPROTO_IP, IP_MULTICAST_TTL, "getsockopt(IPPROTO_IP, IP_MULTICAST_TTL)");

   }


   bool base_socket::set_ip_multicast_loop(bool bOn)
   {

      return set_flag_option(IPPROTO_IP, IP_MULTICAST_LOOP, bOn, "setsockopt(IPPROTO_IP, IP_MULTICAST_LOOP)");

   }


   bool base_socket::set_ip_pktinfo(bool bOn)
   {

      return set_flag_option(IPPROTO_IP, IP_PKTINFO, bOn, "setsockopt(IPPROTO_IP, IP_PKTINFO) ");

   }


   bool base_socket::set_ip_recvtos(bool bOn)
   {

      return set_flag_option(IPPROTO_IP, IP_RECVTOS, bOn, "setsockopt(IPPROTO_IP, IP_RECVTOS) ");

   }


   bool base_socket::set_ip_recvttl(bool bOn)
   {

      return set_flag_option(IPPROTO_IP, IP_RECVTTL, bOn, "setsockopt(IPPROTO_IP, IP_RECVTTL) ");

   }


   bool base_socket::set_ip_recverr(bool bOn)
   {

      return set_flag_option(IPPROTO_IP, IP_RECVERR, bOn, "setsockopt(IPPROTO_IP, IP_RECVERR)");

   }


   bool base_socket::set_ip_mtu_discover(bool bOn)
   {

      return set_flag_option(IPPROTO_IP, IP_MTU_DISCOVER, bOn, "setsockopt(IPPROTO_IP, IP_MTU_DISCOVER) ");

   }


   int base_socket::get_ip_mtu()
   {

      return get_int_option(IPPROTO_IP, IP_MTU, "getsockopt(IPPROTO_IP, IP_MTU) ");

   }


   bool base_socket::get_so_acceptconn()
   {

      return get_int_option(SOL_SOCKET, SO_ACCEPTCONN, "getsockopt(SOL_SOCKET, SO_ACCEPTCONN)") != 0;

   }


   bool base_socket::set_so_broadcast(bool bOn)
   {

      return set_flag_option(SOL_SOCKET, SO_BROADCAST, bOn, "setsockopt(SOL_SOCKET, SO_BROADCAST)");

   }


   bool base_socket::set_so_debug(bool bOn)
   {

      return set_flag_option(SOL_SOCKET, SO_DEBUG, bOn, "setsockopt(SOL_SOCKET, SO_DEBUG)");

   }


   int base_socket::get_socket_error()
   {

      return get_int_option(SOL_SOCKET, SO_ERROR, "getsockopt(SOL_SOCKET, SO_ERROR)");

   }


   bool base_socket::set_so_dontroute(bool bOn)
   {

      return set_flag_option(SOL_SOCKET, SO_DONTROUTE, bOn, "setsockopt(SOL_SOCKET, SO_DONTROUTE)");

   }


   bool base_socket::set_so_linger(short shOn, short shSeconds)
   {

      ::linger lingerValue{ (u_short) shOn, (u_short) shSeconds };

      return set_option(SOL_SOCKET, SO_LINGER, &lingerValue, sizeof(lingerValue), "setsockopt(SOL_SOCKET, SO_LINGER)");

   }


   bool base_socket::set_so_oobinline(bool bOn)
   {

      return set_flag_option(SOL_SOCKET, SO_OOBINLINE, bOn, "setsockopt(SOL_SOCKET, SO_OOBINLINE)");

   }


   bool base_socket::set_so_rcvlowat(int iBytes)
   {

      return set_option(SOL_SOCKET, SO_RCVLOWAT, &iBytes, sizeof(iBytes), "setsockopt(SOL_SOCKET, SO_RCVLOWAT)");

   }


   bool base_socket::set_so_sndlowat(int iBytes)
   {

      return set_option(SOL_SOCKET, SO_SNDLOWAT, &iBytes, sizeof(iBytes), "setsockopt(SOL_SOCKET, SO_SNDLOWAT)");

   }


   bool base_socket::set_so_rcvbuf(int iBytes)
   {

      return set_option(SOL_SOCKET, SO_RCVBUF, &iBytes, sizeof(iBytes), "setsockopt(SOL_SOCKET, SO_RCVBUF)");

   }


   int base_socket::get_so_rcvbuf()
   {

      return get_int_option(SOL_SOCKET, SO_RCVBUF, "getsockopt(SOL_SOCKET, SO_RCVBUF)");

   }


   bool base_socket::set_so_sndbuf(int iBytes)
   {

      return set_option(SOL_SOCKET, SO_SNDBUF, &iBytes, sizeof(iBytes), "setsockopt(SOL_SOCKET, SO_SNDBUF)");

   }


   int base_socket::get_so_sndbuf()
   {

      return get_int_option(SOL_SOCKET, SO_SNDBUF, "getsockopt(SOL_SOCKET, SO_SNDBUF)");

   }


   int base_socket::get_so_type()
   {

      return get_int_option(SOL_SOCKET, SO_TYPE, "getsockopt(SOL_SOCKET, SO_TYPE)");

   }


} // namespace sockets_bsd
