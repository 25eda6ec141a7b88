#include "socket_test_support.h"

#include "networking_bsd/sockets/pool_socket.h"
#include "networking_bsd/sockets/tls_peer_check.h"
#include "veru/object/synchronous_lock.h"
#include "veru/synchronization/mutex.h"

#include <chrono>
#include <future>


namespace
{


   // An engine socket of its own, for the operations that only the engine has.
   class trigger_socket :
      public ::sockets_bsd::tcp_socket
   {
   public:


      std::vector < int > m_iaTrigger;
      std::vector < ::sockets_bsd::base_socket * > m_socketaSource;
      std::vector < int > m_iaCancelled;


      void OnTrigger(int iTriggerAtom, ::sockets_bsd::trigger_data & triggerdata) override
      {

         m_iaTrigger.push_back(iTriggerAtom);

         m_socketaSource.push_back(triggerdata.m_psocketSource);

      }


      void OnCancelled(int iTriggerAtom) override
      {

         m_iaCancelled.push_back(iTriggerAtom);

      }


   };


   // A socket object over its implementation, counting its ends.
   class counted_composite :
      public networking_test::recording_socket
   {
   public:


      static inline int s_iEnded = 0;


      ~counted_composite() override
      {

         s_iEnded++;

      }


   };


   ::pointer < trigger_socket > new_trigger_socket(::particle * pparticleOwner, bool bDescriptor = true)
   {

      auto psocket = ::pointer < trigger_socket >::adopt(new trigger_socket());

      psocket->initialize(pparticleOwner);

      if (bDescriptor)
      {

         psocket->Attach(psocket->create_socket(AF_INET, "tcp"));

      }

      return psocket;

   }


} // namespace


TEST(SocketHandler, AFreshHandlerCountsNothingAndItsCycleDoesNotWait)
{

   networking_test::socket_fixture f;

   EXPECT_EQ(f.m_phandler->get_count(), 0);

   f.m_system.m_tracer.m_linea.clear();

   auto timeStart = std::chrono::steady_clock::now();

   networking_test::stdout_capture captureEmpty;

   auto iResult = f.m_phandler->select(30, 0);

   auto strPrinted = captureEmpty.text();

   EXPECT_EQ(iResult, 0);

   EXPECT_EQ(strPrinted, "");

   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::seconds(10)) << "no descriptor, no wait";

   EXPECT_EQ(f.engine_handler()->m_iPreviousWaitError, -1);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("socket_handler select maxsock"), 0) << "nothing printed";

   auto psocket = f.new_socket_with_descriptor();

   f.m_phandler->add(psocket);

   EXPECT_EQ(f.m_phandler->get_count(), 1);

   EXPECT_FALSE(f.m_phandler->has_descriptor(psocket->GetSocketId())) << "in the add queue until the next cycle";

   networking_test::stdout_capture captureWait;

   iResult = f.m_phandler->select(0, 0);

   strPrinted = captureWait.text();

   EXPECT_EQ(iResult, 0);

   EXPECT_EQ(strPrinted, "socket_handler select maxsock + 1 : " + std::to_string(psocket->GetSocketId() + 1) + "\n") << "printed before the wait";

   EXPECT_EQ(f.m_phandler->get_count(), 1);

   EXPECT_TRUE(f.m_phandler->has_descriptor(psocket->GetSocketId()));

   EXPECT_TRUE(f.m_phandler->is_handled(psocket));

   EXPECT_EQ(f.m_system.m_tracer.count_containing("socket_handler select maxsock + 1 : "), 1);

   EXPECT_EQ(psocket->m_eflag, ::e_flag_success) << "add sets the flag word to 1";

   psocket->close();

}


TEST(SocketHandler, ASocketIsAddedOnceAndOnlyToOneHandler)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   f.m_phandler->add(psocket);

   f.m_system.m_tracer.m_linea.clear();

   f.m_phandler->add(psocket);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("socket_handler add " + std::to_string(psocket->GetSocketId()) + " socket is already being handled by another handler"), 1);

   EXPECT_EQ(f.engine_handler()->m_socketmapAdd.size(), 1u);

   ::pointer < ::sockets::socket_handler > phandlerOther;

   ::factory::__øconstruct(f.m_system.m_psystem, f.m_system.m_psystem->m_pfactoryProcess, phandlerOther);

   phandlerOther->add(psocket);

   EXPECT_EQ(phandlerOther->get_count(), 0);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("socket is already being handled by another handler"), 2);

   phandlerOther->finalize();

   psocket->close();

}


