#include <winsock2.h>

#include "networking_bsd/sockets/socket_handler.h"

#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/base_socket.h"
#include "veru/exception/last_error.h"
#include "veru/sockets/tcp_socket.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>


namespace sockets_bsd
{


   // The three sets of one wait; rebuilt every cycle.
   struct descriptor_sets
   {

      ::fd_set m_fdsetRead;
      ::fd_set m_fdsetWrite;
      ::fd_set m_fdsetException;

   };


   namespace
   {


      constexpr int g_iWinsockInvalidArgument = 10022;


      bool is_in(::sockets::socket_id socketid, ::fd_set & fdset)
      {

         return FD_ISSET((SOCKET) socketid, &fdset) != 0;

      }


      ::fd_set * set_or_null(::fd_set & fdset)
      {

         return fdset.fd_count > 0 ? &fdset : nullptr;

      }


      // A connecting stream socket waits to become writable, and so does a TCP socket with output
      // queued or a connection to report.
      bool wants_write(::sockets::base_socket * psocket)
      {

         if (auto ptcpsocket = dynamic_cast < ::sockets::tcp_socket * >(psocket))
         {

            if (ptcpsocket->get_output_length() != 0 || ptcpsocket->CallOnConnect())
            {

               return true;

            }

         }

         auto pstreamsocket = dynamic_cast < ::sockets::stream_socket * >(psocket);

         return ::is_set(pstreamsocket) && pstreamsocket->is_connecting();

      }


   } // namespace


   int socket_handler::select(const ::veru::time & time)
   {

      ::sockets_bsd::select_time selecttime{ (int) time.m_iSecond, (int) (time.m_iNanosecond / 1000) };

      return _select(&selecttime);

   }


   int socket_handler::select(int iSeconds, int iMicroseconds)
   {

      ::sockets_bsd::select_time selecttime{ iSeconds, iMicroseconds };

      return _select(&selecttime);

   }


   // Pending bookkeeping bounds the wait, so that it runs even when no descriptor becomes ready.
   int socket_handler::select()
   {

      bool bPending = !m_socketidlistCallOnConnect.empty()
         || (!m_bDetachedHandler && !m_socketidlistDetach.empty())
         || !m_socketidlistTimeout.empty()
         || !m_socketidlistRetry.empty()
         || !m_socketidlistClose.empty()
         || !m_socketidlistErase.empty();

      if (!bPending)
      {

         return _select(nullptr);

      }

      ::sockets_bsd::select_time selecttime{ 0, 200000 };

      return _select(&selecttime);

   }


   int socket_handler::_select(const ::sockets_bsd::select_time * ptime)
   {

      ::sockets_bsd::descriptor_sets sets;

      FD_ZERO(&sets.m_fdsetRead);

      FD_ZERO(&sets.m_fdsetWrite);

      FD_ZERO(&sets.m_fdsetException);

      take_in_add_queue();

      auto socketidMax = fill_sets(sets);

      int iResult = 0;

      if (sets.m_fdsetRead.fd_count == 0 && sets.m_fdsetWrite.fd_count == 0 && sets.m_fdsetException.fd_count == 0)
      {

         m_iPreviousWaitError = -1;

      }
      else
      {

         ::string strWait;

         strWait.format("socket_handler select maxsock + 1 : %d", (int) (socketidMax + 1));

         trace_debug() << strWait;

         print_line_out(strWait);

         ::timeval timeval{};

         if (ptime)
         {

            timeval.tv_sec = ptime->m_iSecond;

            timeval.tv_usec = ptime->m_iMicrosecond;

         }

         int iCount = ::select((int) (socketidMax + 1), set_or_null(sets.m_fdsetRead), set_or_null(sets.m_fdsetWrite), set_or_null(sets.m_fdsetException), ptime ? &timeval : nullptr);

         m_iWaitError = ::WSAGetLastError();

         auto timeNow = ::veru::time::now();

         if (iCount < 0)
         {

            trace_debug() << "::networking_bsd::socket_handler::_select n < 0";

            print_line_out("::networking_bsd::socket_handler::_select n < 0");

            if (socketidMax != 0)
            {

               log_wait_failure(m_iWaitError, timeNow);

            }

            on_wait_failure(m_iWaitError, timeNow);

            iResult = -1;

         }
         else
         {

            iResult = iCount > 0 ? dispatch(sets, iCount) : 0;

            m_iPreviousWaitError = -1;

         }

      }

      run_passes();

      return iResult;

   }


