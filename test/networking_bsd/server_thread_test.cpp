#include "socket_test_support.h"
#include "../apex/apex_layer_fixture.h"
#include "../veru/thread/thread_test_support.h"

#include "veru/httpd/incoming_socket.h"
#include "veru/httpd/incoming_socket_thread.h"
#include "veru/httpd/socket.h"
#include "veru/platform/session.h"
#include "veru/sockets/socket_thread.h"
#include "veru/task/task_start_attributes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // The platform's handler, counting its select calls and its own end.
   class counting_handler :
      public ::sockets_bsd::socket_handler
   {
   public:


      static inline std::atomic < int > s_iSelects{ 0 };
      static inline std::atomic < int > s_iFinalized{ 0 };


      int select(int iSeconds, int iMicroseconds) override
      {

         s_iSelects++;

         return ::sockets_bsd::socket_handler::select(iSeconds, iMicroseconds);

      }


      long long finalize() override
      {

         s_iFinalized++;

         return ::sockets_bsd::socket_handler::finalize();

      }


   };


   class named_socket_thread :
      public ::sockets::socket_thread
   {
   };


   class typed_thread_socket :
      public ::httpd::socket
   {
   };


   // A listener thread with the counting handler whose pauses the test takes over: each pause
   // is recorded and given to the test's function instead of being slept.
   template < typename BASE >
   class observed_listener :
      public BASE
   {
   public:


      std::mutex m_mutexPause;
      std::vector < long long > m_iaPause;
      std::function < void(long long) > m_functionPause;
      // A task traces to its own target.
      ::pointer < ::thread_test::recording_logger > m_plogger = ::pointer < ::thread_test::recording_logger >::adopt(new ::thread_test::recording_logger());


      observed_listener()
      {

         this->m_ptarget = m_plogger;

      }


      ::pointer < ::sockets::socket_handler > create_socket_handler() override
      {

         auto phandler = ::pointer < counting_handler >::adopt(new counting_handler());

         return phandler;

      }


      bool wait_while_running(long long iMilliseconds) override
      {

         {

            std::lock_guard lock(m_mutexPause);

            m_iaPause.push_back(iMilliseconds);

         }

         if (m_functionPause)
         {

            m_functionPause(iMilliseconds);

         }

         std::this_thread::sleep_for(std::chrono::milliseconds(10));

         return this->keeps_running();

      }


      std::vector < long long > pauses()
      {

         std::lock_guard lock(m_mutexPause);

         return m_iaPause;

      }


   };


   // Two neighbouring loopback ports held by listeners of the test.
   class held_port_pair
   {
   public:


      SOCKET m_socketa[2] = { INVALID_SOCKET, INVALID_SOCKET };
      int m_iFirst = 0;


      held_port_pair()
      {

         for (int iTry = 0; iTry < 50 && m_iFirst == 0; iTry++)
         {

            int iPort = ::networking_test::free_loopback_port();

            if (iPort >= 65535)
            {

               continue;

            }

            if (hold(0, iPort) && hold(1, iPort + 1))
            {

               m_iFirst = iPort;

            }
            else
            {

               release();

            }

         }

      }


      ~held_port_pair()
      {

         release();

      }


      bool hold(int i, int iPort)
      {

         m_socketa[i] = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

         ::sockaddr_in sockaddr{};

         sockaddr.sin_family = AF_INET;

         sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

         sockaddr.sin_port = ::htons((unsigned short) iPort);

         return ::bind(m_socketa[i], (::sockaddr *) &sockaddr, sizeof(sockaddr)) == 0 && ::listen(m_socketa[i], 1) == 0;

      }


      void release()
      {

         for (auto & s : m_socketa)
         {

            if (s != INVALID_SOCKET)
            {

               ::closesocket(s);

               s = INVALID_SOCKET;

            }

         }

      }


   };


   class ServerThread :
      public ::testing::Test
   {
   public:


      ::apex_test::apex_layer_fixture m_fixture;


      ServerThread()
      {

         ::veru_windows_common_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::networking_bsd_factory(m_fixture.m_psystem->m_pfactoryProcess);

         m_fixture.m_psystem->::platform::system::networking();

         m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::httpd::incoming_socket, ::httpd::incoming_socket >();

         counting_handler::s_iSelects = 0;

         counting_handler::s_iFinalized = 0;

      }


      template < typename THREAD >
      ::pointer < THREAD > new_listener(int iFirst, int iLast)
      {

         auto pthread = ::pointer < THREAD >::adopt(new THREAD());

         pthread->m_pcontext = m_fixture.m_papplication;

         pthread->initialize(m_fixture.m_papplication);

         pthread->m_atomIncomingSocket = ::factory::key_of < ::httpd::incoming_socket >();

         pthread->m_iPortMinimum = iFirst;

         pthread->m_iPortMaximum = iLast;

         return pthread;

      }


   };


   template < typename PREDICATE >
   bool eventually_server(PREDICATE predicate)
   {

      auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);

      while (!predicate())
      {

         if (std::chrono::steady_clock::now() > timeEnd)
         {

            return false;

         }

         std::this_thread::sleep_for(std::chrono::milliseconds(20));

      }

      return true;

   }


} // namespace


