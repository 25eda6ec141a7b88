#include <winsock2.h>
#include <ws2tcpip.h>

#include "networking_bsd/networking/networking.h"

#include "networking_bsd/networking/address.h"
#include "veru/exception/exception.h"
#include "veru/exception/last_error.h"
#include "veru/function/callable_procedure.h"
#include "veru/object/synchronous_lock.h"
#include "veru/synchronization/mutex.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/trace/trace_statement.h"

#include <cstdlib>
#include <cstring>
#include <vector>


namespace networking_bsd
{


   namespace
   {


      bool is_younger_than(const ::veru::time & time, const ::veru::time & timeNow, long long iSeconds)
      {

         return timeNow - time < ::veru::time(iSeconds, 0);

      }


      ::string resolver_error_text(int iError)
      {

         auto str = ::operating_system::last_error_message((unsigned int) iError);

         str.replace("", "\r");

         str.replace("", "\n");

         return str;

      }


      // The results of one family's length, in list order.
      template < typename SOCKADDR >
      ::std::vector < SOCKADDR > results_of_length(const ::addrinfo * paddrinfo)
      {

         ::std::vector < SOCKADDR > sockaddra;

         for (auto p = paddrinfo; p; p = p->ai_next)
         {

            if (p->ai_addrlen == sizeof(SOCKADDR) && p->ai_addr)
            {

               sockaddra.push_back(*(const SOCKADDR *) p->ai_addr);

            }

         }

         return sockaddra;

      }


      // The resolver reads a C text: a NUL inside would cut the name short, to another host.
      bool holds_nul(const ::scoped_string & scopedstrHost)
      {

         return ::memchr(scopedstrHost.begin(), 0, (size_t) scopedstrHost.length()) != nullptr;

      }


   } // namespace


   bool networking::resolve_ip4(unsigned char * pbAddress, const ::scoped_string & scopedstrHost, int iResolverFlags)
   {

      if (scopedstrHost.is_empty() || holds_nul(scopedstrHost))
      {

         return false;

      }

      ::synchronous_lock synchronouslock(m_pmutexDnsCache);

      synchronouslock.lock();

      ::string strHost(scopedstrHost);

      auto timeNow = ::veru::time::now();

      auto iterator = m_mapDnsCache.find(strHost);

      if (iterator != m_mapDnsCache.end() && iterator->second.m_bResolved && is_younger_than(iterator->second.m_time, timeNow, dns_cache_seconds))
      {

         ::memcpy(pbAddress, iterator->second.m_ipaddr, 4);

         return true;

      }

      ::addrinfo addrinfoHints{};

      addrinfoHints.ai_flags = iResolverFlags | (is_ip4(strHost) ? AI_NUMERICHOST : 0);

      addrinfoHints.ai_family = AF_INET;

      ::addrinfo * paddrinfo = nullptr;

      int iError = get_address_info(strHost.c_str(), nullptr, &addrinfoHints, &paddrinfo);

      if (iError != 0)
      {

         trace_error() << "getaddrinfo Error: " << resolver_error_text(iError) << " for " << strHost;

         m_mapDnsCache[strHost] = { {}, timeNow, false };

         return false;

      }

      auto sockaddra = results_of_length < ::sockaddr_in >(paddrinfo);

      free_address_info(paddrinfo);

      if (sockaddra.empty())
      {

         return false;

      }

      auto & sockaddrin = sockaddra[(size_t) (::rand() % (int) sockaddra.size())];

      dns_cache_item item{ {}, timeNow, true };

      ::memcpy(item.m_ipaddr, &sockaddrin.sin_addr, 4);

      m_mapDnsCache[strHost] = item;

      ::memcpy(pbAddress, item.m_ipaddr, 4);

      return true;

   }