TEST(SocketHandler, AnInvalidSocketToCloseIsCountedUntilTheNextCycleDropsIt)
{

   networking_test::socket_fixture f;

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   f.m_system.m_tracer.m_linea.clear();

   f.m_phandler->add(psocket);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("add: Invalid socket"), 1);

   EXPECT_EQ(f.m_phandler->get_count(), 0) << "not to close: refused";

   psocket->SetCloseAndDelete(true);

   f.m_phandler->add(psocket);

   EXPECT_EQ(f.m_phandler->get_count(), 1);

   EXPECT_TRUE(f.m_phandler->is_added(psocket)) << "in the delete queue";

   f.m_phandler->select(0, 0);

   EXPECT_EQ(f.m_phandler->get_count(), 0);

   EXPECT_EQ(psocket->count_of("OnDelete"), 1);

   f.m_phandler->add(psocket);

   ASSERT_EQ(f.m_phandler->get_count(), 1);

   f.engine_handler()->finalize();

   EXPECT_EQ(f.m_phandler->get_count(), 0) << "a finalized handler holds no socket to delete";

}


TEST(SocketHandler, TheSixtyFifthSocketWaitsInTheAddQueue)
{

   networking_test::socket_fixture f;

   std::vector < ::pointer < networking_test::recording_socket > > socketa;

   for (int i = 0; i < 65; i++)
   {

      socketa.push_back(f.new_socket_with_descriptor());

      f.m_phandler->add(socketa.back());

   }

   f.m_system.m_tracer.m_linea.clear();

   f.m_phandler->select(0, 0);

   EXPECT_EQ(f.engine_handler()->m_socketmap.size(), 64u);

   EXPECT_EQ(f.engine_handler()->m_socketmapAdd.size(), 1u);

   EXPECT_EQ(f.m_phandler->get_count(), 65);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("Select 64 FD_SETSIZE reached"), 1);

   auto psocketWaiting = f.engine_handler()->m_socketmapAdd.begin()->second;

   auto psocketLeaving = f.engine_handler()->m_socketmap.begin()->second;

   psocketLeaving->SetCloseAndDelete(true);

   f.m_phandler->select(0, 0);

   f.m_phandler->select(0, 0);

   EXPECT_TRUE(f.m_phandler->is_handled(psocketWaiting)) << "taken in once a socket left";

   EXPECT_EQ(f.engine_handler()->m_socketmap.size(), 64u);

   for (auto & psocket : socketa)
   {

      psocket->close();

   }

}


