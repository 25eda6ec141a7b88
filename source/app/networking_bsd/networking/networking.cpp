#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <bcrypt.h>

#include "networking_bsd/networking/networking.h"
#include "networking_bsd/networking/cert.h"
#include "networking_bsd/sockets/ssl_client_context.h"
#include "networking_bsd/sockets/ssl_initializer.h"

#include "networking_bsd/networking/address.h"
#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/pool_socket.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/system.h"
#include "veru/synchronization/mutex.h"
#include "veru/task/task.h"

#include <cstring>


namespace networking_bsd
{


   namespace
   {


      int winsock_startup(unsigned short uVersion, ::WSAData * pwsadata)
      {

         return ::WSAStartup(uVersion, pwsadata);

      }


      int winsock_cleanup()
      {

         return ::WSACleanup();

      }


      bool is_ascii_letter_or_digit(int i)
      {

         return (i >= '0' && i <= '9') || (i >= 'A' && i <= 'Z') || (i >= 'a' && i <= 'z');

      }


      // Digits alone, blanks around them allowed, for a number no port holds: the resolver
      // keeps the low 16 bits of such a number and finds another port.
      bool is_number_beyond_port(const ::string & strService)
      {

         auto p = strService.c_str();

         while (*p == ' ' || *p == '\t')
         {

            p++;

         }

         long long iValue = 0;

         auto pDigits = p;

         for (; *p >= '0' && *p <= '9'; p++)
         {

            iValue = iValue > 65535 ? iValue : iValue * 10 + (*p - '0');

         }

         bool bDigits = p > pDigits;

         while (*p == ' ' || *p == '\t')
         {

            p++;

         }

         return bDigits && *p == '\0' && iValue > 65535;

      }


   } // namespace


   bool is_usable_winsock_version(unsigned short uVersion)
   {

      int iMajor = LOBYTE(uVersion);

      int iMinor = HIBYTE(uVersion);

      return iMajor > 2 || (iMajor == 2 && iMinor >= 2);

   }


   networking::networking() :
      m_pfnWinsockStartup(&winsock_startup),
      m_pfnWinsockCleanup(&winsock_cleanup)
   {

      winsock_start();

   }


   networking::~networking()
   {

      winsock_stop();

   }


