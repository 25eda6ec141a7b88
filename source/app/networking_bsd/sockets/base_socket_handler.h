#pragma once


#include "veru/sockets/base_socket_handler.h"
#include "veru/string/string.h"

#include <vector>


namespace networking { class address; }


namespace sockets_bsd
{


   class pool_socket;
   struct tls_peer_check;
   struct trigger_data;


   // The bookkeeping lists through which sockets ask their handler for work.
   enum enum_list : int
   {
      e_list_call_on_connect = 0,
      e_list_detach = 1,
      e_list_timeout = 2,
      e_list_retry = 3,
      e_list_close = 4,
   };


   using socket_id_list = ::std::vector < ::sockets::socket_id >;


   // The longest wait of one cycle; none means no limit.
   struct select_time
   {

      int m_iSecond = 0;
      int m_iMicrosecond = 0;

   };


   // The Windows Sockets handler's own part: its bookkeeping lists, the error of the last wait,
   // the SOCKS4 settings its TCP sockets read, triggers and kept connections.
   class base_socket_handler :
      virtual public ::sockets::base_socket_handler
   {
   public:


      using pool_socket = ::sockets_bsd::pool_socket;


      ::sockets_bsd::socket_id_list m_socketidlistCallOnConnect;
      ::sockets_bsd::socket_id_list m_socketidlistDetach;
      ::sockets_bsd::socket_id_list m_socketidlistTimeout;
      ::sockets_bsd::socket_id_list m_socketidlistRetry;
      ::sockets_bsd::socket_id_list m_socketidlistClose;
      // WSAGetLastError after the last wait.
      int m_iWaitError = 0;


      base_socket_handler();
      ~base_socket_handler() override;


      // Registers the socket of the socket map for its time-out and queues it again.
      virtual void add_timeout(::sockets::socket_id socketid) = 0;
      // One cycle: intake, wait, dispatch and the bookkeeping passes.
      virtual int _select(const ::sockets_bsd::select_time * ptime) = 0;
      // Any value outside the list kinds selects the close list.
      virtual ::sockets_bsd::socket_id_list & get_list(int iList);
      // Add true: add_to_list; false: remove_from_list.
      virtual void AddList(::sockets::socket_id socketid, int iList, bool bAdd);
      // At the tail, once; the invalid descriptor changes nothing.
      virtual void add_to_list(::sockets::socket_id socketid, int iList);
      virtual void remove_from_list(::sockets::socket_id socketid, int iList);
      // From the call-on-connect, detach, time-out, retry and close lists.
      virtual void remove_from_lists(::sockets::socket_id socketid);
      // Takes out of the networking object's pool the first kept connection of that type and
      // protocol to that very address object, with or without TLS as asked and, with TLS, one
      // that checked its server as the request would: a connection to one virtual host never
      // serves another, nor one verified against other roots or names.
      virtual ::pointer < ::sockets_bsd::pool_socket > find_pooled_connection(int iSocketType, const ::scoped_string & scopedstrProtocol, ::networking::address * paddress, const ::sockets_bsd::tls_peer_check & peercheck) = 0;
      virtual void set_socks4_host(const ::scoped_string & scopedstrHost) = 0;
      virtual void set_socks4_port(unsigned short uPort) = 0;
      virtual void set_socks4_userid(const ::scoped_string & scopedstrUserId) = 0;
      virtual void set_socks4_try_direct(bool bTryDirect) = 0;
      virtual ::string get_socks4_host() = 0;
      virtual unsigned short get_socks4_port() = 0;
      virtual ::string get_socks4_userid() = 0;
      virtual bool get_socks4_try_direct() = 0;
      virtual void Trigger(int iTriggerAtom, ::sockets_bsd::trigger_data & triggerdata, bool bErase) = 0;


   protected:


      bool is_invalid_list_entry(::sockets::socket_id socketid);


   };


} // namespace sockets_bsd
