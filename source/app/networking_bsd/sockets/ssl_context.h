#pragma once


#include "veru/object/particle.h"


namespace sockets_bsd
{


   // The TLS state of one connection. The TLS side of the TCP socket fills it in; the socket base
   // only holds it, hands it to a socket that takes over a kept connection, and releases it.
   class ssl_context :
      virtual public ::particle
   {
   public:


      ~ssl_context() override = default;


   };


} // namespace sockets_bsd
