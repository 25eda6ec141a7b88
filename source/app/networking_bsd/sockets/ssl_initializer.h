#pragma once


#include "veru/object/particle.h"


namespace sockets_bsd
{


   // Brings the TLS library up (with its error texts) before the first TLS context is made.
   class SSLInitializer :
      virtual public ::particle
   {
   public:


      SSLInitializer();
      ~SSLInitializer() override;


      void initialize(::particle * pparticleOwner) override;


   };


} // namespace sockets_bsd
