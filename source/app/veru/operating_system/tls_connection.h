#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace operating_system
{


   // A blocking TLS client connection over TCP. The peer's certificate chain must check out
   // against the system's roots (and the extra file, when one is named) and its names must
   // hold the host; otherwise connect raises and nothing is sent. The crypto engine
   // implements it; here every operation raises interface_only.
   class tls_connection :
      virtual public ::particle
   {
   public:


      // PEM certificates trusted beside the system's roots; empty: none.
      ::string m_strCertificateAuthorityFile;


      tls_connection();
      ~tls_connection() override;


      // At least TLS 1.2; the host is sent as the server name unless it is an address.
      virtual void connect(const ::scoped_string & scopedstrHost, int iPort, int iTimeoutSeconds);
      // Everything is sent.
      virtual void send(const void * p, long long iSize);
      // 0 at the peer's end of the stream.
      virtual long long receive(void * p, long long iSize);
      virtual void close();


   };


} // namespace operating_system
