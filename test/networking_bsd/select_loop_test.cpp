#include "socket_test_support.h"

#include "networking_bsd/sockets/pool_socket.h"
#include "veru/exception/exception.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>


namespace
{


   std::string receive_exactly(SOCKET s, size_t iSize)
   {

      std::string str;

      char sz[4096];

      while (str.size() < iSize)
      {

         auto iReceived = ::recv(s, sz, (int) std::min(sizeof(sz), iSize - str.size()), 0);

         if (iReceived <= 0)
         {

            break;

         }

         str.append(sz, (size_t) iReceived);

      }

      return str;

   }


   // A socket whose descriptor is closed behind its back before the cycle that takes it in.
   ::pointer < networking_test::recording_socket > add_closed_behind(networking_test::socket_fixture & f)
   {

      auto psocket = f.new_socket_with_descriptor();

      f.m_phandler->add(psocket);

      ::closesocket((SOCKET) psocket->GetSocketId());

      return psocket;

   }


   // The descriptor was closed by the test: the socket must not close it again.
   void forget_descriptor(::sockets::base_socket * psocket)
   {

      networking_test::engine_of(psocket)->m_socket = ::sockets::invalid_socket_id;

   }


   // The platform's handler with its intake opened to the test, which reads what it decided
   // before any wait or event could change it.
   class intake_handler :
      public ::sockets_bsd::socket_handler
   {
   public:


      using ::sockets_bsd::socket_handler::take_in_add_queue;


   };


} // namespace


TEST(SelectLoop, IntakeGivesEachKindOfSocketItsInterests)
{

   networking_test::socket_fixture f;

   auto phandler = ::pointer < intake_handler >::adopt(new intake_handler());

   phandler->initialize(f.m_system.m_psystem);

   networking_test::plain_listener listener;

   auto psocketConnecting = networking_test::new_recording_socket(f.m_system.m_psystem);

   ASSERT_TRUE(psocketConnecting->open("127.0.0.1", listener.m_uPort));

   auto psocketReadDisabled = f.new_socket_with_descriptor();

   psocketReadDisabled->set_read_disabled(true);

   auto psocketPlain = f.new_socket_with_descriptor();

   auto psocketQueued = f.new_socket_with_descriptor();

   dynamic_cast < ::sockets_bsd::tcp_socket * >(psocketQueued->engine_socket())->buffer_output("abc", 3);

   auto psocketToReport = f.new_socket_with_descriptor();

   psocketToReport->SetCallOnConnect(true);

   auto plistener = ::pointer < networking_test::recording_listener >::adopt(new networking_test::recording_listener());

   plistener->initialize(f.m_system.m_psystem);

   ASSERT_EQ(plistener->Bind(f.m_system.m_psystem->networking()->create_address("127.0.0.1", 0, 0), 8), 0);

   struct case_t { const char * pszKind; ::sockets::base_socket * psocket; int iRead; int iWrite; int iException; };

   const case_t cases[] =
   {
      { "connecting", psocketConnecting, 1, 1, 1 },
      { "read disabled", psocketReadDisabled, 0, 0, 1 },
      { "plain", psocketPlain, 1, 0, 1 },
      { "output queued", psocketQueued, 1, 1, 1 },
      { "connection to report", psocketToReport, 1, 1, 1 },
      { "listening", plistener, 1, 0, 1 },
   };

   for (auto & c : cases)
   {

      phandler->add(c.psocket);

   }

   phandler->take_in_add_queue();

   for (auto & c : cases)
   {

      auto pengine = networking_test::engine_of(c.psocket);

      EXPECT_EQ(pengine->m_iReadInterest, c.iRead) << c.pszKind;

      EXPECT_EQ(pengine->m_iWriteInterest, c.iWrite) << c.pszKind;

      EXPECT_EQ(pengine->m_iExceptionInterest, c.iException) << c.pszKind;

   }

   phandler->finalize();

   plistener->finalize();

}


