#pragma once


#include "networking_bsd/sockets/base_socket.h"
#include "veru/sockets/socket.h"

#include <memory>


namespace sockets_bsd
{


   class connection_bound;
   class connection_place;


   // Creating and closing the Windows Sockets descriptor, and the local and peer addresses.
   class socket :
      virtual public ::sockets_bsd::base_socket,
      virtual public ::sockets::socket
   {
   public:


      // An accepted connection's place among its listener's open ones, given back on close.
      std::shared_ptr < ::sockets_bsd::connection_bound > m_pconnectionbound;
      std::shared_ptr < ::sockets_bsd::connection_place > m_pconnectionplace;


      socket();
      // Closes a descriptor still open unless it is kept.
      ~socket() override;


      int socket_close(::sockets::socket_id socketid) override;
      // A stream descriptor; the protocol number is looked up by name ("" is TCP, 6). Not yet attached.
      virtual ::sockets::socket_id create_socket(int iFamily, const ::scoped_string & scopedstrProtocol);


      // Closes the descriptor and gives the connection's place back.
      void close() override;
      void give_back_connection_place();
      ::pointer < ::networking::address > GetPeerName() override;
      ::pointer < ::networking::address > GetSockName() override;


   };


} // namespace sockets_bsd
