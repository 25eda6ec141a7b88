#pragma once


#include "veru/sockets/base_socket_handler.h"

#include <vector>


namespace sockets_bsd
{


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


   // The Windows Sockets handler's own part: its bookkeeping lists.
   class base_socket_handler :
      virtual public ::sockets::base_socket_handler
   {
   public:


      ::sockets_bsd::socket_id_list m_socketidlistCallOnConnect;
      ::sockets_bsd::socket_id_list m_socketidlistDetach;
      ::sockets_bsd::socket_id_list m_socketidlistTimeout;
      ::sockets_bsd::socket_id_list m_socketidlistRetry;
      ::sockets_bsd::socket_id_list m_socketidlistClose;


      base_socket_handler();
      ~base_socket_handler() override;


      // Any value outside the list kinds selects the close list.
      virtual ::sockets_bsd::socket_id_list & get_list(int iList);
      // Add true: add_to_list; false: remove_from_list.
      virtual void AddList(::sockets::socket_id socketid, int iList, bool bAdd);
      // At the tail, once; the invalid descriptor changes nothing.
      virtual void add_to_list(::sockets::socket_id socketid, int iList);
      virtual void remove_from_list(::sockets::socket_id socketid, int iList);
      // From the call-on-connect, detach, time-out, retry and close lists.
      virtual void remove_from_lists(::sockets::socket_id socketid);


   protected:


      bool is_invalid_list_entry(::sockets::socket_id socketid);


   };


} // namespace sockets_bsd