   bool networking::resolve_ip6(unsigned char * pbAddress, const ::scoped_string & scopedstrHost, int iResolverFlags)
   {

      if (holds_nul(scopedstrHost))
      {

         return false;

      }

      ::string strHost(scopedstrHost);

      if (::inet_pton(AF_INET6, strHost.c_str(), pbAddress) == 1)
      {

         return true;

      }

      ::memset(pbAddress, 0, 16);

      ::addrinfo addrinfoHints{};

      addrinfoHints.ai_flags = iResolverFlags | (is_ip6(strHost) ? AI_NUMERICHOST : 0);

      addrinfoHints.ai_family = AF_INET6;

      addrinfoHints.ai_socktype = SOCK_STREAM;

      addrinfoHints.ai_protocol = IPPROTO_TCP;

      ::addrinfo * paddrinfo = nullptr;

      if (get_address_info(strHost.c_str(), nullptr, &addrinfoHints, &paddrinfo) != 0)
      {

         return false;

      }

      auto sockaddra = results_of_length < ::sockaddr_in6 >(paddrinfo);

      free_address_info(paddrinfo);

      if (sockaddra.empty())
      {

         return false;

      }

      auto & sockaddrin6 = sockaddra[(size_t) (::rand() % (int) sockaddra.size())];

      ::memcpy(pbAddress, &sockaddrin6.sin6_addr, 16);

      return true;

   }


   ::pointer < ::networking::address > networking::create_address(const ::scoped_string & scopedstrHost, int iFamilyPreference, unsigned short uPort)
   {

      if (holds_nul(scopedstrHost))
      {

         return {};

      }

      auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(this, new ::networking_bsd::address());

      ::string strHost(scopedstrHost);

      if (::inet_pton(AF_INET6, strHost.c_str(), paddress->ip6_bytes()) == 1)
      {

         paddress->set_family(family_ip6);

         paddress->set_port(uPort);

         trace_and_print("::networking_bsd::networking::create_address IPV6 numeric address : " + paddress->address_text());

         return paddress;

      }

      if (::inet_pton(AF_INET, strHost.c_str(), paddress->ip4_bytes()) == 1)
      {

         paddress->set_family(family_ip4);

         paddress->set_port(uPort);

         trace_and_print("::networking_bsd::networking::create_address IPV4 numeric address : " + paddress->address_text());

         return paddress;

      }

      auto resolve_as_ip4 = [&]()
      {

         if (!resolve_ip4(paddress->ip4_bytes(), strHost, 0))
         {

            return false;

         }

         paddress->set_family(family_ip4);

         trace_and_print("converted to IPV4 address : " + paddress->address_text());

         return true;

      };

      auto resolve_as_ip6 = [&]()
      {

         if (!resolve_ip6(paddress->ip6_bytes(), strHost, 0))
         {

            return false;

         }

         paddress->set_family(family_ip6);

         trace_and_print("converted to IPV6 address : " + paddress->address_text());

         return true;

      };

      bool bResolved;

      if (iFamilyPreference == ::networking::e_address_family_mode_ip4)
      {

         bResolved = resolve_as_ip4() || resolve_as_ip6();

      }
      else if (has_ip6_internet())
      {

         bResolved = resolve_as_ip6() || resolve_as_ip4();

      }
      else
      {

         bResolved = resolve_as_ip4();

      }

      if (!bResolved)
      {

         return {};

      }

      paddress->set_port(uPort);

      return paddress;

   }


   ::pointer < ::networking::address > networking::create_ip4_address(const ::scoped_string & scopedstrHost, unsigned short uPort)
   {

      auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(this, new ::networking_bsd::address());

      if (!resolve_ip4(paddress->ip4_bytes(), scopedstrHost, 0))
      {

         return {};

      }

      paddress->set_family(family_ip4);

      paddress->set_port(uPort);

      return paddress;

   }


