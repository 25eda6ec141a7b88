#pragma once


#include "veru/object/particle.h"


namespace database
{


   class client;


   // What a client's property handlers reach it through: the client clears it as it goes.
   class client_link :
      virtual public ::particle
   {
   public:


      ::database::client * m_pclient;


      explicit client_link(::database::client * pclient) : m_pclient(pclient) {}


   };


} // namespace database