TEST(SocketHandler, TriggerAtomsCountUpAndSubscriptionsAreKeptOnce)
{

   networking_test::socket_fixture f;

   auto psocketSource = new_trigger_socket(f.m_system.m_psystem);

   auto psocketSubscriber = new_trigger_socket(f.m_system.m_psystem);

   auto psocketAway = new_trigger_socket(f.m_system.m_psystem);

   f.m_phandler->add(psocketSource);

   f.m_phandler->add(psocketSubscriber);

   f.m_phandler->select(0, 0);

   EXPECT_EQ(f.m_phandler->register_trigger(psocketSource), 0);

   EXPECT_EQ(f.m_phandler->register_trigger(psocketSource), 1);

   EXPECT_EQ(f.m_phandler->register_trigger(psocketSource), 2);

   f.m_system.m_tracer.m_linea.clear();

   EXPECT_TRUE(psocketSubscriber->Subscribe(0)) << "through the socket";

   EXPECT_FALSE(psocketSubscriber->Subscribe(0));

   EXPECT_EQ(f.m_system.m_tracer.count_containing("Subscribe 0 Already subscribed"), 1);

   EXPECT_FALSE(f.m_phandler->Subscribe(9, psocketSubscriber));

   EXPECT_EQ(f.m_system.m_tracer.count_containing("Subscribe 9 Trigger atom not found"), 1);

   EXPECT_TRUE(f.m_phandler->Subscribe(0, psocketAway)) << "subscribed, though not waited on";

   ::sockets_bsd::trigger_data triggerdata;

   f.engine_handler()->Trigger(0, triggerdata, false);

   EXPECT_EQ(psocketSubscriber->m_iaTrigger, std::vector < int >{ 0 });

   EXPECT_EQ(psocketSubscriber->m_socketaSource, std::vector < ::sockets_bsd::base_socket * >{ psocketSource.get() });

   EXPECT_EQ(triggerdata.m_psocketSource, psocketSource.get());

   EXPECT_TRUE(psocketAway->m_iaTrigger.empty()) << "a subscriber outside the socket map is skipped";

   EXPECT_TRUE(f.m_phandler->Unsubscribe(0, psocketSubscriber));

   EXPECT_FALSE(f.m_phandler->Unsubscribe(0, psocketSubscriber));

   EXPECT_EQ(f.m_system.m_tracer.count_containing("Unsubscribe 0 Not subscribed"), 1);

   EXPECT_FALSE(f.m_phandler->Unsubscribe(7, psocketSubscriber));

   EXPECT_EQ(f.m_system.m_tracer.count_containing("Unsubscribe 7 Trigger atom not found"), 1);

   EXPECT_TRUE(psocketSubscriber->Subscribe(1));

   f.engine_handler()->Trigger(1, triggerdata, true);

   EXPECT_EQ(psocketSubscriber->m_iaTrigger, (std::vector < int >{ 0, 1 }));

   f.m_system.m_tracer.m_linea.clear();

   f.engine_handler()->Trigger(1, triggerdata, true);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("Trigger 1 Trigger atom not found"), 1);

   EXPECT_EQ(psocketSubscriber->m_iaTrigger.size(), 2u);

   EXPECT_EQ(f.m_phandler->register_trigger(psocketSource), 3) << "atoms are never reused";

   psocketSource->close();

   psocketSubscriber->close();

   psocketAway->close();

}


// The handler names its subscribers until their atom goes: one whose owner let it go stays
// alive, so a socket made later at its address is neither subscribed nor triggered.
TEST(SocketHandler, ASubscriberLetGoByItsOwnerIsHeldWhileSubscribed)
{

   networking_test::socket_fixture f;

   auto psocketSource = new_trigger_socket(f.m_system.m_psystem, false);

   auto iTriggerAtom = f.m_phandler->register_trigger(psocketSource);

   auto psocketGone = new_trigger_socket(f.m_system.m_psystem, false);

   ASSERT_TRUE(f.m_phandler->Subscribe(iTriggerAtom, psocketGone));

   const ::sockets_bsd::base_socket * pimplGone = psocketGone.get();

   psocketGone.release();

   // The heap hands a freed block of the same size back soon: look for it among new sockets.
   std::vector < ::pointer < trigger_socket > > socketa;

   for (int i = 0; i < 64; i++)
   {

      socketa.push_back(new_trigger_socket(f.m_system.m_psystem, false));

      if (socketa.back().get() == pimplGone)
      {

         break;

      }

   }

   auto psocketNew = socketa.back();

   psocketNew->Attach(psocketNew->create_socket(AF_INET, "tcp"));

   f.m_phandler->add(psocketNew);

   f.m_phandler->select(0, 0);

   ::sockets_bsd::trigger_data triggerdata;

   f.engine_handler()->Trigger(iTriggerAtom, triggerdata, false);

   EXPECT_TRUE(psocketNew->m_iaTrigger.empty()) << "never subscribed";

   EXPECT_TRUE(psocketNew->Subscribe(iTriggerAtom));

   psocketNew->close();

   // A socket object is named by its implementation: the object is held, with the
   // implementation it owns, until the atom goes.
   counted_composite::s_iEnded = 0;

   auto pcomposite = ::pointer < counted_composite >::adopt(new counted_composite());

   pcomposite->initialize(f.m_system.m_psystem);

   ASSERT_TRUE(f.m_phandler->Subscribe(iTriggerAtom, pcomposite));

   pcomposite.release();

   EXPECT_EQ(counted_composite::s_iEnded, 0) << "held while subscribed";

   f.engine_handler()->Trigger(iTriggerAtom, triggerdata, true);

   EXPECT_EQ(counted_composite::s_iEnded, 1) << "let go with its atom";

}