   void socket_handler::take_in_add_queue()
   {

      while (!m_socketmapAdd.empty())
      {

         if (m_socketmap.size() >= socket_limit)
         {

            trace_warning() << "Select " << (long long) m_socketmap.size() << " FD_SETSIZE reached";

            return;

         }

         auto iterator = m_socketmapAdd.begin();

         auto socketid = iterator->first;

         auto psocket = iterator->second;

         m_socketmapAdd.erase(iterator);

         take_in(socketid, psocket);

      }

   }


   void socket_handler::take_in(::sockets::socket_id socketid, ::sockets::base_socket * psocket)
   {

      if (m_socketmap.contains(socketid))
      {

         psocket->trace_warning() << "add" << (long long) psocket->GetSocketId() << "Attempt to add socket already in controlled queue";

         return;

      }

      if (psocket->IsCloseAndDelete())
      {

         psocket->trace_warning() << "add " << (long long) psocket->GetSocketId() << " Trying to add socket with SetCloseAndDelete() true";

         m_socketidlistEvent.push_back(socketid);

         m_socketmap[socketid] = psocket;

         add_to_list(socketid, e_list_close);

         return;

      }

      psocket->set_interests(!psocket->is_read_disabled(), wants_write(psocket), true);

      store_in_socket_map(socketid, psocket);

   }


   void socket_handler::store_in_socket_map(::sockets::socket_id socketid, ::sockets::base_socket * psocket)
   {

      m_socketmap[socketid] = psocket;

      if (psocket->IsDetach() == m_bDetachedHandler)
      {

         m_socketidlistEvent.push_back(socketid);

      }

   }


   // Wine's server polls the read entry of a socket before its exception entry and aborts when a
   // hang-up (the peer's close after our shutdown) arrives between the two, with a time-out set.
   // A connected socket watched for reading would learn nothing from the exception set but
   // out-of-band data, which HTTP never sends, so it waits in the read set only; a connecting
   // one keeps both, since a failed connect is reported in the exception set alone.
   ::sockets::socket_id socket_handler::fill_sets(::sockets_bsd::descriptor_sets & sets)
   {

      ::sockets::socket_id socketidMax = 0;

      for (auto & pair : m_socketmap)
      {

         auto pimpl = implementation_of(pair.second);

         if (!pimpl)
         {

            continue;

         }

         auto s = (SOCKET) pair.first;

         if (pimpl->m_iReadInterest)
         {

            FD_SET(s, &sets.m_fdsetRead);

         }

         if (pimpl->m_iWriteInterest)
         {

            FD_SET(s, &sets.m_fdsetWrite);

         }

         if (pimpl->m_iExceptionInterest && (!pimpl->m_iReadInterest || pair.second->is_connecting()))
         {

            FD_SET(s, &sets.m_fdsetException);

         }

         if (pimpl->m_iReadInterest || pimpl->m_iWriteInterest || pimpl->m_iExceptionInterest)
         {

            socketidMax = ::std::max(socketidMax, pair.first);

         }

      }

      return socketidMax;

   }


   void socket_handler::log_wait_failure(int iError, const ::veru::time & timeNow)
   {

      if (iError == m_iPreviousWaitError && timeNow - m_timeLastWaitError <= ::veru::time(wait_error_quiet_seconds, 0))
      {

         return;

      }

      trace_information() << "select" << iError << ", " << ::networking_bsd::networking_error_text(iError);

      auto uError = ::operating_system::last_error();

      trace_information() << "networking_bsd::socket_handler select error : " << ::operating_system::last_error_message(uError) << " (" << (long long) uError << ")";

      if (iError == g_iWinsockInvalidArgument)
      {

         trace_information() << "WSEINVAL - An invalid argument was supplied";

      }

   }