TEST(SelectLoop, AFailedWaitProbesEachHealthyDescriptorWithoutWaiting)
{

   networking_test::socket_fixture f;

   std::vector < networking_test::descriptor_pair > pairs;

   std::vector < ::pointer < networking_test::recording_socket > > socketsHealthy;

   for (int i = 0; i < 10; i++)
   {

      pairs.push_back(networking_test::connected_descriptors());

      socketsHealthy.push_back(networking_test::attached_socket(f.m_system.m_psystem, pairs.back().m_socketAccepted));

      f.m_phandler->add(socketsHealthy.back());

   }

   auto psocketBad = f.new_socket_with_descriptor();

   f.m_phandler->add(psocketBad);

   f.m_phandler->select(0, 0);

   auto socketidBad = psocketBad->GetSocketId();

   ::closesocket((SOCKET) socketidBad);

   auto timeStart = std::chrono::steady_clock::now();

   EXPECT_EQ(f.m_phandler->select(0, 0), -1);

   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::milliseconds(900)) << "ten silent descriptors, each probed";

   EXPECT_FALSE(f.m_phandler->has_descriptor(socketidBad));

   for (auto & psocket : socketsHealthy)
   {

      EXPECT_TRUE(f.m_phandler->is_handled(psocket)) << (long long) psocket->GetSocketId();

   }

   EXPECT_EQ(f.m_phandler->get_count(), 10);

   forget_descriptor(psocketBad);

   for (auto & pair : pairs)
   {

      ::closesocket(pair.m_socketConnecting);

   }

}


TEST(SelectLoop, ADescriptorClosedBehindItsSocketsBackFailsTheWaitAndLeaves)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocketGood = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

   auto psocketBad = f.new_socket_with_descriptor();

   auto psocketMoved = f.new_socket_with_descriptor();

   f.m_phandler->add(psocketGood);

   f.m_phandler->add(psocketBad);

   f.m_phandler->add(psocketMoved);

   f.m_phandler->select(0, 0);

   auto socketidBad = psocketBad->GetSocketId();

   auto socketidMoved = psocketMoved->GetSocketId();

   ::closesocket((SOCKET) socketidBad);

   // Under its key the descriptor is sound, but the socket says it has another one.
   forget_descriptor(psocketMoved);

   f.m_system.m_tracer.m_linea.clear();

   networking_test::stdout_capture capture;

   auto iResult = f.m_phandler->select(0, 0);

   auto strPrinted = capture.text();

   EXPECT_EQ(iResult, -1);

   EXPECT_NE(strPrinted.find("\n::networking_bsd::socket_handler::_select n < 0\n"), std::string::npos) << strPrinted;

   EXPECT_EQ(f.engine_handler()->m_iWaitError, WSAENOTSOCK);

   EXPECT_EQ(f.m_system.m_tracer.count_containing(" Select " + std::to_string(socketidBad) + "Bad fd in fd_set (2)"), 1);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("Select" + std::to_string(socketidMoved) + "Bad fd in fd_set (3)"), 1);

   EXPECT_FALSE(f.m_phandler->has_descriptor(socketidBad));

   EXPECT_FALSE(f.m_phandler->has_descriptor(socketidMoved));

   EXPECT_FALSE(f.m_phandler->is_added(psocketBad));

   EXPECT_TRUE(f.m_phandler->is_handled(psocketGood)) << "a sound descriptor passes its probe";

   EXPECT_EQ(f.m_phandler->get_count(), 1);

   EXPECT_EQ(f.m_phandler->select(0, 0), 0) << "the next wait is sound";

   forget_descriptor(psocketBad);

   ::closesocket((SOCKET) socketidMoved);

   ::closesocket(pair.m_socketConnecting);

}