TEST(SocketHandler, ADeletedSourceCancelsItsTriggers)
{

   networking_test::socket_fixture f;

   auto psocketSubscriber = new_trigger_socket(f.m_system.m_psystem);

   f.m_phandler->add(psocketSubscriber);

   f.m_phandler->select(0, 0);

   auto psocketSource = new_trigger_socket(f.m_system.m_psystem, false);

   auto iTriggerAtom = f.m_phandler->register_trigger(psocketSource);

   EXPECT_TRUE(psocketSubscriber->Subscribe(iTriggerAtom));

   psocketSource->SetDeleteByHandler(true);

   psocketSource->SetCloseAndDelete(true);

   f.m_phandler->add(psocketSource);

   f.m_phandler->select(0, 0);

   EXPECT_EQ(psocketSubscriber->m_iaCancelled, std::vector < int >{ iTriggerAtom });

   EXPECT_TRUE(psocketSource->is_erased_by_handler());

   EXPECT_FALSE(f.m_phandler->Subscribe(iTriggerAtom, psocketSubscriber)) << "the atom is gone";

   psocketSubscriber->close();

}


TEST(SocketHandler, EraseWarnsOnlyForASocketStillHeld)
{

   networking_test::socket_fixture f;

   auto psocketNever = f.new_socket_with_descriptor();

   f.m_system.m_tracer.m_linea.clear();

   f.m_phandler->erase(psocketNever);

   EXPECT_TRUE(f.m_system.m_tracer.m_linea.empty()) << "a socket never held";

   auto psocket = f.new_socket_with_descriptor();

   f.m_phandler->add(psocket);

   f.m_phandler->erase(psocket);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("erase -2 socket destructor called while still in use"), 1);

   f.m_phandler->select(0, 0);

   f.m_phandler->erase(psocket);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("erase -1 socket destructor called while still in use"), 1);

   EXPECT_TRUE(f.m_phandler->is_handled(psocket)) << "the entry stays";

   auto psocketDelete = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocketDelete->SetCloseAndDelete(true);

   f.m_phandler->add(psocketDelete);

   f.m_phandler->erase(psocketDelete);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("erase -3 socket destructor called while still in use"), 1);

   EXPECT_FALSE(f.m_phandler->is_added(psocketDelete));

   psocketNever->close();

   psocket->close();

}


TEST(SocketHandler, AddListsTheTimeoutThatApplies)
{

   networking_test::socket_fixture f;

   auto phandler = f.engine_handler();

   auto psocketConnecting = f.new_socket_with_descriptor();

   dynamic_cast < ::sockets_bsd::stream_socket * >(psocketConnecting->engine_socket())->set_connecting(true);

   psocketConnecting->set_connect_timeout({ 0, 0 });

   auto socketidConnecting = psocketConnecting->GetSocketId();

   phandler->add_to_list(socketidConnecting, ::sockets_bsd::e_list_timeout);

   f.m_phandler->add(psocketConnecting);

   EXPECT_EQ(phandler->get_list(::sockets_bsd::e_list_timeout), ::sockets_bsd::socket_id_list{ socketidConnecting }) << "a zero connect time-out removes nothing";

   phandler->remove_from_list(socketidConnecting, ::sockets_bsd::e_list_timeout);

   auto psocketConnectingWithTimeout = f.new_socket_with_descriptor();

   dynamic_cast < ::sockets_bsd::stream_socket * >(psocketConnectingWithTimeout->engine_socket())->set_connecting(true);

   psocketConnectingWithTimeout->set_timeout({ 0, 0 });

   f.m_phandler->add(psocketConnectingWithTimeout);

   EXPECT_EQ(phandler->get_list(::sockets_bsd::e_list_timeout), ::sockets_bsd::socket_id_list{ psocketConnectingWithTimeout->GetSocketId() }) << "connecting: the connect time-out counts";

   auto psocketConnected = f.new_socket_with_descriptor();

   psocketConnected->set_timeout({ 0, 0 });

   auto socketidConnected = psocketConnected->GetSocketId();

   phandler->add_to_list(socketidConnected, ::sockets_bsd::e_list_timeout);

   f.m_phandler->add(psocketConnected);

   EXPECT_EQ(phandler->get_list(::sockets_bsd::e_list_timeout), ::sockets_bsd::socket_id_list{ psocketConnectingWithTimeout->GetSocketId() }) << "a zero time-out removes the descriptor";

   auto psocketNanosecond = f.new_socket_with_descriptor();

   psocketNanosecond->set_timeout({ 0, 1 });

   f.m_phandler->add(psocketNanosecond);

   EXPECT_EQ(phandler->get_list(::sockets_bsd::e_list_timeout), (::sockets_bsd::socket_id_list{ psocketConnectingWithTimeout->GetSocketId(), psocketNanosecond->GetSocketId() })) << "a nanosecond is a positive time-out";

   for (auto p : { psocketConnecting.get(), psocketConnectingWithTimeout.get(), psocketConnected.get(), psocketNanosecond.get() })
   {

      p->close();

   }

}


