#include <winsock2.h>

#include "networking_bsd/sockets/socket_handler.h"

#include "networking_bsd/networking/networking.h"
#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/base_socket.h"
#include "networking_bsd/sockets/pool_socket.h"
#include "veru/networking/address.h"
#include "veru/object/synchronous_lock.h"
#include "veru/synchronization/mutex.h"
#include "veru/sockets/tcp_socket.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>


namespace sockets_bsd
{


   void socket_handler::run_passes()
   {

      if (!m_socketidlistCallOnConnect.empty())
      {

         call_on_connect_pass();

      }

      if (!m_bDetachedHandler && !m_socketidlistDetach.empty())
      {

         detach_pass();

      }

      if (!m_socketidlistTimeout.empty() && ::veru::time::now().m_iSecond != m_iLastTimeoutCheck)
      {

         timeout_pass();

      }

      if (!m_socketidlistRetry.empty())
      {

         retry_pass();

      }

      if (!m_socketidlistClose.empty())
      {

         close_pass();

      }

      erase_drain();

      delete_drain();

   }


   void socket_handler::call_on_connect_pass()
   {

      auto socketidlist = m_socketidlistCallOnConnect;

      for (auto socketid : socketidlist)
      {

         auto iterator = m_socketmap.find(socketid);

         if (iterator == m_socketmap.end())
         {

            trace_warning() << "socket_handler " << (long long) socketid << " Did not find expected socket using file descriptor(4)";

            remove_from_list(socketid, e_list_call_on_connect);

            continue;

         }

         ::pointer < ::sockets::base_socket > psocket = iterator->second;

         auto ptcpsocket = dynamic_cast < ::sockets::tcp_socket * >(psocket.get());

         if (!ptcpsocket || !ptcpsocket->CallOnConnect() || !psocket->Ready())
         {

            continue;

         }

         psocket->SetConnected(true);

         if (psocket->IsSsl())
         {

            psocket->trace_information() << "OnSSLConnect";

            raise_event(psocket, "OnSSLConnect", [&]() { psocket->OnSSLConnect(); });

         }
         else if (psocket->IsSocks4())
         {

            psocket->trace_information() << "OnSocks4Connect";

            raise_event(psocket, "OnSocks4Connect", [&]() { psocket->OnSocks4Connect(); });

         }
         else
         {

            if (ptcpsocket->get_output_length() != 0)
            {

               psocket->trace_information() << "OnWrite";

               raise_event(psocket, "OnWrite", [&]() { psocket->OnWrite(); });

            }

            if (!ptcpsocket->is_reconnect())
            {

               psocket->trace_information() << "Calling OnConnect: Because CallOnConnect";

               raise_event(psocket, "OnConnect", [&]() { psocket->OnConnect(); });

            }
            else
            {

               psocket->trace_information() << "OnReconnect";

               raise_event(psocket, "OnReconnect", [&]() { psocket->OnReconnect(); });

            }

         }

         ptcpsocket->SetCallOnConnect(false);

         remove_from_list(socketid, e_list_call_on_connect);

      }

   }


   void socket_handler::detach_pass()
   {

      auto socketidlist = m_socketidlistDetach;

      for (auto socketid : socketidlist)
      {

         auto iterator = m_socketmap.find(socketid);

         if (iterator == m_socketmap.end())
         {

            continue;

         }

         ::pointer < ::sockets::base_socket > psocket = iterator->second;

         if (!psocket->IsDetach() || psocket->IsDetached())
         {

            continue;

         }

         remove_from_lists(socketid);

         ::std::erase(m_socketidlistEvent, socketid);

         raise_event(psocket, "detach", [&]() { psocket->detach(); });

         m_socketmap.erase(socketid);

      }

   }


   void socket_handler::timeout_pass()
   {

      auto socketidlist = m_socketidlistTimeout;

      for (auto socketid : socketidlist)
      {

         auto iterator = m_socketmap.find(socketid);

         if (iterator == m_socketmap.end())
         {

            if (!m_socketmapAdd.contains(socketid))
            {

               trace_warning() << "socket_handler " << (long long) socketid << " Did not find expected socket using file descriptor(f)";

               remove_from_list(socketid, e_list_timeout);

            }

            continue;

         }

         ::pointer < ::sockets::base_socket > psocket = iterator->second;

         if (!psocket->timeout_elapsed())
         {

            continue;

         }

         if (psocket->is_connecting())
         {

            trace_warning() << "socket_handler " << (long long) socketid << " stream_socket on_connection_timeout (g)";

            raise_event(psocket, "on_connection_timeout", [&]() { psocket->on_connection_timeout(); });

         }
         else
         {

            trace_warning() << "socket_handler " << (long long) socketid << " socket on_timeout (g)";

            raise_event(psocket, "on_timeout", [&]() { psocket->on_timeout(); });

         }

         // A connect that timed out and asked to be tried again goes to the retry pass, not closed.
         auto pstreamsocket = dynamic_cast < ::sockets::stream_socket * >(psocket.get());

         if (!pstreamsocket || !pstreamsocket->RetryClientConnect())
         {

            psocket->SetCloseAndDelete(true);

         }

      }

      m_iLastTimeoutCheck = ::veru::time::now().m_iSecond;

   }