TEST(SelectLoop, TheSameWaitErrorIsLoggedOnceIn5Seconds)
{

   networking_test::socket_fixture f;

   f.m_system.m_tracer.m_linea.clear();

   struct case_t { long long m_iSecondsBack; int m_iLogged; };

   // Each round fails without a sound cycle between: the next failure has the same error.
   const case_t casea[] = { { 0, 1 }, { 0, 1 }, { 6, 2 }, { 4, 2 } };

   for (auto & c : casea)
   {

      auto psocket = add_closed_behind(f);

      f.engine_handler()->m_timeLastWaitError.m_iSecond -= c.m_iSecondsBack;

      EXPECT_EQ(f.m_phandler->select(0, 0), -1);

      EXPECT_EQ(f.m_system.m_tracer.count_containing("select10038, "), c.m_iLogged) << c.m_iSecondsBack << " s back";

      EXPECT_EQ(f.m_system.m_tracer.count_containing("networking_bsd::socket_handler select error : "), c.m_iLogged);

      forget_descriptor(psocket);

   }

   EXPECT_EQ(f.m_system.m_tracer.count_containing("WSEINVAL"), 0) << "only for error 10022";

   auto psocket = add_closed_behind(f);

   EXPECT_EQ(f.m_phandler->select(0, 0), -1);

   forget_descriptor(psocket);

   auto pair = networking_test::connected_descriptors();

   auto psocketGood = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

   f.m_phandler->add(psocketGood);

   f.m_phandler->select(0, 0);

   EXPECT_EQ(f.engine_handler()->m_iPreviousWaitError, -1) << "a sound cycle forgets the error";

   psocket = add_closed_behind(f);

   f.m_system.m_tracer.m_linea.clear();

   EXPECT_EQ(f.m_phandler->select(0, 0), -1);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("select10038, "), 1) << "the first failure after a sound cycle is logged";

   forget_descriptor(psocket);

   ::closesocket(pair.m_socketConnecting);

}


TEST(SelectLoop, AnInvalidArgumentGetsItsOwnLine)
{

   networking_test::socket_fixture f;

   f.m_system.m_tracer.m_linea.clear();

   f.engine_handler()->log_wait_failure(10022, ::veru::time::now());

   ASSERT_EQ(f.m_system.m_tracer.m_linea.size(), 3u);

   EXPECT_EQ(f.m_system.m_tracer.m_linea[0].m_strText, "select10022, " + std::string(::networking_bsd::networking_error_text(10022).c_str()));

   EXPECT_EQ(f.m_system.m_tracer.m_linea[1].m_strText.rfind("networking_bsd::socket_handler select error : ", 0), 0u);

   EXPECT_EQ(f.m_system.m_tracer.m_linea[2].m_strText, "WSEINVAL - An invalid argument was supplied");

   for (auto & line : f.m_system.m_tracer.m_linea)
   {

      EXPECT_EQ(line.m_iLevel, ::e_trace_level_information);

   }

}


TEST(SelectLoop, WithoutArgumentsTheWaitIsBoundedOnlyWhileBookkeepingIsPending)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

   f.m_phandler->add(psocket);

   ASSERT_FALSE(f.engine_handler()->get_list(::sockets_bsd::e_list_timeout).empty());

   auto timeStart = std::chrono::steady_clock::now();

   EXPECT_EQ(f.m_phandler->select(), 0);

   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::seconds(5)) << "a time-out is pending: 0.2 s at most";

   psocket->set_timeout({ 0, 0 });

   ASSERT_TRUE(f.engine_handler()->get_list(::sockets_bsd::e_list_timeout).empty());

   std::thread threadPeer([&]()
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(600));

         ::send(pair.m_socketConnecting, "x", 1, 0);

      });

   timeStart = std::chrono::steady_clock::now();

   EXPECT_EQ(f.m_phandler->select(), 0);

   auto timeWaited = std::chrono::steady_clock::now() - timeStart;

   threadPeer.join();

   EXPECT_GE(timeWaited, std::chrono::milliseconds(500)) << "nothing pending: it waits for the descriptor";

   EXPECT_EQ(psocket->data(), "x");

   psocket->close();

   ::closesocket(pair.m_socketConnecting);

}


