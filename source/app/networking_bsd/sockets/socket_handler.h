#pragma once


#include "networking_bsd/sockets/base_socket_handler.h"
#include "veru/exception/exception.h"
#include "veru/heap/heap_index.h"
#include "veru/sockets/socket_handler.h"

#include <exception>
#include <map>


namespace networking_bsd { class networking; }


namespace sockets_bsd
{


   class base_socket;
   struct descriptor_sets;


   using socket_map = ::std::map < ::sockets::socket_id, ::pointer < ::sockets::base_socket > >;


   // What the factory makes for sockets::socket_handler: up to 64 sockets driven from the one
   // thread that calls select, each call one cycle of intake, wait, dispatch and bookkeeping.
   class socket_handler :
      virtual public ::sockets_bsd::base_socket_handler,
      virtual public ::sockets::socket_handler
   {
   public:


      // A select descriptor set of Windows holds no more.
      static constexpr ::memsize socket_limit = 64;
      // The longest a flush-before-close socket waits for its output to go.
      static constexpr long long graceful_close_seconds = 5;
      // Within this many seconds the same wait error is logged once.
      static constexpr long long wait_error_quiet_seconds = 5;


      // The sockets waited on.
      ::sockets_bsd::socket_map m_socketmap;
      // Sockets given to add, taken in at the next cycle.
      ::sockets_bsd::socket_map m_socketmapAdd;
      // Dropped at the end of the next cycle.
      ::std::vector < ::pointer < ::sockets::base_socket > > m_socketaDelete;
      int m_iPreviousWaitError = -1;
      ::veru::time m_timeLastWaitError;
      long long m_iLastTimeoutCheck = 0;
      // The descriptors whose readiness this handler dispatches, in the order they came.
      ::sockets_bsd::socket_id_list m_socketidlistEvent;
      // Taken out of the maps at the end of the cycle.
      ::sockets_bsd::socket_id_list m_socketidlistErase;
      ::string m_strSocks4Host;
      unsigned short m_uSocks4Port = 0;
      ::string m_strSocks4UserId;
      bool m_bSocks4TryDirect = false;
      bool m_bHandlerFlag = false;
      int m_iNextTriggerAtom = 0;
      ::std::map < int, ::pointer < ::sockets::base_socket > > m_mapTriggerSource;
      // Subscribers are held, by the object that owns the implementation: one its owner let go
      // must not be taken for a socket made later at its address.
      ::std::map < int, ::std::map < ::sockets_bsd::base_socket *, ::pointer < ::sockets::base_socket > > > m_mapTriggerSubscriber;
      bool m_bDetachedHandler = false;


      socket_handler();
      ~socket_handler() override;


      // The engine's handler makes no implementation of its own.
      void initialize(::particle * pparticleOwner) override;
      // Closes and lets go of every socket still held.
      long long finalize() override;


      void add(::sockets::base_socket * psocket) override;
      void erase(::sockets::base_socket * psocket) override;
      bool is_added(::sockets::base_socket * psocket) override;
      bool has_descriptor(::sockets::socket_id socketid) override;
      int select(const ::veru::time & time) override;
      int select() override;
      int select(int iSeconds, int iMicroseconds) override;
      bool is_handled(::sockets::base_socket * psocket) override;
      long long get_count() override;
      bool ok_to_accept(::sockets::base_socket * psocketListen) override;
      void set_handler_flag(bool bFlag) override;
      bool get_handler_flag() override;
      int register_trigger(::sockets::base_socket * psocketSource) override;
      bool Subscribe(int iTriggerAtom, ::sockets::base_socket * psocketSubscriber) override;
      bool Unsubscribe(int iTriggerAtom, ::sockets::base_socket * psocketSubscriber) override;
      void set_detached_handler(bool bDetached) override;
      bool is_detached_handler() override;

      void add_timeout(::sockets::socket_id socketid) override;
      int _select(const ::sockets_bsd::select_time * ptime) override;
      ::pointer < ::sockets_bsd::pool_socket > find_pooled_connection(int iSocketType, const ::scoped_string & scopedstrProtocol, ::networking::address * paddress, const ::sockets_bsd::tls_peer_check & peercheck) override;
      void set_socks4_host(const ::scoped_string & scopedstrHost) override;
      void set_socks4_port(unsigned short uPort) override;
      void set_socks4_userid(const ::scoped_string & scopedstrUserId) override;
      void set_socks4_try_direct(bool bTryDirect) override;
      ::string get_socks4_host() override;
      unsigned short get_socks4_port() override;
      ::string get_socks4_userid() override;
      bool get_socks4_try_direct() override;
      void Trigger(int iTriggerAtom, ::sockets_bsd::trigger_data & triggerdata, bool bErase) override;

      // Calls OnCancelled on the subscribers of every trigger whose source the socket is, and
      // forgets those triggers.
      virtual void cancel_triggers_of(::sockets::base_socket * psocket);

      // The three lines of a failed wait, unless the same error was logged less than 5 s ago.
      void log_wait_failure(int iError, const ::veru::time & timeNow);

      int trace_category() override;
      ::trace_statement prepare_trace_statement(::trace_statement && statement) override;


   protected:


      // An event that throws closes its socket; the handler's thread goes on.
      template < typename FUNCTION >
      void raise_event(::sockets::base_socket * psocket, const char * pszEvent, FUNCTION && function)
      {

         try
         {

            function();

         }
         catch (const ::exception & exception)
         {

            on_event_exception(psocket, pszEvent, exception.m_strMessage);

         }
         catch (const ::std::exception & exception)
         {

            on_event_exception(psocket, pszEvent, exception.what());

         }

      }


      // The system's networking object, with the pool of kept connections.
      ::networking_bsd::networking * engine_networking();
      void on_event_exception(::sockets::base_socket * psocket, const char * pszEvent, const ::string & strMessage);

      // A socket that leaves the map at the end of the cycle without being closed.
      bool is_in_socket_map_under_other_key(::sockets::base_socket * psocket, ::sockets::socket_id socketid);
      // The add queue holds another socket under the number than the socket map does.
      bool is_added_under_reused_number(::sockets::socket_id socketid);
      // The subscriber is one of the sockets waited on.
      bool holds_subscriber(::sockets_bsd::base_socket * psocketSubscriber);
      // Puts a socket (back) into the socket map and, when it is this handler's to dispatch, into
      // the event list.
      void store_in_socket_map(::sockets::socket_id socketid, ::sockets::base_socket * psocket);

      void take_in_add_queue();
      void take_in(::sockets::socket_id socketid, ::sockets::base_socket * psocket);
      ::sockets::socket_id fill_sets(::sockets_bsd::descriptor_sets & sets);
      void on_wait_failure(int iError, const ::veru::time & timeNow);
      int dispatch(::sockets_bsd::descriptor_sets & sets, int iCount);
      void run_passes();
      void call_on_connect_pass();
      void detach_pass();
      void timeout_pass();
      // Opens the socket again to its client remote address; a failure is its connect failure.
      bool reopen(::sockets::base_socket * psocket, const char * pszNoAddress);
      // A socket opened again moves from its old descriptor to its new one.
      void move_in_socket_map(::sockets::socket_id socketidOld, ::sockets::base_socket * psocket, bool bOpened, ::sockets_bsd::socket_map * pmap);
      void retry_pass();
      void close_pass();
      void close_listed(::sockets::socket_id socketid);
      void pool_connection(::sockets::base_socket * psocket);
      void erase_drain();
      void delete_drain();


   };


} // namespace sockets_bsd