   // Every descriptor is asked on its own: those that fail leave the handler in this cycle.
   void socket_handler::on_wait_failure(int iError, const ::veru::time & timeNow)
   {

      for (auto & pair : m_socketmap)
      {

         auto psocket = pair.second.get();

         if (psocket->GetSocketId() != pair.first)
         {

            psocket->trace_error() << "Select" << (long long) pair.first << "Bad fd in fd_set (3)";

            m_socketidlistErase.push_back(pair.first);

            continue;

         }

         ::fd_set fdset;

         FD_ZERO(&fdset);

         FD_SET((SOCKET) pair.first, &fdset);

         // Only whether the descriptor is valid is asked: a wait per healthy socket would stall
         // a full handler for a minute.
         ::timeval timeval{ 0, 0 };

         if (::select((int) (pair.first + 1), &fdset, nullptr, nullptr, &timeval) == SOCKET_ERROR)
         {

            psocket->trace_error() << " Select " << (long long) pair.first << "Bad fd in fd_set (2)";

            m_socketidlistErase.push_back(pair.first);

         }

      }

      m_iPreviousWaitError = iError;

      m_timeLastWaitError = timeNow;

   }


   int socket_handler::dispatch(::sockets_bsd::descriptor_sets & sets, int iCount)
   {

      auto socketidlist = m_socketidlistEvent;

      for (auto socketid : socketidlist)
      {

         if (iCount == 0)
         {

            break;

         }

         if (is_in(socketid, sets.m_fdsetRead))
         {

            if (auto iterator = m_socketmap.find(socketid); iterator != m_socketmap.end())
            {

               ::pointer < ::sockets::base_socket > psocket = iterator->second;

               if (psocket->IsSslNegotiate())
               {

                  raise_event(psocket, "SSLNegotiate", [&]() { psocket->SSLNegotiate(); });

               }
               else
               {

                  raise_event(psocket, "OnRead", [&]() { psocket->OnRead(); });

               }

            }
            else
            {

               trace_warning() << "socket_handler " << (long long) socketid << "Did not find expected socket using file descriptor(1)";

            }

            iCount--;

         }

         if (is_in(socketid, sets.m_fdsetWrite))
         {

            if (auto iterator = m_socketmap.find(socketid); iterator != m_socketmap.end())
            {

               ::pointer < ::sockets::base_socket > psocket = iterator->second;

               if (psocket->IsSslNegotiate())
               {

                  raise_event(psocket, "SSLNegotiate", [&]() { psocket->SSLNegotiate(); });

               }
               else
               {

                  psocket->trace_information() << "OnWrite";

                  raise_event(psocket, "OnWrite", [&]() { psocket->OnWrite(); });

               }

            }
            else
            {

               trace_warning() << "socket_handler " << (long long) socketid << " Did not find expected socket using file descriptor(2)";

            }

            iCount--;

         }

         if (is_in(socketid, sets.m_fdsetException))
         {

            if (auto iterator = m_socketmap.find(socketid); iterator != m_socketmap.end())
            {

               ::pointer < ::sockets::base_socket > psocket = iterator->second;

               if (!psocket->timeout_elapsed())
               {

                  raise_event(psocket, "OnException", [&]() { psocket->OnException(); });

               }
               else if (psocket->is_connecting())
               {

                  trace_warning() << "socket_handler " << (long long) socketid << " stream_socket on_connection_timeout (3)";

                  raise_event(psocket, "on_connection_timeout", [&]() { psocket->on_connection_timeout(); });

               }
               else
               {

                  trace_warning() << "socket_handler " << (long long) socketid << " socket on_timeout(3)";

                  raise_event(psocket, "on_timeout", [&]() { psocket->on_timeout(); });

               }

            }
            else
            {

               trace_warning() << "socket_handler " << (long long) socketid << " Did not find expected socket using file descripto(3)r";

            }

            iCount--;

         }

      }

      return iCount;

   }


} // namespace sockets_bsd