TEST(SelectLoop, ASocketAddedToCloseIsClosedDeletedAndErasedInOneCycle)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   auto socketid = psocket->GetSocketId();

   psocket->SetDeleteByHandler(true);

   psocket->SetCloseAndDelete(true);

   f.m_phandler->add(psocket);

   f.m_system.m_tracer.m_linea.clear();

   f.m_phandler->select(0, 0);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("add " + std::to_string(socketid) + " Trying to add socket with SetCloseAndDelete() true"), 1);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("Attempt to add socket already in controlled queue"), 0);

   EXPECT_EQ(psocket->events(), std::vector < std::string >{ "OnDelete" });

   EXPECT_EQ(psocket->GetSocketId(), ::sockets::invalid_socket_id) << "closed";

   EXPECT_TRUE(psocket->is_erased_by_handler());

   EXPECT_EQ(f.m_phandler->get_count(), 0);

   EXPECT_EQ(psocket->socket_handler(), nullptr);

   EXPECT_TRUE(f.engine_handler()->m_socketidlistEvent.empty());

}


// The system hands a closed socket's number out again at once: a socket made and added from the
// closed one's OnDelete is a new one under that number, not a part of the closed one to erase.
TEST(SelectLoop, ASocketAddedFromOnDeleteIsKeptUnderTheClosedOnesNumber)
{

   networking_test::socket_fixture f;

   auto psocketClosed = f.new_socket_with_descriptor();

   f.m_phandler->add(psocketClosed);

   f.m_phandler->select(0, 0);

   auto socketidClosed = psocketClosed->GetSocketId();

   ::pointer < networking_test::recording_socket > psocketNew;

   psocketClosed->m_functionOnDelete = [&](networking_test::recording_socket *)
   {

      psocketNew = f.new_socket_with_descriptor();

      psocketNew->set_timeout(::veru::time(60, 0));

      f.m_phandler->add(psocketNew);

   };

   psocketClosed->SetCloseAndDelete(true);

   f.m_phandler->select(0, 0);

   ASSERT_TRUE(psocketNew);

   EXPECT_EQ(psocketNew->GetSocketId(), socketidClosed) << "the number came back";

   EXPECT_TRUE(f.m_phandler->is_added(psocketNew)) << "waiting in the add queue";

   EXPECT_EQ(f.m_phandler->get_count(), 1);

   EXPECT_EQ(psocketClosed->socket_handler(), nullptr);

   f.m_phandler->select(0, 0);

   EXPECT_TRUE(f.m_phandler->has_descriptor(psocketNew->GetSocketId())) << "taken in by the next cycle";

   auto & listTimeout = f.engine_handler()->m_socketidlistTimeout;

   EXPECT_EQ(std::count(listTimeout.begin(), listTimeout.end(), psocketNew->GetSocketId()), 1) << "its time-out stays registered";

   EXPECT_EQ(std::count(f.engine_handler()->m_socketidlistEvent.begin(), f.engine_handler()->m_socketidlistEvent.end(), psocketNew->GetSocketId()), 1) << "its events dispatched once";

   psocketNew->SetCloseAndDelete(true);

   f.m_phandler->select(0, 0);

   EXPECT_EQ(f.m_phandler->get_count(), 0);

}


TEST(SelectLoop, AClosedReusableClientConnectionIsKeptInThePoolOfThisHandler)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::handled_socket(f, pair.m_socketAccepted);

   psocket->SetFlushBeforeClose(false);

   auto pengine = networking_test::engine_of(psocket);

   pengine->set_is_client();

   pengine->set_retain();

   ASSERT_TRUE(pengine->is_reusable());

   auto socketid = (SOCKET) psocket->GetSocketId();

   auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(f.m_system.m_psystem->networking());

   psocket->SetCloseAndDelete(true);

   f.m_phandler->select(0, 0);

   EXPECT_EQ(psocket->count_of("OnDelete"), 1);

   ASSERT_EQ(pnetworking->m_mappoolsocket.count(socketid), 1u) << "pooled under its descriptor";

   auto ppoolsocket = pnetworking->m_mappoolsocket[socketid];

   EXPECT_EQ(ppoolsocket->socket_handler(), static_cast < ::sockets::base_socket_handler * >(f.engine_handler()));

   EXPECT_TRUE(ppoolsocket->IsDeleteByHandler());

   EXPECT_FALSE(ppoolsocket->IsCloseAndDelete());

   int iType = 0;

   int iLength = sizeof(iType);

   EXPECT_EQ(::getsockopt(socketid, SOL_SOCKET, SO_TYPE, (char *) &iType, &iLength), 0) << "the connection stays open";

   pnetworking->m_mappoolsocket.erase(socketid);

   ::closesocket(pair.m_socketConnecting);

}


