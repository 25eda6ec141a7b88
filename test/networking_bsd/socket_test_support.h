#pragma once

#include "networking_test_support.h"

#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/base_socket.h"
#include "networking_bsd/sockets/socket_handler.h"
#include "networking_bsd/sockets/tcp_socket.h"
#include "veru/factory/construct.h"
#include "veru/sockets/listen_socket_impl.h"
#include "veru/sockets/socket_thread.h"
#include "veru/sockets/tcp_socket.h"
#include "veru/trace/trace_category.h"

#include <algorithm>
#include <cstdio>
#include <io.h>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>


namespace networking_test
{


   // A protocol socket: records its events; a line may be answered by the test. Accepted sockets
   // run on threads of their own, so what they record is read through the lock.
   class recording_socket :
      public ::sockets::tcp_socket
   {
   public:


      std::mutex m_mutexRecord;
      std::vector < std::string > m_straLine;
      std::string m_strData;
      std::vector < std::string > m_straEvent;
      int m_iAccepts = 0;
      std::function < void(recording_socket *, const std::string &) > m_functionOnLine;
      std::function < void(recording_socket *, const std::string &) > m_functionOnData;
      std::function < void(recording_socket *) > m_functionOnConnect;
      std::function < void(recording_socket *) > m_functionOnDelete;


      void record(const char * pszEvent)
      {

         std::lock_guard lock(m_mutexRecord);

         m_straEvent.push_back(pszEvent);

      }


      std::vector < std::string > events()
      {

         std::lock_guard lock(m_mutexRecord);

         return m_straEvent;

      }


      int count_of(const std::string & strEvent)
      {

         auto straEvent = events();

         return (int) std::count(straEvent.begin(), straEvent.end(), strEvent);

      }


      std::string data()
      {

         std::lock_guard lock(m_mutexRecord);

         return m_strData;

      }


      void OnLine(const ::string & strLine) override
      {

         {

            std::lock_guard lock(m_mutexRecord);

            m_straLine.push_back(std::string(strLine.c_str(), (size_t) strLine.length()));

         }

         if (m_functionOnLine)
         {

            m_functionOnLine(this, m_straLine.back());

         }

      }


      void OnData(char * p, ::memsize iSize) override
      {

         {

            std::lock_guard lock(m_mutexRecord);

            m_strData.append(p, (size_t) iSize);

         }

         if (m_functionOnData)
         {

            m_functionOnData(this, std::string(p, (size_t) iSize));

         }

      }


      void OnAccept() override
      {

         m_iAccepts++;

         record("OnAccept");

      }


      void OnConnect() override
      {

         record("OnConnect");

         if (m_functionOnConnect)
         {

            m_functionOnConnect(this);

         }

      }


      void OnWrite() override
      {

         record("OnWrite");

         ::sockets::tcp_socket::OnWrite();

      }


      void OnConnectFailure() override
      {

         record("OnConnectFailure");

         ::sockets::tcp_socket::OnConnectFailure();

      }


      void OnDelete() override
      {

         record("OnDelete");

         if (m_functionOnDelete)
         {

            m_functionOnDelete(this);

         }

      }


      void OnDisconnect() override
      {

         record("OnDisconnect");

      }


      void OnReconnect() override
      {

         record("OnReconnect");

      }


      void on_timeout() override
      {

         record("on_timeout");

      }


      ::sockets_bsd::socket * engine_socket()
      {

         return dynamic_cast < ::sockets_bsd::socket * >(base_socket_impl());

      }


      ::sockets_bsd::tcp_socket * engine_tcp_socket()
      {

         return dynamic_cast < ::sockets_bsd::tcp_socket * >(base_socket_impl());

      }


   };


   inline ::pointer < recording_socket > new_recording_socket(::particle * pparticleOwner)
   {

      auto psocket = ::pointer < recording_socket >::adopt(new recording_socket());

      psocket->initialize(pparticleOwner);

      return psocket;

   }


