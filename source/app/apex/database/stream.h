#pragma once


#include "veru/object/particle.h"


namespace database
{


   class client;


   // The client's channel to its server, made when the client is first attached.
   class stream :
      virtual public ::particle
   {
   public:


      // The client owns the stream and outlives it.
      ::database::client * m_pdataclient = nullptr;


      stream();
      ~stream() override;


   };


} // namespace database