TEST(SelectLoop, QueuedOutputIsWrittenBeforeOnConnect)
{

   networking_test::socket_fixture f;

   networking_test::plain_listener listener;

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   ASSERT_TRUE(psocket->open("127.0.0.1", listener.m_uPort));

   EXPECT_TRUE(psocket->is_connecting());

   psocket->write("hello", 5);

   EXPECT_EQ(psocket->get_output_length(), 5);

   ::memsize iOutputAtConnect = -1;

   psocket->m_functionOnConnect = [&](networking_test::recording_socket * p) { iOutputAtConnect = p->get_output_length(); };

   f.m_phandler->add(psocket);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnConnect") > 0; }));

   EXPECT_EQ(iOutputAtConnect, 0) << "sent before OnConnect";

   auto straEvent = psocket->events();

   ASSERT_GE(straEvent.size(), 2u);

   EXPECT_EQ(straEvent[straEvent.size() - 2], "OnWrite");

   EXPECT_EQ(straEvent.back(), "OnConnect");

   EXPECT_TRUE(psocket->IsConnected());

   EXPECT_FALSE(psocket->CallOnConnect());

   auto socketAccepted = listener.accept_one();

   EXPECT_EQ(receive_exactly(socketAccepted, 5), "hello");

   ::closesocket(socketAccepted);

   psocket->close();

}


TEST(SelectLoop, ATimedOutSocketIsToldAndClosedInTheSameCycle)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

   psocket->SetFlushBeforeClose(false);

   f.m_phandler->add(psocket);

   f.m_phandler->select(0, 0);

   EXPECT_TRUE(psocket->events().empty());

   auto pengine = networking_test::engine_of(psocket);

   pengine->m_timeReadTouch.m_iSecond -= 121;

   pengine->m_timeWriteTouch.m_iSecond -= 121;

   f.engine_handler()->m_iLastTimeoutCheck = 0;

   f.m_system.m_tracer.m_linea.clear();

   f.m_phandler->select(0, 0);

   EXPECT_EQ(psocket->events(), (std::vector < std::string >{ "on_timeout", "OnDelete" }));

   EXPECT_EQ(f.m_system.m_tracer.count_containing("socket on_timeout (g)"), 1);

   EXPECT_EQ(psocket->GetSocketId(), ::sockets::invalid_socket_id);

   EXPECT_EQ(f.m_phandler->get_count(), 0);

   char ch;

   EXPECT_EQ(::recv(pair.m_socketConnecting, &ch, 1, 0), 0) << "the peer sees the end";

   ::closesocket(pair.m_socketConnecting);

}


TEST(SelectLoop, AFlushBeforeCloseClientWaitsUpTo5SecondsForItsOutput)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::handled_socket(f, pair.m_socketAccepted);

   // More than the connection's buffers take while the peer reads nothing.
   std::string strOutput(24 * 1024 * 1024, 'o');

   psocket->write(strOutput.data(), (::memsize) strOutput.size());

   ASSERT_GT(psocket->get_output_length(), 0);

   psocket->SetCloseAndDelete(true);

   f.m_system.m_tracer.m_linea.clear();

   for (int i = 0; i < 3; i++)
   {

      f.m_phandler->select(0, 0);

   }

   EXPECT_EQ(f.m_system.m_tracer.count_containing(" Sending all data before closing"), 3) << "once each cycle";

   EXPECT_GE(f.m_system.m_tracer.count_containing("Closing " + std::to_string(psocket->get_output_length()) + " Sending all data before closing"), 1) << "with the bytes still queued";

   EXPECT_TRUE(f.m_phandler->is_handled(psocket));

   EXPECT_TRUE(psocket->events().empty());

   networking_test::engine_of(psocket)->m_iCloseTime -= 5;

   f.m_phandler->select(0, 0);

   EXPECT_EQ(f.m_system.m_tracer.count_containing(" Closing socket while data still left to send"), 1);

   EXPECT_EQ(psocket->events(), std::vector < std::string >{ "OnDelete" });

   EXPECT_EQ(f.m_phandler->get_count(), 0);

   ::closesocket(pair.m_socketConnecting);

}