   // A failed open leaves the socket without a descriptor: it is a failed connection, never a
   // socket kept under the invalid descriptor.
   bool socket_handler::reopen(::sockets::base_socket * psocket, const char * pszNoAddress)
   {

      auto ptcpsocket = dynamic_cast < ::sockets::tcp_socket * >(psocket);

      auto paddress = psocket->get_client_remote_address();

      bool bOpened = false;

      if (paddress && paddress->is_valid())
      {

         bOpened = ptcpsocket->open(paddress, false);

      }
      else
      {

         psocket->trace_error() << pszNoAddress;

      }

      if (bOpened && psocket->GetSocketId() != ::sockets::invalid_socket_id)
      {

         return true;

      }

      psocket->SetCloseAndDelete(true);

      raise_event(psocket, "OnConnectFailure", [&]() { psocket->OnConnectFailure(); });

      return false;

   }


   void socket_handler::retry_pass()
   {

      auto socketidlist = m_socketidlistRetry;

      for (auto socketid : socketidlist)
      {

         auto iterator = m_socketmap.find(socketid);

         if (iterator == m_socketmap.end())
         {

            trace_warning() << "socket_handler " << (long long) socketid << " Did not find expected socket using file descriptor(g)";

            continue;

         }

         ::pointer < ::sockets::base_socket > psocket = iterator->second;

         auto ptcpsocket = dynamic_cast < ::sockets::tcp_socket * >(psocket.get());

         if (!ptcpsocket || !ptcpsocket->RetryClientConnect())
         {

            continue;

         }

         ptcpsocket->SetRetryClientConnect(false);

         psocket->close();

         bool bOpened = reopen(psocket, "RetryClientConnect 0 no address");

         move_in_socket_map(socketid, psocket, bOpened, &m_socketmap);

      }

   }


   // The system may hand out the closed descriptor's number again: erasing the old number then
   // would drop the socket under its new descriptor.
   void socket_handler::move_in_socket_map(::sockets::socket_id socketidOld, ::sockets::base_socket * psocket, bool bOpened, ::sockets_bsd::socket_map * pmap)
   {

      auto socketidNew = psocket->GetSocketId();

      if (bOpened && socketidNew == socketidOld)
      {

         return;

      }

      if (bOpened)
      {

         if (pmap == &m_socketmap)
         {

            store_in_socket_map(socketidNew, psocket);

         }
         else
         {

            (*pmap)[socketidNew] = psocket;

         }

      }

      m_socketidlistErase.push_back(socketidOld);

   }


   void socket_handler::close_pass()
   {

      auto socketidlist = m_socketidlistClose;

      for (auto socketid : socketidlist)
      {

         close_listed(socketid);

      }

   }


