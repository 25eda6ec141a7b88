#pragma once


#include "networking_bsd/sockets/base_socket.h"
#include "veru/sockets/socket.h"


namespace sockets_bsd
{


   // Creating and closing the Windows Sockets descriptor, and the local and peer addresses.
   class socket :
      virtual public ::sockets_bsd::base_socket,
      virtual public ::sockets::socket
   {
   public:


      socket();
      // Closes a descriptor still open unless it is kept.
      ~socket() override;


      int socket_close(::sockets::socket_id socketid) override;
      // A stream descriptor; the protocol number is looked up by name ("" is TCP, 6). Not yet attached.
      virtual ::sockets::socket_id create_socket(int iFamily, const ::scoped_string & scopedstrProtocol);


      void close() override;
      ::pointer < ::networking::address > GetPeerName() override;
      ::pointer < ::networking::address > GetSockName() override;


   };


} // namespace sockets_bsd
