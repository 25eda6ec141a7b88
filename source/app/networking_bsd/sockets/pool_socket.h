#pragma once


#include "networking_bsd/sockets/socket.h"


namespace sockets_bsd
{


   // A kept idle connection: made from a socket, it takes over the socket's descriptor, TLS state
   // and key password, so that the socket can be dropped without closing the connection. Dropped
   // from the pool without being taken, it closes the connection.
   class pool_socket :
      virtual public ::sockets_bsd::socket
   {
   public:


      unsigned char m_uchPoolEntry = 1;
      // Whether the kept connection runs TLS, and the server name its handshake was made for.
      bool m_bTlsConnection = false;
      ::string m_strTlsServerName;


      explicit pool_socket(::sockets::base_socket * psocket);
      ~pool_socket() override;


      // An idle kept connection expects nothing: it is closed and never handed out.
      void OnRead() override;

      // A plain connection serves only plain requests; a TLS one only TLS requests for the very
      // server name it was made for.
      bool serves_tls_request(bool bTls, const ::scoped_string & scopedstrTlsServerName) const;


   };


} // namespace sockets_bsd
