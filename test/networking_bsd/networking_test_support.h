#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include "../veru/trace/trace_test_support.h"

#include "networking_bsd/networking/address.h"
#include "networking_bsd/networking/networking.h"
#include "veru/factory/factory.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>


void networking_bsd_factory(::factory::factory * pfactory);
void veru_windows_common_factory(::factory::factory * pfactory);


namespace networking_test
{


   // A system whose process factory has the operating system's and the networking component's
   // items, with the system's trace lines recorded.
   class network_system
   {
   public:


      ::trace_test::recording_tracer m_tracer;
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());


      network_system()
      {

         ::veru_windows_common_factory(m_psystem->m_pfactoryProcess);

         ::networking_bsd_factory(m_psystem->m_pfactoryProcess);

      }


      ~network_system()
      {

         m_psystem->release_networking();

      }


   };


   // Names answered without a name server: the test gives the addresses of each name; numeric
   // hosts and "localhost" go to the real resolver. Every call is counted with its hints.
   class counting_networking :
      public ::networking_bsd::networking
   {
   public:


      struct call
      {

         std::string m_strHost;
         int m_iFamily;
         int m_iFlags;

      };


      std::vector < call > m_calla;
      std::map < std::string, std::vector < std::string > > m_mapNameAddresses;
      std::atomic < int > m_iNameInfoCalls{ 0 };
      // While set, the reverse lookups wait for it to clear.
      std::atomic < bool > m_bHoldNameInfo{ false };
      std::mutex m_mutexNameInfo;
      std::set < DWORD > m_dwaNameInfoThread;


      // Other names would wait for a name server that is not there.
      static bool is_numeric_host(const std::string & strHost)
      {

         unsigned char b[16];

         return ::inet_pton(AF_INET, strHost.c_str(), b) == 1 || ::inet_pton(AF_INET6, strHost.c_str(), b) == 1;

      }


      int calls_for(const std::string & strHost) const
      {

         int iCount = 0;

         for (auto & c : m_calla)
         {

            iCount += c.m_strHost == strHost ? 1 : 0;

         }

         return iCount;

      }


      int get_address_info(const char * pszHost, const char * pszService, const ::addrinfo * paddrinfoHints, ::addrinfo ** ppaddrinfoResult) override
      {

         std::string strHost = pszHost ? pszHost : "";

         m_calla.push_back({ strHost, paddrinfoHints ? paddrinfoHints->ai_family : 0, paddrinfoHints ? paddrinfoHints->ai_flags : 0 });

         auto iterator = m_mapNameAddresses.find(strHost);

         if (iterator == m_mapNameAddresses.end())
         {

            if (!pszHost || strHost == "localhost" || is_numeric_host(strHost))
            {

               return ::networking_bsd::networking::get_address_info(pszHost, pszService, paddrinfoHints, ppaddrinfoResult);

            }

            return WSAHOST_NOT_FOUND;

         }

         ::addrinfo * paddrinfoFirst = nullptr;

         ::addrinfo ** ppaddrinfoNext = &paddrinfoFirst;

         for (auto & strAddress : iterator->second)
         {

            auto paddrinfo = new ::addrinfo{};

            if (strAddress.find(':') != std::string::npos)
            {

               auto psockaddr = new ::sockaddr_in6{};

               psockaddr->sin6_family = AF_INET6;

               ::inet_pton(AF_INET6, strAddress.c_str(), &psockaddr->sin6_addr);

               paddrinfo->ai_family = AF_INET6;

               paddrinfo->ai_addrlen = sizeof(::sockaddr_in6);

               paddrinfo->ai_addr = (::sockaddr *) psockaddr;

            }
            else
            {

               auto psockaddr = new ::sockaddr_in{};

               psockaddr->sin_family = AF_INET;

               ::inet_pton(AF_INET, strAddress.c_str(), &psockaddr->sin_addr);

               paddrinfo->ai_family = AF_INET;

               paddrinfo->ai_addrlen = sizeof(::sockaddr_in);

               paddrinfo->ai_addr = (::sockaddr *) psockaddr;

            }

            // The test's own lists are told apart from the resolver's by this name.
            paddrinfo->ai_canonname = (char *) "test";

            *ppaddrinfoNext = paddrinfo;

            ppaddrinfoNext = &paddrinfo->ai_next;

         }

         *ppaddrinfoResult = paddrinfoFirst;

         return 0;

      }


      void free_address_info(::addrinfo * paddrinfo) override
      {

         if (!paddrinfo || !paddrinfo->ai_canonname || std::strcmp(paddrinfo->ai_canonname, "test") != 0)
         {

            ::networking_bsd::networking::free_address_info(paddrinfo);

            return;

         }

         while (paddrinfo)
         {

            auto paddrinfoNext = paddrinfo->ai_next;

            if (paddrinfo->ai_family == AF_INET6)
            {

               delete (::sockaddr_in6 *) paddrinfo->ai_addr;

            }
            else
            {

               delete (::sockaddr_in *) paddrinfo->ai_addr;

            }

            delete paddrinfo;

            paddrinfo = paddrinfoNext;

         }

      }


      int get_name_info(const ::sockaddr * psockaddr, int iLength, char * pszHost, unsigned long ulHostSize, char * pszService, unsigned long ulServiceSize, int iFlags) override
      {

         while (m_bHoldNameInfo)
         {

            ::Sleep(5);

         }

         m_iNameInfoCalls++;

         {

            std::lock_guard lock(m_mutexNameInfo);

            m_dwaNameInfoThread.insert(::GetCurrentThreadId());

         }

         return ::networking_bsd::networking::get_name_info(psockaddr, iLength, pszHost, ulHostSize, pszService, ulServiceSize, iFlags);

      }


   };


   inline ::pointer < counting_networking > new_counting_networking(::particle * pparticleOwner)
   {

      auto pnetworking = ::pointer < counting_networking >::adopt(new counting_networking());

      pnetworking->initialize(pparticleOwner);

      return pnetworking;

   }


   inline std::string address_text(::networking::address * paddress)
   {

      return paddress ? paddress->address_text().c_str() : "(none)";

   }


   // A blocking client of the test's own, on the loopback address.
   class loopback_client
   {
   public:


      SOCKET m_socket = INVALID_SOCKET;
      bool m_bConnected = false;


      // iReceiveBuffer > 0: the system's receive buffer, set before connecting.
      explicit loopback_client(unsigned short uPort, int iFamily = AF_INET, int iReceiveBuffer = 0)
      {

         m_socket = ::socket(iFamily, SOCK_STREAM, IPPROTO_TCP);

         DWORD dwTimeout = 10000;

         ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, (const char *) &dwTimeout, sizeof(dwTimeout));

         if (iReceiveBuffer > 0)
         {

            ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, (const char *) &iReceiveBuffer, sizeof(iReceiveBuffer));

         }

         if (iFamily == AF_INET6)
         {

            ::sockaddr_in6 sockaddr{};

            sockaddr.sin6_family = AF_INET6;

            sockaddr.sin6_addr = in6addr_loopback;

            sockaddr.sin6_port = ::htons(uPort);

            m_bConnected = ::connect(m_socket, (::sockaddr *) &sockaddr, sizeof(sockaddr)) == 0;

         }
         else
         {

            ::sockaddr_in sockaddr{};

            sockaddr.sin_family = AF_INET;

            sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

            sockaddr.sin_port = ::htons(uPort);

            m_bConnected = ::connect(m_socket, (::sockaddr *) &sockaddr, sizeof(sockaddr)) == 0;

         }

      }


      ~loopback_client()
      {

         ::closesocket(m_socket);

      }


      void send_text(const std::string & str)
      {

         ::send(m_socket, str.data(), (int) str.size(), 0);

      }


      // 0 once the other side closed the connection (or reset it: below 0).
      int receive_some()
      {

         char sz[64];

         return ::recv(m_socket, sz, sizeof(sz), 0);

      }


      unsigned short local_port()
      {

         ::sockaddr_storage sockaddr{};

         int iLength = sizeof(sockaddr);

         ::getsockname(m_socket, (::sockaddr *) &sockaddr, &iLength);

         return ::ntohs(((::sockaddr_in *) &sockaddr)->sin_port);

      }


   };


} // namespace networking_test