TEST(SelectLoop, AFlushBeforeCloseClientShutsItsSendSideOnceTheOutputIsGone)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

   f.m_phandler->add(psocket);

   psocket->write("bye", 3);

   psocket->SetCloseAndDelete(true);

   f.m_phandler->select(0, 0);

   f.m_phandler->select(0, 0);

   EXPECT_EQ(psocket->GetShutdown() & 1, 1);

   EXPECT_TRUE(f.m_phandler->is_handled(psocket)) << "the window of 5 s is not over";

   EXPECT_EQ(receive_exactly(pair.m_socketConnecting, 3), "bye");

   char ch;

   EXPECT_EQ(::recv(pair.m_socketConnecting, &ch, 1, 0), 0) << "the send side is shut";

   networking_test::engine_of(psocket)->m_iCloseTime -= 5;

   f.m_phandler->select(0, 0);

   EXPECT_EQ(psocket->count_of("OnDelete"), 1);

   EXPECT_EQ(f.m_phandler->get_count(), 0);

   ::closesocket(pair.m_socketConnecting);

}


// A listed socket whose flag was cleared left the handler without being closed.
TEST(SelectLoop, ASocketListedToCloseThatNoLongerIsStaysWithItsDescriptor)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::handled_socket(f, pair.m_socketAccepted);

   auto socketid = psocket->GetSocketId();

   f.engine_handler()->AddList(socketid, ::sockets_bsd::e_list_close, true);

   f.m_phandler->select(0, 0);

   EXPECT_TRUE(f.m_phandler->is_handled(psocket));

   EXPECT_EQ(psocket->GetSocketId(), socketid);

   EXPECT_TRUE(f.engine_handler()->get_list(::sockets_bsd::e_list_close).empty());

   EXPECT_TRUE(psocket->events().empty());

   ::send(pair.m_socketConnecting, "still", 5, 0);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->data() == "still"; })) << "its events still come";

   psocket->close();

   ::closesocket(pair.m_socketConnecting);

}


TEST(SelectLoop, AnExceptionInAnEventClosesItsSocketAndTheCycleGoesOn)
{

   networking_test::socket_fixture f;

   struct case_t { const char * m_pszMessage; std::function < void() > m_functionThrow; };

   const case_t casea[] =
   {
      { "framework failure", []() { throw ::exception(::error_failed, "framework failure"); } },
      { "library failure", []() { throw std::runtime_error("library failure"); } },
   };

   for (auto & c : casea)
   {

      auto pair = networking_test::connected_descriptors();

      auto psocket = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

      psocket->SetFlushBeforeClose(false);

      psocket->m_functionOnData = [&](networking_test::recording_socket *, const std::string &) { c.m_functionThrow(); };

      f.m_phandler->add(psocket);

      ::send(pair.m_socketConnecting, "boom", 4, 0);

      f.m_system.m_tracer.m_linea.clear();

      EXPECT_NO_THROW(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnDelete") > 0; })) << c.m_pszMessage;

      EXPECT_EQ(f.m_system.m_tracer.count_containing(std::string("OnRead ended with an exception, the socket is closed: ") + c.m_pszMessage), 1);

      EXPECT_EQ(f.m_phandler->get_count(), 0);

      ::closesocket(pair.m_socketConnecting);

   }

}


// Stored under the invalid descriptor, the socket stayed in the map without a connection.
TEST(SelectLoop, ASocketListedToRetryWithoutAskingIsLeftAsItIs)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::handled_socket(f, pair.m_socketAccepted);

   auto socketid = psocket->GetSocketId();

   f.engine_handler()->add_to_list(socketid, ::sockets_bsd::e_list_retry);

   f.m_phandler->select(0, 0);

   EXPECT_EQ(psocket->GetSocketId(), socketid) << "not closed and opened again";

   EXPECT_TRUE(f.m_phandler->has_descriptor(socketid));

   EXPECT_TRUE(psocket->events().empty());

   psocket->close();

   ::closesocket(pair.m_socketConnecting);

}