   ::pointer < ::networking::address > networking::create_ip6_address(const ::scoped_string & scopedstrHost, unsigned short uPort)
   {

      auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(this, new ::networking_bsd::address());

      if (!resolve_ip6(paddress->ip6_bytes(), scopedstrHost, 0))
      {

         return {};

      }

      paddress->set_family(family_ip6);

      paddress->set_port(uPort);

      return paddress;

   }


   bool networking::host_address_text(::string & strAddress, const ::scoped_string & scopedstrHost)
   {

      auto paddress = create_address(scopedstrHost, ::networking::e_address_family_mode_none, 0);

      if (!paddress)
      {

         return false;

      }

      strAddress = paddress->address_text();

      return true;

   }


   bool networking::reverse(::string & strName, ::networking::address * paddress)
   {

      if (::is_null(paddress))
      {

         throw ::exception(::error_bad_argument, "reverse: the address is null");

      }

      ::synchronous_lock synchronouslock(m_pmutexReverseCache);

      synchronouslock.lock();

      auto strKey = paddress->address_text();

      auto & pitem = m_mapReverseCache[strKey];

      if (pitem && !pitem->m_bPending && is_younger_than(pitem->m_time, ::veru::time::now(), reverse_cache_seconds))
      {

         strName = pitem->m_strReverse;

         return pitem->m_bResult;

      }

      // A lookup already queued answers for every call until it is done: queueing another one
      // per call grew the work without bound.
      if (pitem && pitem->m_bPending)
      {

         return true;

      }

      auto pitemNew = ::pointer < reverse_cache_item >::initialize_new(this, new reverse_cache_item());

      pitemNew->m_paddress = dynamic_cast < ::networking_bsd::address * >(paddress);

      pitemNew->m_bPending = true;

      reverse_schedule(pitemNew);

      pitem = pitemNew;

      return true;

   }


   bool networking::reverse_schedule(reverse_cache_item * pitem)
   {

      if (!pitem->m_paddress)
      {

         throw ::exception(::error_failed, "reverse_schedule: pitem->m_paddress is null.");

      }

      {

         ::synchronous_lock synchronouslock(m_pmutex);

         synchronouslock.lock();

         m_reverseitemaQueue.push_back(pitem);

      }

      // The member is set under the object's lock before the loop starts and cleared when it
      // ends, so two schedules close together start one loop.
      defer_branch(&networking::m_ptaskReverse, ::procedure_of([this]() { reverse_loop(); }));

      return true;

   }


   void networking::reverse_loop()
   {

      auto ptask = ::current_task();

      if (ptask)
      {

         ptask->set_thread_name("reverse___dns");

      }

      while (!ptask || ptask->task_get_run())
      {

         ::pointer < reverse_cache_item > pitem;

         {

            ::synchronous_lock synchronouslock(m_pmutex);

            synchronouslock.lock();

            if (!m_reverseitemaQueue.empty())
            {

               pitem = m_reverseitemaQueue.front();

               m_reverseitemaQueue.pop_front();

            }

         }

         if (!pitem)
         {

            ::task_sleep(::veru::time(0, 100'000'000));

            continue;

         }

         bool bResult = reverse_lookup(pitem);

         ::synchronous_lock synchronouslock(m_pmutexReverseCache);

         synchronouslock.lock();

         pitem->m_bResult = bResult;

         pitem->m_bPending = false;

      }

   }


   bool networking::reverse_lookup(reverse_cache_item * pitem)
   {

      char szHost[1025] = {};

      char szService[32] = {};

      auto paddress = pitem->m_paddress.get();

      if (get_name_info(paddress->sockaddr_data(), paddress->address_length(), szHost, sizeof(szHost), szService, sizeof(szService), NI_NUMERICHOST) != 0)
      {

         return false;

      }

      ::synchronous_lock synchronouslock(m_pmutexReverseCache);

      synchronouslock.lock();

      pitem->m_strReverse = szHost;

      pitem->m_time = ::veru::time::now();

      return true;

   }


} // namespace networking_bsd
