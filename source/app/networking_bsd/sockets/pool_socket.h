#pragma once


#include "networking_bsd/sockets/socket.h"
#include "networking_bsd/sockets/tls_peer_check.h"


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
      // How the kept connection's handshake checked its server (nothing for a plain one).
      ::sockets_bsd::tls_peer_check m_peercheck;


      explicit pool_socket(::sockets::base_socket * psocket);
      ~pool_socket() override;


      // An idle kept connection expects nothing: it is closed and never handed out.
      void OnRead() override;

      // A plain connection serves only plain requests; a TLS one only TLS requests that check
      // the server as its handshake did: a request trusting other roots, or checking another
      // name or none, is verified on a connection of its own.
      bool serves_request(const ::sockets_bsd::tls_peer_check & peercheck) const;


   };


} // namespace sockets_bsd