TEST(SelectLoop, AReconnectOrRetryThatCannotOpenIsAConnectFailure)
{

   networking_test::socket_fixture f;

   struct case_t { const char * m_pszLog; bool m_bReconnect; };

   const case_t casea[] = { { "Reconnect 0 no address", true }, { "RetryClientConnect 0 no address", false } };

   for (auto & c : casea)
   {

      auto pair = networking_test::connected_descriptors();

      auto psocket = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

      psocket->SetFlushBeforeClose(false);

      f.m_phandler->add(psocket);

      f.m_phandler->select(0, 0);

      auto socketid = psocket->GetSocketId();

      f.m_system.m_tracer.m_linea.clear();

      if (c.m_bReconnect)
      {

         psocket->SetReconnect(true);

         psocket->SetCloseAndDelete(true);

      }
      else
      {

         psocket->SetRetryClientConnect(true);

      }

      f.m_phandler->select(0, 0);

      EXPECT_EQ(f.m_system.m_tracer.count_containing(c.m_pszLog), 1);

      EXPECT_EQ(psocket->count_of("OnConnectFailure"), 1) << c.m_pszLog;

      EXPECT_FALSE(f.m_phandler->has_descriptor(::sockets::invalid_socket_id)) << c.m_pszLog;

      EXPECT_FALSE(f.m_phandler->has_descriptor(socketid));

      EXPECT_EQ(f.m_phandler->get_count(), 0);

      EXPECT_TRUE(psocket->IsCloseAndDelete());

      ::closesocket(pair.m_socketConnecting);

   }

}


TEST(SelectLoop, AReconnectingSocketKeepsItsHandlerUnderItsNewDescriptor)
{

   networking_test::socket_fixture f;

   networking_test::plain_listener listener;

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   ASSERT_TRUE(psocket->open("127.0.0.1", listener.m_uPort));

   psocket->SetFlushBeforeClose(false);

   f.m_phandler->add(psocket);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnConnect") > 0; }));

   auto socketFirst = listener.accept_one();

   auto socketidOld = psocket->GetSocketId();

   psocket->SetReconnect(true);

   psocket->SetCloseAndDelete(true);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnReconnect") > 0; }));

   auto socketidNew = psocket->GetSocketId();

   EXPECT_NE(socketidNew, ::sockets::invalid_socket_id);

   EXPECT_TRUE(f.m_phandler->has_descriptor(socketidNew));

   EXPECT_TRUE(socketidNew == socketidOld || !f.m_phandler->has_descriptor(socketidOld)) << "the old descriptor leaves every list";

   auto & straEvent = psocket->m_straEvent;

   EXPECT_EQ(std::count(straEvent.begin(), straEvent.end(), "OnDelete"), 0);

   EXPECT_EQ(std::count(straEvent.begin(), straEvent.end(), "OnConnect"), 1) << "the second connection is a reconnection";

   char ch;

   EXPECT_EQ(::recv(socketFirst, &ch, 1, 0), 0) << "the first connection was closed";

   auto socketSecond = listener.accept_one();

   ::send(socketSecond, "again", 5, 0);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->data() == "again"; })) << "its events come under the new descriptor";

   ::closesocket(socketFirst);

   ::closesocket(socketSecond);

   psocket->close();

}