   // A server's listening socket: every accepted connection becomes a recording socket.
   class recording_listener :
      public ::sockets::listen_socket_impl
   {
   public:


      ::particle * m_pparticleOwner = nullptr;
      std::vector < ::pointer < recording_socket > > m_socketa;
      // Sets up each new socket before the listener starts it.
      std::function < void(recording_socket *) > m_functionOnCreate;


      ::pointer < ::sockets::base_socket > create_incoming_socket() override
      {

         auto psocket = new_recording_socket(m_pparticleOwner);

         if (m_functionOnCreate)
         {

            m_functionOnCreate(psocket);

         }

         m_socketa.push_back(psocket);

         return psocket;

      }


   };


   // A detached socket is finalized only once its own thread has let it go.
   template < typename SOCKET_ARRAY >
   void finalize_accepted(SOCKET_ARRAY & socketa)
   {

      for (auto & psocket : socketa)
      {

         if (psocket->m_psocketthread)
         {

            psocket->m_psocketthread->request_finish();

            ::platform::wait_for_task_end(psocket->m_psocketthread, ::veru::time(10, 0));

         }

      }

      for (auto & psocket : socketa)
      {

         psocket->finalize();

      }

   }


   class socket_fixture
   {
   public:


      network_system m_system;
      ::pointer < ::sockets::socket_handler > m_phandler;
      ::pointer < recording_listener > m_plistener;


      socket_fixture()
      {

         ::factory::__øconstruct(m_system.m_psystem, m_system.m_psystem->m_pfactoryProcess, m_phandler);

         // Its start-up starts Windows Sockets, which the test's own plain sockets need too.
         m_system.m_psystem->networking();

      }


      ~socket_fixture()
      {

         if (m_plistener)
         {

            finalize_accepted(m_plistener->m_socketa);

            m_plistener->finalize();

         }

         m_phandler->finalize();

      }


      ::sockets_bsd::socket_handler * engine_handler()
      {

         return dynamic_cast < ::sockets_bsd::socket_handler * >(m_phandler.get());

      }


      // Listening on the host's loopback address at the port, or one the system picks; 0 when it cannot.
      unsigned short listen(const char * pszLoopback, bool bDetachAccepted, unsigned short uPort = 0)
      {

         m_plistener = ::pointer < recording_listener >::adopt(new recording_listener());

         m_plistener->m_pparticleOwner = m_system.m_psystem;

         m_plistener->initialize(m_system.m_psystem);

         if (bDetachAccepted)
         {

            m_plistener->SetDetachAccepted();

         }

         auto paddress = m_system.m_psystem->networking()->create_address(pszLoopback, 0, uPort);

         if (m_plistener->Bind(paddress, 8) != 0)
         {

            return 0;

         }

         m_phandler->add(m_plistener);

         return m_plistener->GetSockName()->get_port();

      }


      // A framework socket with a descriptor of its own, not connected.
      ::pointer < recording_socket > new_socket_with_descriptor(int iFamily = AF_INET)
      {

         auto psocket = new_recording_socket(m_system.m_psystem);

         auto pengine = psocket->engine_socket();

         pengine->Attach(pengine->create_socket(iFamily, "tcp"));

         return psocket;

      }


   };


   // The engine's part of a socket, where the tests set its times and read its interests.
   inline ::sockets_bsd::base_socket * engine_of(::sockets::base_socket * psocket)
   {

      return ::sockets_bsd::implementation_of(psocket);

   }


   // A plain blocking listener of the test on a loopback port the system picks.
   class plain_listener
   {
   public:


      SOCKET m_socket = INVALID_SOCKET;
      unsigned short m_uPort = 0;


      plain_listener()
      {

         m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

         ::sockaddr_in sockaddr{};

         sockaddr.sin_family = AF_INET;

         sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

         ::bind(m_socket, (::sockaddr *) &sockaddr, sizeof(sockaddr));

         ::listen(m_socket, 8);

         int iLength = sizeof(sockaddr);

         ::getsockname(m_socket, (::sockaddr *) &sockaddr, &iLength);

         m_uPort = ::ntohs(sockaddr.sin_port);

      }


      ~plain_listener()
      {

         ::closesocket(m_socket);

      }


