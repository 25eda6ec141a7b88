#include "networking_bsd/sockets/socket_handler.h"

#include "networking_bsd/networking/networking.h"
#include "networking_bsd/sockets/base_socket.h"
#include "networking_bsd/sockets/pool_socket.h"
#include "networking_bsd/sockets/tls_peer_check.h"
#include "veru/networking/address.h"
#include "veru/object/synchronous_lock.h"
#include "veru/synchronization/mutex.h"
#include "veru/platform/system.h"
#include "veru/trace/trace_category.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>
#include <utility>


namespace sockets_bsd
{


   namespace
   {


      bool map_holds(const ::sockets_bsd::socket_map & socketmap, ::sockets::base_socket * psocket)
      {

         return ::std::any_of(socketmap.begin(), socketmap.end(), [psocket](auto & pair) { return pair.second.get() == psocket; });

      }


      bool is_positive_time(const ::veru::time & time)
      {

         return time.m_iSecond > 0 || (time.m_iSecond == 0 && time.m_iNanosecond > 0);

      }


   } // namespace


   socket_handler::socket_handler() = default;


   socket_handler::~socket_handler() = default;


   void socket_handler::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

   }


   long long socket_handler::finalize()
   {

      for (auto psocketmap : { &m_socketmap, &m_socketmapAdd })
      {

         for (auto & pair : *psocketmap)
         {

            pair.second->close();

            pair.second->set_handler(nullptr);

         }

         psocketmap->clear();

      }

      m_socketaDelete.clear();

      m_mapTriggerSource.clear();

      m_mapTriggerSubscriber.clear();

      return ::sockets::socket_handler::finalize();

   }


   int socket_handler::trace_category()
   {

      return ::trace_category_socket;

   }


   ::trace_statement socket_handler::prepare_trace_statement(::trace_statement && statement)
   {

      statement.m_iCategory = trace_category();

      return ::std::move(statement);

   }


   ::networking_bsd::networking * socket_handler::engine_networking()
   {

      auto psystem = ::platform::current_system();

      return ::is_set(psystem) ? dynamic_cast < ::networking_bsd::networking * >(psystem->networking()) : nullptr;

   }


   void socket_handler::on_event_exception(::sockets::base_socket * psocket, const char * pszEvent, const ::string & strMessage)
   {

      psocket->trace_error() << pszEvent << " ended with an exception, the socket is closed: " << strMessage;

      psocket->SetCloseAndDelete(true);

   }


   void socket_handler::add(::sockets::base_socket * psocket)
   {

      auto socketid = psocket->GetSocketId();

      if (::is_set(psocket->socket_handler()))
      {

         trace_warning() << "socket_handler add " << (long long) socketid << " socket is already being handled by another handler";

         return;

      }

      if (socketid == ::sockets::invalid_socket_id)
      {

         trace_warning() << "add: Invalid socket";

         if (psocket->IsCloseAndDelete())
         {

            m_socketaDelete.push_back(psocket);

         }

         return;

      }

      if (m_socketmapAdd.contains(socketid))
      {

         trace_information() << "add: Invalid socket " << (long long) socketid << " Attempt to add socket already in add queue";

         return;

      }

      if (auto pimpl = implementation_of(psocket))
      {

         if (!psocket->is_connecting())
         {

            if (is_positive_time(pimpl->m_timeTimeout))
            {

               add_to_list(socketid, e_list_timeout);

            }
            else
            {

               remove_from_list(socketid, e_list_timeout);

            }

         }
         else if (is_positive_time(pimpl->m_timeConnectTimeout))
         {

            add_to_list(socketid, e_list_timeout);

         }

      }

      if (psocket->IsDetach())
      {

         add_to_list(socketid, e_list_detach);

      }

      psocket->set_handler(this);

      psocket->m_eflag = ::e_flag_success;

      m_socketmapAdd[socketid] = psocket;

   }


   void socket_handler::add_timeout(::sockets::socket_id socketid)
   {

      auto iterator = m_socketmap.find(socketid);

      if (iterator == m_socketmap.end())
      {

         return;

      }

      auto psocket = iterator->second.get();

      if (auto pimpl = implementation_of(psocket))
      {

         if (psocket->is_connecting() ? is_positive_time(pimpl->m_timeConnectTimeout) : is_positive_time(pimpl->m_timeTimeout))
         {

            add_to_list(socketid, e_list_timeout);

         }

      }

      psocket->m_eflag = ::e_flag_success;

      m_socketmapAdd[socketid] = psocket;

   }


   void socket_handler::erase(::sockets::base_socket * psocket)
   {

      auto pimpl = implementation_of(psocket);

      if (pimpl && pimpl->is_erased_by_handler())
      {

         return;

      }

      if (map_holds(m_socketmap, psocket))
      {

         psocket->trace_warning() << "erase -1 socket destructor called while still in use";

         return;

      }

      if (map_holds(m_socketmapAdd, psocket))
      {

         psocket->trace_warning() << "erase -2 socket destructor called while still in use";

         return;

      }

      if (::std::erase_if(m_socketaDelete, [psocket](auto & p) { return p.get() == psocket; }) > 0)
      {

         psocket->trace_warning() << "erase -3 socket destructor called while still in use";

      }

   }


   bool socket_handler::is_added(::sockets::base_socket * psocket)
   {

      return map_holds(m_socketmap, psocket) || map_holds(m_socketmapAdd, psocket)
         || ::std::any_of(m_socketaDelete.begin(), m_socketaDelete.end(), [psocket](auto & p) { return p.get() == psocket; });

   }


   bool socket_handler::has_descriptor(::sockets::socket_id socketid)
   {

      return m_socketmap.contains(socketid);

   }


   bool socket_handler::is_handled(::sockets::base_socket * psocket)
   {

      return map_holds(m_socketmap, psocket);

   }


   long long socket_handler::get_count()
   {

      return (long long) (m_socketmap.size() + m_socketmapAdd.size() + m_socketaDelete.size());

   }


   bool socket_handler::ok_to_accept(::sockets::base_socket *)
   {

      return true;

   }


   void socket_handler::set_handler_flag(bool bFlag)
   {

      m_bHandlerFlag = bFlag;

   }


   bool socket_handler::get_handler_flag()
   {

      return m_bHandlerFlag;

   }


   int socket_handler::register_trigger(::sockets::base_socket * psocketSource)
   {

      auto iTriggerAtom = m_iNextTriggerAtom++;

      m_mapTriggerSource[iTriggerAtom] = psocketSource;

      return iTriggerAtom;

   }


   bool socket_handler::Subscribe(int iTriggerAtom, ::sockets::base_socket * psocketSubscriber)
   {

      if (!m_mapTriggerSource.contains(iTriggerAtom))
      {

         psocketSubscriber->trace_information() << "Subscribe " << iTriggerAtom << " Trigger atom not found";

         return false;

      }

      auto pimpl = implementation_of(psocketSubscriber);

      if (!pimpl)
      {

         return false;

      }

      auto & mapSubscriber = m_mapTriggerSubscriber[iTriggerAtom];

      if (mapSubscriber.contains(pimpl))
      {

         psocketSubscriber->trace_information() << "Subscribe " << iTriggerAtom << " Already subscribed";

         return false;

      }

      ::sockets::base_socket * psocketOwner = pimpl->base_socket_composite();

      mapSubscriber[pimpl] = psocketOwner ? psocketOwner : pimpl;

      return true;

   }


   bool socket_handler::Unsubscribe(int iTriggerAtom, ::sockets::base_socket * psocketSubscriber)
   {

      if (!m_mapTriggerSource.contains(iTriggerAtom))
      {

         psocketSubscriber->trace_information() << "Unsubscribe " << iTriggerAtom << " Trigger atom not found";

         return false;

      }

      auto & mapSubscriber = m_mapTriggerSubscriber[iTriggerAtom];

      if (mapSubscriber.erase(implementation_of(psocketSubscriber)) == 0)
      {

         psocketSubscriber->trace_information() << "Unsubscribe " << iTriggerAtom << " Not subscribed";

         return false;

      }

      return true;

   }


   bool socket_handler::holds_subscriber(::sockets_bsd::base_socket * psocketSubscriber)
   {

      return ::std::any_of(m_socketmap.begin(), m_socketmap.end(), [psocketSubscriber](auto & pair) { return implementation_of(pair.second) == psocketSubscriber; });

   }


   void socket_handler::Trigger(int iTriggerAtom, ::sockets_bsd::trigger_data & triggerdata, bool bErase)
   {

      auto iterator = m_mapTriggerSource.find(iTriggerAtom);

      if (iterator == m_mapTriggerSource.end())
      {

         trace_information() << "Trigger " << iTriggerAtom << " Trigger atom not found";

         return;

      }

      triggerdata.m_psocketSource = implementation_of(iterator->second);

      // A subscriber may subscribe or unsubscribe from inside its OnTrigger.
      auto mapSubscriber = m_mapTriggerSubscriber[iTriggerAtom];

      for (auto & pair : mapSubscriber)
      {

         if (holds_subscriber(pair.first))
         {

            raise_event(pair.first, "OnTrigger", [&]() { pair.first->OnTrigger(iTriggerAtom, triggerdata); });

         }

      }

      if (bErase)
      {

         m_mapTriggerSource.erase(iTriggerAtom);

         m_mapTriggerSubscriber.erase(iTriggerAtom);

      }

   }


   void socket_handler::cancel_triggers_of(::sockets::base_socket * psocket)
   {

      auto pimpl = implementation_of(psocket);

      for (auto iterator = m_mapTriggerSource.begin(); iterator != m_mapTriggerSource.end();)
      {

         if (iterator->second.get() != psocket && implementation_of(iterator->second) != pimpl)
         {

            ++iterator;

            continue;

         }

         auto iTriggerAtom = iterator->first;

         auto mapSubscriber = m_mapTriggerSubscriber[iTriggerAtom];

         for (auto & pair : mapSubscriber)
         {

            if (holds_subscriber(pair.first))
            {

               raise_event(pair.first, "OnCancelled", [&]() { pair.first->OnCancelled(iTriggerAtom); });

            }

         }

         m_mapTriggerSubscriber.erase(iTriggerAtom);

         iterator = m_mapTriggerSource.erase(iterator);

      }

   }


   void socket_handler::set_detached_handler(bool bDetached)
   {

      m_bDetachedHandler = bDetached;

   }


   bool socket_handler::is_detached_handler()
   {

      return m_bDetachedHandler;

   }


   ::pointer < ::sockets_bsd::pool_socket > socket_handler::find_pooled_connection(int iSocketType, const ::scoped_string & scopedstrProtocol, ::networking::address * paddress, const ::sockets_bsd::tls_peer_check & peercheck)
   {

      auto pnetworking = engine_networking();

      if (!pnetworking || ::is_null(paddress))
      {

         return {};

      }

      ::synchronous_lock synchronouslock(pnetworking->m_pmutexPool);

      synchronouslock.lock();

      for (auto iterator = pnetworking->m_mappoolsocket.begin(); iterator != pnetworking->m_mappoolsocket.end(); ++iterator)
      {

         auto ppoolsocket = iterator->second;

         if (ppoolsocket->get_socket_type() != iSocketType
            || ppoolsocket->get_socket_protocol() != ::string(scopedstrProtocol)
            || ppoolsocket->get_client_remote_address().get() != paddress
            || !ppoolsocket->serves_request(peercheck))
         {

            continue;

         }

         pnetworking->m_mappoolsocket.erase(iterator);

         ppoolsocket->set_mark();

         return ppoolsocket;

      }

      return {};

   }


   void socket_handler::set_socks4_host(const ::scoped_string & scopedstrHost)
   {

      m_strSocks4Host = scopedstrHost;

   }


   void socket_handler::set_socks4_port(unsigned short uPort)
   {

      m_uSocks4Port = uPort;

   }


   void socket_handler::set_socks4_userid(const ::scoped_string & scopedstrUserId)
   {

      m_strSocks4UserId = scopedstrUserId;

   }


   void socket_handler::set_socks4_try_direct(bool bTryDirect)
   {

      m_bSocks4TryDirect = bTryDirect;

   }


   ::string socket_handler::get_socks4_host()
   {

      return m_strSocks4Host;

   }


   unsigned short socket_handler::get_socks4_port()
   {

      return m_uSocks4Port;

   }


   ::string socket_handler::get_socks4_userid()
   {

      return m_strSocks4UserId;

   }


   bool socket_handler::get_socks4_try_direct()
   {

      return m_bSocks4TryDirect;

   }


} // namespace sockets_bsd