// A connect that timed out and asked to be tried again was closed by the pass all the same.
TEST(SelectLoop, AConnectTimedOutWithRetriesLeftIsTriedAgain)
{

   networking_test::socket_fixture f;

   networking_test::plain_listener listener;

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocket->set_connection_retry(1);

   ASSERT_TRUE(psocket->open("127.0.0.1", listener.m_uPort));

   f.m_phandler->add(psocket);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnConnect") > 0; }));

   auto socketFirst = listener.accept_one();

   // A loopback connect never times out by itself: the socket is put back to connecting, long
   // ago, with nothing waited on, so that the time-out pass alone meets it.
   auto pengine = dynamic_cast < ::sockets_bsd::stream_socket * >(psocket->engine_socket());

   pengine->set_connecting(true);

   pengine->set_interests(false, false, false);

   pengine->m_timeConnect.m_iSecond -= 200;

   f.engine_handler()->add_to_list(psocket->GetSocketId(), ::sockets_bsd::e_list_timeout);

   f.engine_handler()->m_iLastTimeoutCheck = 0;

   auto socketidOld = psocket->GetSocketId();

   f.m_system.m_tracer.m_linea.clear();

   f.m_phandler->select(0, 0);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("stream_socket on_connection_timeout (g)"), 1);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("connect: connect timeout"), 1);

   EXPECT_EQ(psocket->get_connection_retries(), 1);

   EXPECT_EQ(psocket->get_error_status().as_i64(), (long long) ::error_connection_timed_out);

   EXPECT_EQ(psocket->count_of("OnConnectFailure"), 0);

   EXPECT_EQ(psocket->count_of("OnDelete"), 0);

   EXPECT_FALSE(psocket->IsCloseAndDelete());

   EXPECT_TRUE(f.m_phandler->is_handled(psocket));

   EXPECT_TRUE(f.m_phandler->has_descriptor(psocket->GetSocketId()));

   EXPECT_TRUE(psocket->GetSocketId() == socketidOld || !f.m_phandler->has_descriptor(socketidOld));

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnConnect") > 1; })) << "the second attempt connects";

   auto socketSecond = listener.accept_one();

   ::closesocket(socketFirst);

   ::closesocket(socketSecond);

   psocket->close();

}


TEST(SelectLoop, ASocketAskingToDetachRunsOnAThreadOfItsOwn)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

   psocket->SetFlushBeforeClose(false);

   psocket->SetDeleteByHandler(true);

   psocket->prepare_detach();

   f.m_phandler->add(psocket);

   auto socketid = psocket->GetSocketId();

   EXPECT_EQ(f.engine_handler()->get_list(::sockets_bsd::e_list_detach), ::sockets_bsd::socket_id_list{ socketid });

   // Listed without asking for it: it stays.
   auto psocketStaying = f.new_socket_with_descriptor();

   f.m_phandler->add(psocketStaying);

   f.engine_handler()->add_to_list(psocketStaying->GetSocketId(), ::sockets_bsd::e_list_detach);

   f.m_phandler->select(0, 0);

   EXPECT_FALSE(f.m_phandler->has_descriptor(socketid)) << "moved by the detach pass";

   EXPECT_TRUE(f.m_phandler->has_descriptor(psocketStaying->GetSocketId())) << "not asking, not moved";

   EXPECT_FALSE(psocketStaying->IsDetached());

   EXPECT_EQ(f.engine_handler()->get_list(::sockets_bsd::e_list_detach), ::sockets_bsd::socket_id_list{ psocketStaying->GetSocketId() });

   f.engine_handler()->remove_from_list(psocketStaying->GetSocketId(), ::sockets_bsd::e_list_detach);

   ASSERT_TRUE(networking_test::wait_until([&]() { return psocket->IsDetached(); }));

   ::send(pair.m_socketConnecting, "own thread", 10, 0);

   EXPECT_TRUE(networking_test::wait_until([&]() { return psocket->data() == "own thread"; }));

   auto phandlerDetached = psocket->socket_handler();

   EXPECT_NE(phandlerDetached, static_cast < ::sockets::base_socket_handler * >(f.m_phandler.get()));

   ::closesocket(pair.m_socketConnecting);

   EXPECT_TRUE(networking_test::wait_until([&]() { return psocket->count_of("OnDelete") > 0; })) << "its own handler closes it";

   ASSERT_TRUE(psocket->m_psocketthread);

   ::platform::wait_for_task_end(psocket->m_psocketthread, ::veru::time(10, 0));

   psocket->finalize();

}