   void networking::initialize(::particle * pparticleOwner)
   {

      if (m_bInitialized)
      {

         return;

      }

      ::networking::networking::initialize(pparticleOwner);

      m_bInitialized = true;

      // A key, so from the system's cryptographic source: the framework's own generator is
      // predictable by design.
      if (::BCryptGenRandom(nullptr, m_uchaTicketKey, sizeof(m_uchaTicketKey), BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
      {

         throw ::exception(::error_failed, "The session-ticket key could not be drawn");

      }

      if (!m_pmutex)
      {

         ::factory::__øconstruct(this, factory_map(), m_pmutex);

      }

      ::factory::__øconstruct(this, factory_map(), m_pmutexDnsCache);

      ::factory::__øconstruct(this, factory_map(), m_pmutexReverseCache);

      ::factory::__øconstruct(this, factory_map(), m_pmutexName);

      ::factory::__øconstruct(this, factory_map(), m_pmutexPool);

      ::factory::__øconstruct(this, factory_map(), m_pmutexCert);

      m_iNameCounter = 0;

      m_psslclientcontextmap = ::pointer < ::sockets_bsd::ssl_client_context_map >::adopt(new ::sockets_bsd::ssl_client_context_map());

      m_psslinitializer = ::pointer < ::sockets_bsd::SSLInitializer >::adopt(new ::sockets_bsd::SSLInitializer());

      m_psslinitializer->initialize(this);

   }


   long long networking::finalize()
   {

      ::pointer < ::task > ptaskReverse;

      lock_object();

      ptaskReverse = m_ptaskReverse;

      unlock_object();

      if (ptaskReverse)
      {

         ptaskReverse->request_finish();

         ::platform::wait_for_task_end(ptaskReverse, ::veru::time(10, 0));

      }

      auto iResult = ::networking::networking::finalize();

      // A task asked to finish before its loop ran never clears the member itself.
      lock_object();

      if (m_ptaskReverse == ptaskReverse)
      {

         m_ptaskReverse.release();

      }

      unlock_object();

      // A kept connection that no socket took is closed here.
      ::std::map < unsigned long long, ::pointer < ::sockets_bsd::pool_socket > > mappoolsocket;

      if (m_pmutexPool)
      {

         ::synchronous_lock synchronouslock(m_pmutexPool);

         synchronouslock.lock();

         mappoolsocket.swap(m_mappoolsocket);

      }

      for (auto & pair : mappoolsocket)
      {

         pair.second->finalize();

      }

      m_bInitialized = false;

      return iResult;

   }


   ::string networking::error_text(int iCode)
   {

      return networking_error_text(iCode);

   }


   int networking::last_error()
   {

      return networking_last_error();

   }


   bool networking::is_initialized()
   {

      return m_bInitialized;

   }


   bool networking::winsock_start()
   {

      if (m_bWinsockStarted)
      {

         return true;

      }

      ::WSADATA wsadata{};

      if (m_pfnWinsockStartup(0x0202, &wsadata) != 0)
      {

         trace_information_format("Failed to initialize Winsock.dll!\n");

         return false;

      }

      if (!is_usable_winsock_version(wsadata.wVersion))
      {

         trace_information_format("Could not find a usable version of Winsock.dll!\n");

         m_pfnWinsockCleanup();

         return false;

      }

      m_bWinsockStarted = true;

      return true;

   }


   // Only a start-up that succeeded and was not undone is balanced: other users of Windows
   // Sockets in the process keep theirs.
   bool networking::winsock_stop()
   {

      if (m_bWinsockStarted)
      {

         m_bWinsockStarted = false;

         m_pfnWinsockCleanup();

      }

      return true;

   }


   bool networking::ip6_to_text(::string & str, const unsigned char * pbAddress)
   {

      try
      {

         str = ip_address_text(family_ip6, pbAddress);

         return true;

      }
      catch (const ::exception &)
      {

         return false;

      }

   }


   bool networking::ip4_to_text(::string & str, const unsigned char * pbAddress)
   {

      try
      {

         str = ip_address_text(family_ip4, pbAddress);

         return true;

      }
      catch (const ::exception &)
      {

         return false;

      }

   }


   int networking::compare_ip6(const unsigned char * pbA, const unsigned char * pbB)
   {

      for (int i = 0; i < 16; i++)
      {

         if (pbA[i] != pbB[i])
         {

            return pbA[i] < pbB[i] ? -1 : 1;

         }

      }

      return 0;

   }


   ::string networking::socket_address_text(const ::sockaddr * psockaddr)
   {

      ::string strAddress;

      unsigned short uPort = 0;

      if (psockaddr->sa_family == AF_INET6)
      {

         auto psockaddrin6 = (const ::sockaddr_in6 *) psockaddr;

         if (!ip6_to_text(strAddress, (const unsigned char *) &psockaddrin6->sin6_addr))
         {

            return {};

         }

         uPort = ::ntohs(psockaddrin6->sin6_port);

      }
      else if (psockaddr->sa_family == AF_INET)
      {

         auto psockaddrin = (const ::sockaddr_in *) psockaddr;

         if (!ip4_to_text(strAddress, (const unsigned char *) &psockaddrin->sin_addr))
         {

            return {};

         }

         uPort = ::ntohs(psockaddrin->sin_port);

      }
      else
      {

         return {};

      }

      strAddress.append_format(":%u", (unsigned int) uPort);

      return strAddress;

   }


   ::string networking::address_ip_text(::networking::address * paddress)
   {

      auto paddressBsd = dynamic_cast < ::networking_bsd::address * >(paddress);

      ::string str;

      if (!paddressBsd)
      {

         return str;

      }

      if (paddressBsd->is_ipv4())
      {

         ip4_to_text(str, paddressBsd->ip4_bytes());

      }
      else if (paddressBsd->is_ipv6())
      {

         ip6_to_text(str, paddressBsd->ip6_bytes());

      }

      return str;

   }


   bool networking::lookup_service_port(const ::scoped_string & scopedstrService, unsigned short & uPort, int iResolverFlags)
   {

      uPort = 0;

      ::string strService(scopedstrService);

      if (is_number_beyond_port(strService))
      {

         return false;

      }

      ::addrinfo addrinfoHints{};

      addrinfoHints.ai_flags = iResolverFlags;

      ::addrinfo * paddrinfo = nullptr;

      if (get_address_info(nullptr, strService.c_str(), &addrinfoHints, &paddrinfo) != 0 || !paddrinfo)
      {

         return false;

      }

      uPort = ::ntohs(((const ::sockaddr_in *) paddrinfo->ai_addr)->sin_port);

      free_address_info(paddrinfo);

      return true;

   }


   // Two first uses on two threads would otherwise write the local members together.
   void networking::resolve_local()
   {

      ::synchronous_lock synchronouslock(m_pmutex);

      synchronouslock.lock();

      char szHostName[256] = {};

      ::gethostname(szHostName, (int) sizeof(szHostName) - 1);

      if (resolve_ip4(m_ipaddrLocal4, szHostName, 0))
      {

         ip4_to_text(m_strLocalIp4, m_ipaddrLocal4);

      }

      m_strLocalHostName = szHostName;

      m_bLocalResolved = true;

   }


   namespace
   {


      void defer_resolve_local(::networking_bsd::networking * pnetworking)
      {

         ::synchronous_lock synchronouslock(pnetworking->m_pmutex);

         synchronouslock.lock();

         if (!pnetworking->m_bLocalResolved)
         {

            pnetworking->resolve_local();

         }

      }


   } // namespace


   ::string networking::local_host_name()
   {

      defer_resolve_local(this);

      return m_strLocalHostName;

   }


   const unsigned char * networking::local_ip4()
   {

      defer_resolve_local(this);

      return m_ipaddrLocal4;

   }


   ::string networking::local_ip4_text()
   {

      defer_resolve_local(this);

      return m_strLocalIp4;

   }


   const unsigned char * networking::local_ip6()
   {

      defer_resolve_local(this);

      return m_ipaddrLocal6;

   }


   ::string networking::local_ip6_text()
   {

      defer_resolve_local(this);

      return m_strLocalIp6;

   }


   ::string networking::unique_name()
   {

      ::synchronous_lock synchronouslock(m_pmutexName);

      synchronouslock.lock();

      ::string str("----");

      for (int iCharacter = 0; iCharacter < 12; iCharacter++)
      {

         int i;

         do
         {

            i = (int) (m_iNameCounter % 128);

            m_iNameCounter++;

         } while (!is_ascii_letter_or_digit(i));

         char ch = (char) i;

         str.append(&ch, 1);

      }

      str.append_format("__%lld", m_iNameCounter);

      m_iNameCounter++;

      return str;

   }


   int networking::get_address_info(const char * pszHost, const char * pszService, const ::addrinfo * paddrinfoHints, ::addrinfo ** ppaddrinfoResult)
   {

      return ::getaddrinfo(pszHost, pszService, paddrinfoHints, ppaddrinfoResult);

   }


   void networking::free_address_info(::addrinfo * paddrinfo)
   {

      ::freeaddrinfo(paddrinfo);

   }


   int networking::get_name_info(const ::sockaddr * psockaddr, int iLength, char * pszHost, unsigned long ulHostSize, char * pszService, unsigned long ulServiceSize, int iFlags)
   {

      return ::getnameinfo(psockaddr, iLength, pszHost, (DWORD) ulHostSize, pszService, (DWORD) ulServiceSize, iFlags);

   }


   void networking::trace_and_print(const ::string & strLine)
   {

      trace_information() << strLine;

      print_line_out(strLine);

   }


} // namespace networking_bsd
