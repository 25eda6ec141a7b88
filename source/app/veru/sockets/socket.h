#pragma once


#include "veru/sockets/base_socket.h"


namespace sockets
{


   // A socket with a descriptor of its own, whose local and peer addresses can be asked.
   class socket :
      virtual public ::sockets::base_socket
   {
   public:


      socket();
      ~socket() override;


      // The implementation asks the operating system; null without one.
      virtual ::pointer < ::networking::address > GetPeerName();
      virtual ::pointer < ::networking::address > GetSockName();


   };


} // namespace sockets