TEST(SocketHandler, AddTimeoutListsASocketOfTheMapAndQueuesItAgain)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   psocket->set_timeout({ 0, 0 });

   f.m_phandler->add(psocket);

   f.m_phandler->select(0, 0);

   auto socketid = psocket->GetSocketId();

   ::sockets_bsd::implementation_of(psocket)->m_timeTimeout = { 30, 0 };

   f.engine_handler()->add_timeout(socketid);

   EXPECT_EQ(f.engine_handler()->get_list(::sockets_bsd::e_list_timeout), ::sockets_bsd::socket_id_list{ socketid });

   EXPECT_TRUE(f.engine_handler()->m_socketmapAdd.contains(socketid));

   f.m_system.m_tracer.m_linea.clear();

   f.m_phandler->select(0, 0);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("add" + std::to_string(socketid) + "Attempt to add socket already in controlled queue"), 1);

   EXPECT_TRUE(f.engine_handler()->m_socketmapAdd.empty());

   EXPECT_TRUE(f.m_phandler->is_handled(psocket));

   psocket->close();

}


TEST(SocketHandler, Socks4SettingsAreKept)
{

   networking_test::socket_fixture f;

   auto phandler = f.engine_handler();

   phandler->set_socks4_host("127.0.0.1");

   phandler->set_socks4_port(1080);

   phandler->set_socks4_userid("user");

   phandler->set_socks4_try_direct(true);

   EXPECT_STREQ(phandler->get_socks4_host().c_str(), "127.0.0.1");

   EXPECT_EQ(phandler->get_socks4_port(), 1080);

   EXPECT_STREQ(phandler->get_socks4_userid().c_str(), "user");

   EXPECT_TRUE(phandler->get_socks4_try_direct());

   for (bool bFlag : { true, false })
   {

      phandler->set_handler_flag(bFlag);

      EXPECT_EQ(phandler->get_handler_flag(), bFlag);

   }

}


TEST(SocketHandler, APooledConnectionIsFoundByTypeProtocolAndTheVeryAddress)
{

   networking_test::socket_fixture f;

   auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(f.m_system.m_psystem->networking());

   auto paddress = pnetworking->create_address("127.0.0.1", 0, 80);

   auto paddressEqual = pnetworking->create_address("127.0.0.1", 0, 80);

   auto psocket = f.new_socket_with_descriptor();

   psocket->set_client_remote_address(paddress);

   auto socketid = psocket->GetSocketId();

   auto ppoolsocket = ::pointer < ::sockets_bsd::pool_socket >::adopt(new ::sockets_bsd::pool_socket(psocket));

   EXPECT_EQ(ppoolsocket->GetSocketId(), socketid) << "the connection is taken over";

   EXPECT_EQ(psocket->GetSocketId(), ::sockets::invalid_socket_id);

   {

      ::synchronous_lock synchronouslock(pnetworking->m_pmutexPool);

      synchronouslock.lock();

      pnetworking->m_mappoolsocket[socketid] = ppoolsocket;

   }

   auto phandler = f.engine_handler();

   EXPECT_FALSE(phandler->find_pooled_connection(SOCK_STREAM, "tcp", paddressEqual, {})) << "an equal address object is another object";

   EXPECT_FALSE(phandler->find_pooled_connection(SOCK_STREAM, "udp", paddress, {}));

   EXPECT_FALSE(phandler->find_pooled_connection(SOCK_DGRAM, "tcp", paddress, {}));

   EXPECT_FALSE(phandler->find_pooled_connection(SOCK_STREAM, "tcp", nullptr, {}));

   auto pfound = phandler->find_pooled_connection(SOCK_STREAM, "tcp", paddress, {});

   ASSERT_TRUE(pfound);

   EXPECT_EQ(pfound.get(), ppoolsocket.get());

   EXPECT_TRUE(pfound->is_marked()) << "marked as taken from the pool";

   EXPECT_TRUE(pnetworking->m_mappoolsocket.empty());

   EXPECT_FALSE(phandler->find_pooled_connection(SOCK_STREAM, "tcp", paddress, {})) << "taken once";

}


