#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"


struct ssl_st;
struct bio_st;


namespace sockets_bsd
{


   class ssl_client_context;


   // The TLS state of one connection. The TLS side of the TCP socket fills it in; the socket base
   // only holds it, hands it to a socket that takes over a kept connection, and releases it.
   class ssl_context :
      virtual public ::particle
   {
   public:


      int m_iSessionRetry = 0;
      ::pointer < ::sockets_bsd::ssl_client_context > m_pclientcontext;
      ::ssl_st * m_ssl = nullptr;
      // Owned by m_ssl once attached to it.
      ::bio_st * m_sbio = nullptr;
      // Host and port of a client connection, under which its new sessions are kept; it lives
      // as long as m_ssl, which points to it.
      ::string m_strSessionKey;


      ssl_context();
      ~ssl_context() override;


   };


} // namespace sockets_bsd
