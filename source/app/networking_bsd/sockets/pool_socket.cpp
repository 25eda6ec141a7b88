#include "networking_bsd/sockets/pool_socket.h"
#include "networking_bsd/sockets/tcp_socket.h"


namespace sockets_bsd
{


   pool_socket::pool_socket(::sockets::base_socket * psocket)
   {

      if (auto ptcpsocket = dynamic_cast < ::sockets_bsd::tcp_socket * >(implementation_of(psocket)))
      {

         m_peercheck = ptcpsocket->peer_check();

      }

      copy_connection(psocket);

   }


   pool_socket::~pool_socket() = default;


   void pool_socket::OnRead()
   {

      trace_information() << "OnRead: data on hibernating socket";

      SetCloseAndDelete(true);

      set_lost();

   }


   bool pool_socket::serves_request(const ::sockets_bsd::tls_peer_check & peercheck) const
   {

      return m_peercheck == peercheck;

   }


} // namespace sockets_bsd