TEST_F(ServerThread, ASocketThreadWhoseHandlerHoldsNoSocketEndsAtOnceAndLetsItsHandlerGo)
{

   m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < counting_handler, counting_handler >();

   auto pthread = ::pointer < ::sockets::socket_thread >::adopt(new ::sockets::socket_thread());

   pthread->initialize(m_fixture.m_papplication);

   pthread->m_atomSocketHandler = ::factory::key_of < counting_handler >();

   pthread->m_psockethandler = pthread->get_socket_handler();

   ASSERT_TRUE(dynamic_cast < counting_handler * >(pthread->m_psockethandler.get()));

   pthread->create_thread(true, {});

   ASSERT_TRUE(::platform::wait_for_task_end(pthread, ::veru::time(30, 0)));

   EXPECT_EQ(counting_handler::s_iSelects, 0) << "no select call for an empty handler";

   EXPECT_EQ(counting_handler::s_iFinalized, 1) << "the thread ended its handler";

   EXPECT_FALSE(pthread->m_psockethandler);

}


TEST_F(ServerThread, ConnectionSocketsMakeTheirThreadByTypeName)
{

   m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < named_socket_thread, named_socket_thread >();

   m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < typed_thread_socket, typed_thread_socket >();

   struct case_t { const char * pszName; ::atom atom; bool bThread; bool bNamed; };

   const case_t cases[] =
   {
      { "null type", ::atom(), true, false },
      { "empty type", ::atom(""), true, false },
      { "a socket thread class", ::factory::key_of < named_socket_thread >(), true, true },
      { "a class that is no socket thread", ::factory::key_of < typed_thread_socket >(), false, false },
   };

   for (auto & c : cases)
   {

      auto psocket = ::pointer < typed_thread_socket >::adopt(new typed_thread_socket());

      psocket->initialize(m_fixture.m_papplication);

      psocket->m_pinitializer = m_fixture.m_papplication;

      psocket->m_atomSocketThread = c.atom;

      auto psocketthread = psocket->create_socket_thread();

      EXPECT_EQ((bool) psocketthread, c.bThread) << c.pszName;

      EXPECT_EQ((bool) dynamic_cast < named_socket_thread * >(psocketthread.get()), c.bNamed) << c.pszName;

      if (psocketthread)
      {

         EXPECT_FALSE(psocketthread->has_running_thread()) << c.pszName;

         psocketthread->finalize();

      }

      psocket->finalize();

   }

}


TEST_F(ServerThread, EverySweepThatFindsNoPortTracesCouldntBindAndPausesFiveSeconds)
{

   held_port_pair ports;

   ASSERT_GT(ports.m_iFirst, 0);

   auto pthread = new_listener < observed_listener < ::netserver::incoming_socket_thread > >(ports.m_iFirst, ports.m_iFirst + 1);

   std::atomic < int > iSweepPauses{ 0 };

   pthread->m_functionPause = [&](long long iMilliseconds)
   {

      if (iMilliseconds == 5000 && ++iSweepPauses == 2)
      {

         ports.release();

      }

   };

   pthread->create_thread(true, {});

   EXPECT_TRUE(eventually_server([&] { return pthread->m_iBoundPort == ports.m_iFirst; })) << "bound the first port once it was free";

   pthread->request_finish();

   ASSERT_TRUE(::platform::wait_for_task_end(pthread, ::veru::time(30, 0)));

   EXPECT_EQ(pthread->pauses(), (std::vector < long long >{ 300, 5000, 300, 5000 })) << "0.3 s between ports, 5 s between sweeps";

   EXPECT_EQ(pthread->m_plogger->count_containing("netserver::socket_thread::run Couldn't bind to address 127.0.0.1!!"), 2);

   EXPECT_EQ(pthread->m_plogger->count_containing("Bound to address 127.0.0.1:" + std::to_string(ports.m_iFirst) + "!!"), 1);

}


