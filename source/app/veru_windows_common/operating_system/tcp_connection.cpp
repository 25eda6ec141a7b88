#include "veru/operating_system/tcp_connection.h"

#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>


namespace operating_system
{


   namespace
   {


      // Windows Sockets start once per process and stay up until it ends.
      bool windows_sockets_started()
      {

         static bool s_bStarted = []()
         {

            WSADATA wsadata{};

            return ::WSAStartup(MAKEWORD(2, 2), &wsadata) == 0;

         }();

         return s_bStarted;

      }


   } // namespace


   tcp_connection::~tcp_connection()
   {

      close();

   }


   void tcp_connection::connect(const ::scoped_string & scopedstrHost, int iPort, int iTimeoutSeconds)
   {

      close();

      if (!windows_sockets_started())
      {

         throw ::exception(::error_failed, "tcp_connection: Windows Sockets did not start");

      }

      ::string strHost(scopedstrHost);

      char szPort[16];

      ::snprintf(szPort, sizeof(szPort), "%d", iPort);

      addrinfo hints{};

      hints.ai_family = AF_UNSPEC;

      hints.ai_socktype = SOCK_STREAM;

      addrinfo * paddrinfo = nullptr;

      if (::getaddrinfo(strHost.c_str(), szPort, &hints, &paddrinfo) != 0 || !paddrinfo)
      {

         throw ::exception(::error_failed, "tcp_connection: the host name was not resolved");

      }

      for (auto p = paddrinfo; p; p = p->ai_next)
      {

         auto socket = ::socket(p->ai_family, p->ai_socktype, p->ai_protocol);

         if (socket == INVALID_SOCKET)
         {

            continue;

         }

         DWORD dwTimeout = (DWORD) iTimeoutSeconds * 1000;

         ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, (const char *) &dwTimeout, sizeof(dwTimeout));

         ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, (const char *) &dwTimeout, sizeof(dwTimeout));

         if (::connect(socket, p->ai_addr, (int) p->ai_addrlen) == 0)
         {

            m_iSocket = (long long) socket;

            break;

         }

         ::closesocket(socket);

      }

      ::freeaddrinfo(paddrinfo);

      if (m_iSocket < 0)
      {

         throw ::exception(::error_failed, "tcp_connection: the connection was refused");

      }

   }


   void tcp_connection::send(const void * p, long long iSize)
   {

      auto pb = (const char *) p;

      while (iSize > 0)
      {

         auto iChunk = iSize > 0x40000000 ? 0x40000000 : (int) iSize;

         auto iSent = ::send((SOCKET) m_iSocket, pb, iChunk, 0);

         if (iSent <= 0)
         {

            throw ::exception(::error_failed, "tcp_connection: sending failed");

         }

         pb += iSent;

         iSize -= iSent;

      }

   }


   long long tcp_connection::receive(void * p, long long iSize)
   {

      auto iChunk = iSize > 0x40000000 ? 0x40000000 : (int) iSize;

      auto iReceived = ::recv((SOCKET) m_iSocket, (char *) p, iChunk, 0);

      if (iReceived < 0)
      {

         throw ::exception(::error_failed, "tcp_connection: receiving failed");

      }

      return iReceived;

   }


   void tcp_connection::close()
   {

      if (m_iSocket >= 0)
      {

         ::closesocket((SOCKET) m_iSocket);

         m_iSocket = -1;

      }

   }


} // namespace operating_system


namespace operating_system
{


   tcp_listener::~tcp_listener()
   {

      close();

   }


   void tcp_listener::listen(int iPort)
   {

      close();

      if (!windows_sockets_started())
      {

         throw ::exception(::error_failed, "tcp_listener: Windows Sockets did not start");

      }

      auto socket = ::socket(AF_INET, SOCK_STREAM, 0);

      if (socket == INVALID_SOCKET)
      {

         throw ::exception(::error_failed, "tcp_listener: no socket");

      }

      sockaddr_in address{};

      address.sin_family = AF_INET;

      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

      address.sin_port = htons((unsigned short) iPort);

      int iLength = sizeof(address);

      if (::bind(socket, (sockaddr *) &address, sizeof(address)) != 0 || ::listen(socket, 16) != 0 || ::getsockname(socket, (sockaddr *) &address, &iLength) != 0)
      {

         ::closesocket(socket);

         throw ::exception(::error_failed, "tcp_listener: the loopback port was not had");

      }

      m_iSocket = (long long) socket;

      m_iPort = ntohs(address.sin_port);

   }


   bool tcp_listener::accept(::operating_system::tcp_connection & connection)
   {

      auto iListen = __atomic_load_n(&m_iSocket, __ATOMIC_ACQUIRE);

      if (iListen < 0)
      {

         return false;

      }

      auto socket = ::accept((SOCKET) iListen, nullptr, nullptr);

      if (socket == INVALID_SOCKET)
      {

         return false;

      }

      connection.close();

      connection.m_iSocket = (long long) socket;

      return true;

   }


   void tcp_listener::close()
   {

      auto iSocket = __atomic_exchange_n(&m_iSocket, -1LL, __ATOMIC_ACQ_REL);

      if (iSocket >= 0)
      {

         ::closesocket((SOCKET) iSocket);

      }

   }


} // namespace operating_system