      SOCKET accept_one()
      {

         return ::accept(m_socket, nullptr, nullptr);

      }


   };


   // Two ends of one loopback connection, made with plain blocking calls.
   struct descriptor_pair
   {

      SOCKET m_socketConnecting = INVALID_SOCKET;
      SOCKET m_socketAccepted = INVALID_SOCKET;

   };


   inline descriptor_pair connected_descriptors()
   {

      descriptor_pair pair;

      plain_listener listener;

      ::sockaddr_in sockaddr{};

      sockaddr.sin_family = AF_INET;

      sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

      sockaddr.sin_port = ::htons(listener.m_uPort);

      pair.m_socketConnecting = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

      ::connect(pair.m_socketConnecting, (::sockaddr *) &sockaddr, sizeof(sockaddr));

      pair.m_socketAccepted = listener.accept_one();

      return pair;

   }


   // A framework socket over one end of a connection, as after an accept: connected, non-blocking.
   inline ::pointer < recording_socket > attached_socket(::particle * pparticleOwner, SOCKET s)
   {

      auto psocket = new_recording_socket(pparticleOwner);

      psocket->engine_socket()->Attach((::sockets::socket_id) s);

      psocket->SetNonblocking(true);

      psocket->SetConnected(true);

      return psocket;

   }


   // Attached to the descriptor and taken in by the fixture's handler in one cycle.
   inline ::pointer < recording_socket > handled_socket(socket_fixture & f, SOCKET s)
   {

      auto psocket = attached_socket(f.m_system.m_psystem, s);

      f.m_phandler->add(psocket);

      f.m_phandler->select(0, 0);

      return psocket;

   }


   // Runs the handler's cycles until the condition holds or the seconds pass; whether it held.
   template < typename CONDITION >
   bool run_until(::sockets::base_socket_handler * phandler, CONDITION condition, int iSeconds = 10)
   {

      auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);

      while (!condition())
      {

         if (std::chrono::steady_clock::now() > timeEnd)
         {

            return false;

         }

         phandler->select(0, 20000);

      }

      return true;

   }


   // Waits without cycles, for what other threads do.
   template < typename CONDITION >
   bool wait_until(CONDITION condition, int iSeconds = 10)
   {

      auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);

      while (!condition())
      {

         if (std::chrono::steady_clock::now() > timeEnd)
         {

            return false;

         }

         std::this_thread::sleep_for(std::chrono::milliseconds(5));

      }

      return true;

   }


   // What is written to standard output from construction to text(); the output is restored
   // there, so that a failed expectation afterwards is shown.
   class stdout_capture
   {
   public:


      char m_szPath[MAX_PATH] = {};
      int m_iSaved = -1;


      stdout_capture()
      {

         char szFolder[MAX_PATH];

         ::GetTempPathA(MAX_PATH, szFolder);

         ::GetTempFileNameA(szFolder, "out", 0, m_szPath);

         ::fflush(stdout);

         m_iSaved = ::_dup(::_fileno(stdout));

         auto pfile = ::fopen(m_szPath, "wb");

         ::_dup2(::_fileno(pfile), ::_fileno(stdout));

         ::fclose(pfile);

      }


      ~stdout_capture()
      {

         text();

         ::DeleteFileA(m_szPath);

      }


      std::string text()
      {

         if (m_iSaved >= 0)
         {

            ::fflush(stdout);

            ::_dup2(m_iSaved, ::_fileno(stdout));

            ::_close(m_iSaved);

            m_iSaved = -1;

         }

         std::string str;

         if (auto pfile = ::fopen(m_szPath, "rb"))
         {

            char sz[4096];

            while (auto iRead = ::fread(sz, 1, sizeof(sz), pfile))
            {

               str.append(sz, iRead);

            }

            ::fclose(pfile);

         }

         return str;

      }


   };


   // A loopback port that nothing listens on: the system picks it, and it is given back at once.
   inline unsigned short free_loopback_port()
   {

      plain_listener listener;

      return listener.m_uPort;

   }


} // namespace networking_test