   void socket_handler::close_listed(::sockets::socket_id socketid)
   {

      auto pmap = &m_socketmap;

      auto iterator = pmap->find(socketid);

      if (iterator == pmap->end())
      {

         pmap = &m_socketmapAdd;

         iterator = pmap->find(socketid);

      }

      if (iterator == pmap->end())
      {

         trace_warning() << "socket_handler " << (long long) socketid << " Did not find expected socket using file descriptor(8)";

         m_socketidlistErase.push_back(socketid);

         return;

      }

      ::pointer < ::sockets::base_socket > psocket = iterator->second;

      // Its flag was cleared without the list being told: it stays, with its descriptor and events.
      if (!psocket->IsCloseAndDelete())
      {

         remove_from_list(socketid, e_list_close);

         return;

      }

      auto ptcpsocket = dynamic_cast < ::sockets::tcp_socket * >(psocket.get());

      bool bConnectedTcp = ptcpsocket && psocket->IsConnected();

      if (bConnectedTcp && ptcpsocket->FlushBeforeClose() && !psocket->IsSsl() && psocket->time_since_close() < graceful_close_seconds)
      {

         if (ptcpsocket->get_output_length() != 0)
         {

            psocket->trace_information() << "Closing " << (long long) ptcpsocket->get_output_length() << " Sending all data before closing";

         }
         else if ((ptcpsocket->GetShutdown() & 1) == 0)
         {

            if (psocket->GetSocketId() != ::sockets::invalid_socket_id && ::shutdown((SOCKET) psocket->GetSocketId(), SD_SEND) == SOCKET_ERROR)
            {

               auto iError = ::WSAGetLastError();

               psocket->trace_error() << "graceful shutdown " << iError << ::networking_bsd::networking_error_text(iError);

            }

            ptcpsocket->SetShutdown(1);

         }

         return;

      }

      if (bConnectedTcp && ptcpsocket->Reconnect())
      {

         psocket->SetCloseAndDelete(false);

         ptcpsocket->set_is_reconnect(true);

         psocket->SetConnected(false);

         psocket->close();

         bool bOpened = reopen(psocket, "Reconnect 0 no address");

         ptcpsocket->reset_connection_retries();

         move_in_socket_map(socketid, psocket, bOpened, pmap);

         return;

      }

      if (bConnectedTcp && ptcpsocket->get_output_length() != 0)
      {

         psocket->trace_warning() << "Closing " << (long long) ptcpsocket->get_output_length() << " Closing socket while data still left to send";

      }

      if (psocket->is_reusable() && !psocket->is_lost())
      {

         pool_connection(psocket);

      }
      else if (psocket->GetSocketId() != ::sockets::invalid_socket_id)
      {

         psocket->set_interests(false, false, false);

         psocket->close();

      }

      raise_event(psocket, "OnDelete", [&]() { psocket->OnDelete(); });

      if (psocket->IsDeleteByHandler())
      {

         psocket->set_erased_by_handler(true);

      }

      m_socketidlistErase.push_back(socketid);

   }


   void socket_handler::pool_connection(::sockets::base_socket * psocket)
   {

      auto pnetworking = engine_networking();

      if (!pnetworking)
      {

         return;

      }

      ::synchronous_lock synchronouslock(pnetworking->m_pmutexPool);

      synchronouslock.lock();

      auto ppoolsocket = ::pointer < ::sockets_bsd::pool_socket >::adopt(new ::sockets_bsd::pool_socket(psocket));

      ppoolsocket->set_handler(this);

      ppoolsocket->SetDeleteByHandler(true);

      pnetworking->m_mappoolsocket[ppoolsocket->GetSocketId()] = ppoolsocket;

      ppoolsocket->SetCloseAndDelete(false);

   }


   bool socket_handler::is_in_socket_map_under_other_key(::sockets::base_socket * psocket, ::sockets::socket_id socketid)
   {

      return ::std::any_of(m_socketmap.begin(), m_socketmap.end(), [psocket, socketid](auto & pair) { return pair.first != socketid && pair.second.get() == psocket; });

   }


   // The system hands a closed descriptor's number out again at once: a socket added under it
   // since (from the closed one's OnDelete, say) is another socket than the one in the map, and
   // keeps its queue entry and the lists its add made.
   bool socket_handler::is_added_under_reused_number(::sockets::socket_id socketid)
   {

      auto iteratorAdd = m_socketmapAdd.find(socketid);

      auto iterator = m_socketmap.find(socketid);

      return iteratorAdd != m_socketmapAdd.end() && iterator != m_socketmap.end() && iteratorAdd->second != iterator->second;

   }


   void socket_handler::erase_drain()
   {

      while (!m_socketidlistErase.empty())
      {

         auto socketid = m_socketidlistErase.front();

         m_socketidlistErase.erase(m_socketidlistErase.begin());

         bool bNumberReused = is_added_under_reused_number(socketid);

         if (!bNumberReused)
         {

            remove_from_lists(socketid);

         }

         ::std::erase(m_socketidlistEvent, socketid);

         if (auto iterator = m_socketmap.find(socketid); iterator != m_socketmap.end())
         {

            ::pointer < ::sockets::base_socket > psocket = iterator->second;

            if (!is_in_socket_map_under_other_key(psocket, socketid))
            {

               psocket->set_handler(nullptr);

               ::std::erase_if(m_socketaDelete, [&psocket](auto & p) { return p.get() == psocket.get(); });

            }

            m_socketmap.erase(socketid);

         }

         if (!bNumberReused)
         {

            m_socketmapAdd.erase(socketid);

         }

      }

   }


   void socket_handler::delete_drain()
   {

      while (!m_socketaDelete.empty())
      {

         auto psocket = ::std::move(m_socketaDelete.front());

         m_socketaDelete.erase(m_socketaDelete.begin());

         raise_event(psocket, "OnDelete", [&]() { psocket->OnDelete(); });

         if (psocket->IsDeleteByHandler() && psocket->IsDetached() == m_bDetachedHandler)
         {

            psocket->set_erased_by_handler(true);

            cancel_triggers_of(psocket);

         }

      }

   }


} // namespace sockets_bsd
