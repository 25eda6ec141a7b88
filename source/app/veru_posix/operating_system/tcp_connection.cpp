#include "veru/operating_system/tcp_connection.h"

#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>


namespace operating_system
{


   tcp_connection::~tcp_connection()
   {

      close();

   }


   void tcp_connection::connect(const ::scoped_string & scopedstrHost, int iPort, int iTimeoutSeconds)
   {

      close();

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

         int iSocket = ::socket(p->ai_family, p->ai_socktype, p->ai_protocol);

         if (iSocket < 0)
         {

            continue;

         }

         timeval timeout{ iTimeoutSeconds, 0 };

         ::setsockopt(iSocket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));

         ::setsockopt(iSocket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));

         if (::connect(iSocket, p->ai_addr, p->ai_addrlen) == 0)
         {

            m_iSocket = iSocket;

            break;

         }

         ::close(iSocket);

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

         auto iSent = ::send((int) m_iSocket, pb, (size_t) iSize, MSG_NOSIGNAL);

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

      auto iReceived = ::recv((int) m_iSocket, p, (size_t) iSize, 0);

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

         ::close((int) m_iSocket);

         m_iSocket = -1;

      }

   }


} // namespace operating_system


#include <netinet/in.h>
#include <arpa/inet.h>


namespace operating_system
{


   tcp_listener::~tcp_listener()
   {

      close();

   }


   void tcp_listener::listen(int iPort)
   {

      close();

      int iSocket = ::socket(AF_INET, SOCK_STREAM, 0);

      if (iSocket < 0)
      {

         throw ::exception(::error_failed, "tcp_listener: no socket");

      }

      int iReuse = 1;

      ::setsockopt(iSocket, SOL_SOCKET, SO_REUSEADDR, &iReuse, sizeof(iReuse));

      sockaddr_in address{};

      address.sin_family = AF_INET;

      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

      address.sin_port = htons((unsigned short) iPort);

      socklen_t iLength = sizeof(address);

      if (::bind(iSocket, (sockaddr *) &address, sizeof(address)) != 0 || ::listen(iSocket, 16) != 0 || ::getsockname(iSocket, (sockaddr *) &address, &iLength) != 0)
      {

         ::close(iSocket);

         throw ::exception(::error_failed, "tcp_listener: the loopback port was not had");

      }

      m_iSocket = iSocket;

      m_iPort = ntohs(address.sin_port);

   }


   bool tcp_listener::accept(::operating_system::tcp_connection & connection)
   {

      auto iListen = (int) __atomic_load_n(&m_iSocket, __ATOMIC_ACQUIRE);

      if (iListen < 0)
      {

         return false;

      }

      int iSocket = ::accept(iListen, nullptr, nullptr);

      if (iSocket < 0)
      {

         return false;

      }

      connection.close();

      connection.m_iSocket = iSocket;

      return true;

   }


   void tcp_listener::close()
   {

      auto iSocket = (int) __atomic_exchange_n(&m_iSocket, -1, __ATOMIC_ACQ_REL);

      if (iSocket >= 0)
      {

         // Wakes a thread blocked in accept.
         ::shutdown(iSocket, SHUT_RDWR);

         ::close(iSocket);

      }

   }


} // namespace operating_system