TEST_F(ServerThread, TheHttpServerEndsWithItsApplicationOrSessionAndTheNetworkServerServesOn)
{

   auto papplication = m_fixture.m_papplication;

   auto pparticleOwner = papplication->m_pparticleContextOwner;

   struct case_t { const char * pszName; bool bNetworkServer; bool bInSession; bool bSessionHoldsIt; bool bFinishing; bool bEnds; };

   const case_t cases[] =
   {
      { "serving application of a session", false, true, true, false, false },
      { "application finishing", false, true, true, true, true },
      { "session without applications", false, true, false, false, true },
      { "application of no session", false, false, false, false, true },
      { "network server, application finishing", true, true, true, true, false },
   };

   for (auto & c : cases)
   {

      auto psession = ::pointer < ::platform::session >::adopt(new ::platform::session());

      if (c.bSessionHoldsIt)
      {

         psession->m_applicationa.add(papplication.get());

      }

      papplication->m_pparticleContextOwner = c.bInSession ? (::particle *) psession.get() : pparticleOwner;

      if (c.bFinishing)
      {

         papplication->set_flag(::e_flag_finishing);

      }

      int iPort = ::networking_test::free_loopback_port();

      ::pointer < ::httpd::incoming_socket_thread > pthread;

      ::pointer < ::thread_test::recording_logger > plogger;

      if (c.bNetworkServer)
      {

         auto pnetserver = new_listener < observed_listener < ::netserver::incoming_socket_thread > >(iPort, iPort);

         plogger = pnetserver->m_plogger;

         pthread = pnetserver;

      }
      else
      {

         auto phttpd = new_listener < observed_listener < ::httpd::incoming_socket_thread > >(iPort, iPort);

         plogger = phttpd->m_plogger;

         pthread = phttpd;

      }

      counting_handler::s_iSelects = 0;

      pthread->create_thread(true, {});

      if (c.bEnds)
      {

         EXPECT_TRUE(::platform::wait_for_task_end(pthread, ::veru::time(30, 0))) << c.pszName << ": ended unasked";

         EXPECT_GE(counting_handler::s_iSelects, 1) << c.pszName << ": after serving";

         EXPECT_EQ(plogger->count_containing("the application or its session is gone"), 1) << c.pszName;

      }
      else
      {

         EXPECT_TRUE(eventually_server([&] { return counting_handler::s_iSelects >= 3; })) << c.pszName;

         EXPECT_TRUE(pthread->has_running_thread()) << c.pszName << ": serves on";

         EXPECT_EQ(pthread->m_iBoundPort, iPort) << c.pszName;

         pthread->request_finish();

         EXPECT_TRUE(::platform::wait_for_task_end(pthread, ::veru::time(30, 0))) << c.pszName;

      }

      papplication->clear_flag(::e_flag_finishing);

      papplication->m_pparticleContextOwner = pparticleOwner;

      psession->m_applicationa.erase_all();

   }

}


// A type that makes no listening socket leaves the listener waiting for nothing: asked to stop,
// it ends as any other does, with nothing to clean up.
TEST_F(ServerThread, AListenerWhoseTypeMakesNoListeningSocketWaitsAndEndsCleanly)
{

   auto pthread = new_listener < observed_listener < ::netserver::incoming_socket_thread > >(20000, 20001);

   pthread->m_atomIncomingSocket = ::atom("no such type");

   pthread->m_functionPause = [&](long long)
   {

      pthread->request_finish();

   };

   pthread->create_thread(true, {});

   ASSERT_TRUE(::platform::wait_for_task_end(pthread, ::veru::time(30, 0)));

   EXPECT_EQ(pthread->pauses(), (std::vector < long long >{ 5000 })) << "a pass without a listening socket waits, then ends when asked";

   EXPECT_FALSE(pthread->m_pincomingsocket);

   EXPECT_EQ(pthread->m_plogger->count_containing("exiting socket::thread"), 1) << "the run ended normally";

}