TEST(SocketHandler, APooledTlsConnectionServesOnlyRequestsThatCheckTheServerAsItsHandshakeDid)
{

   networking_test::socket_fixture f;

   auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(f.m_system.m_psystem->networking());

   auto paddress = pnetworking->create_address("127.0.0.1", 0, 443);

   auto psocket = f.new_socket_with_descriptor();

   psocket->set_client_remote_address(paddress);

   auto ptcpsocket = psocket->engine_tcp_socket();

   ptcpsocket->SetSsl(true);

   ptcpsocket->set_sni_host("a.example.com");

   ptcpsocket->set_ssl_client_context_name("wall");

   ptcpsocket->set_certificate_authority_file("roots-a.pem");

   ptcpsocket->set_certificate_host("a.example.com");

   auto peercheck = ptcpsocket->peer_check();

   auto socketid = psocket->GetSocketId();

   auto ppoolsocket = ::pointer < ::sockets_bsd::pool_socket >::adopt(new ::sockets_bsd::pool_socket(psocket));

   EXPECT_TRUE(ppoolsocket->m_peercheck == peercheck) << "the entry keeps how its handshake checked the server";

   {

      ::synchronous_lock synchronouslock(pnetworking->m_pmutexPool);

      synchronouslock.lock();

      pnetworking->m_mappoolsocket[socketid] = ppoolsocket;

   }

   auto phandler = f.engine_handler();

   struct case_t { const char * m_pszRequest; void (* m_pfunctionChange)(::sockets_bsd::tls_peer_check &); };

   const case_t casea[] =
   {
      { "plain", [](::sockets_bsd::tls_peer_check & p) { p = {}; } },
      { "another server name", [](::sockets_bsd::tls_peer_check & p) { p.m_strServerName = "b.example.com"; } },
      { "no server name", [](::sockets_bsd::tls_peer_check & p) { p.m_strServerName.clear(); } },
      { "another client context", [](::sockets_bsd::tls_peer_check & p) { p.m_strClientContextName = "other"; } },
      { "other roots", [](::sockets_bsd::tls_peer_check & p) { p.m_strAuthorityFile = "roots-b.pem"; } },
      { "the system's roots alone", [](::sockets_bsd::tls_peer_check & p) { p.m_strAuthorityFile.clear(); } },
      { "no name check", [](::sockets_bsd::tls_peer_check & p) { p.m_bNameCheck = false; p.m_strCertificateHost.clear(); } },
      { "another checked name", [](::sockets_bsd::tls_peer_check & p) { p.m_strCertificateHost = "b.example.com"; } },
   };

   for (auto & c : casea)
   {

      auto peercheckOther = peercheck;

      c.m_pfunctionChange(peercheckOther);

      EXPECT_FALSE(phandler->find_pooled_connection(SOCK_STREAM, "tcp", paddress, peercheckOther)) << "same address and port, " << c.m_pszRequest;

   }

   auto pfound = phandler->find_pooled_connection(SOCK_STREAM, "tcp", paddress, peercheck);

   ASSERT_TRUE(pfound) << "the same check reuses the kept connection";

   EXPECT_EQ(pfound.get(), ppoolsocket.get());

   EXPECT_EQ(pfound->GetSocketId(), socketid);

}


// Requests of several threads share the networking's pool of kept connections.
TEST(SocketHandler, APooledConnectionIsLookedUpOnlyUnderThePoolsLock)
{

   networking_test::socket_fixture f;

   auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(f.m_system.m_psystem->networking());

   auto paddress = pnetworking->create_address("127.0.0.1", 0, 80);

   auto phandler = f.engine_handler();

   ::synchronous_lock synchronouslock(pnetworking->m_pmutexPool);

   ASSERT_TRUE(synchronouslock.lock());

   auto future = std::async(std::launch::async, [&]()
   {
      return phandler->find_pooled_connection(SOCK_STREAM, "tcp", paddress, {}).get() == nullptr;
   });

   EXPECT_EQ(future.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "the lookup waits while another thread holds the pool";

   synchronouslock.unlock();

   EXPECT_TRUE(future.get());

}
