#include <winsock2.h>
#include <ws2tcpip.h>

#include "networking_bsd/sockets/socket.h"

#include "networking_bsd/networking/address.h"
#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/connection_bound.h"
#include "networking_bsd/sockets/socket_handler.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/trace/trace_statement.h"


namespace sockets_bsd
{


   namespace
   {


      enum enum_address_query
      {
         e_address_query_peer,
         e_address_query_local,
      };


      // The whole storage is offered: a length of 16 made every IPv6 query fail.
      ::pointer < ::networking::address > query_address(::sockets_bsd::socket * psocket, enum_address_query equery)
      {

         auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(psocket, new ::networking_bsd::address());

         int iLength = (int) sizeof(paddress->m_sockaddr);

         auto s = (SOCKET) psocket->GetSocketId();

         auto iResult = equery == e_address_query_peer ? ::getpeername(s, paddress->sockaddr_data(), &iLength) : ::getsockname(s, paddress->sockaddr_data(), &iLength);

         if (iResult == SOCKET_ERROR)
         {

            ::throw_exception_with_message(equery == e_address_query_peer ? "GetPeerName" : "GetSockName");

         }

         paddress->m_iLength = iLength;

         return paddress;

      }


      ::string winsock_error_line(const char * pszOperation, int iError)
      {

         ::string str;

         str.format("%s%d, %s", pszOperation, iError, ::networking_bsd::networking_error_text(iError).c_str());

         return str;

      }


   } // namespace


   socket::socket()
   {

      m_iAddressFamily = -1;

      m_iSocketType = -1;

      m_iProtocolNumber = -1;

   }


   socket::~socket()
   {

      if (m_socket != ::sockets::invalid_socket_id && !m_bKeepDescriptor)
      {

         socket::close();

      }

      give_back_connection_place();

   }


   void socket::give_back_connection_place()
   {

      if (!m_pconnectionbound)
      {

         return;

      }

      m_pconnectionbound->give_back(m_pconnectionplace);

      m_pconnectionbound.reset();

      m_pconnectionplace.reset();

   }


   int socket::socket_close(::sockets::socket_id socketid)
   {

      return ::closesocket((SOCKET) socketid);

   }


   ::sockets::socket_id socket::create_socket(int iFamily, const ::scoped_string & scopedstrProtocol)
   {

      // The system's networking object starts Windows Sockets: no descriptor exists before it.
      networking();

      m_iAddressFamily = iFamily;

      m_iSocketType = SOCK_STREAM;

      m_strProtocol = scopedstrProtocol;

      int iProtocol = IPPROTO_TCP;

      if (!m_strProtocol.is_empty())
      {

         auto pprotoent = ::getprotobyname(m_strProtocol.c_str());

         if (!pprotoent)
         {

            auto iError = ::networking_bsd::networking_last_error();

            trace_fatal() << winsock_error_line("getprotobyname", iError);

            SetCloseAndDelete(true);

            ::throw_exception_with_message("getprotobyname() failed: " + ::networking_bsd::networking_error_text(iError));

         }

         iProtocol = pprotoent->p_proto;

      }

      m_iProtocolNumber = iProtocol;

      auto s = ::socket(iFamily, SOCK_STREAM, iProtocol);

      if (s == INVALID_SOCKET)
      {

         auto iError = ::networking_bsd::networking_last_error();

         trace_fatal() << winsock_error_line("socket", iError);

         SetCloseAndDelete(true);

         ::throw_exception_with_message("socket() failed: " + ::networking_bsd::networking_error_text(iError));

      }

      on_socket_options(iFamily, SOCK_STREAM, iProtocol, (::sockets::socket_id) s);

      return (::sockets::socket_id) s;

   }


   void socket::close()
   {

      bool bHandler = ::is_set(socket_handler());

      auto phandler = engine_handler();

      if (m_socket == ::sockets::invalid_socket_id)
      {

         if (bHandler)
         {

            trace_warning() << "socket::close: file descriptor invalid";

         }

         return;

      }

      if (socket_close(m_socket) == -1 && bHandler)
      {

         trace_error() << winsock_error_line("close", ::networking_bsd::networking_last_error());

      }

      if (phandler)
      {

         phandler->remove_from_lists(m_socket);

      }

      m_socket = ::sockets::invalid_socket_id;

      give_back_connection_place();

   }


   ::pointer < ::networking::address > socket::GetPeerName()
   {

      return query_address(this, e_address_query_peer);

   }


   ::pointer < ::networking::address > socket::GetSockName()
   {

      return query_address(this, e_address_query_local);

   }


} // namespace sockets_bsd
