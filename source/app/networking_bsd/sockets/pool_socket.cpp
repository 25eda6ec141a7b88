#include "networking_bsd/sockets/pool_socket.h"
#include "networking_bsd/sockets/tcp_socket.h"


namespace sockets_bsd
{


   pool_socket::pool_socket(::sockets::base_socket * psocket)
   {

      if (auto pother = implementation_of(psocket))
      {

         m_bTlsConnection = pother->IsSsl();

         if (auto ptcpsocket = dynamic_cast < ::sockets_bsd::tcp_socket * >(pother))
         {

            m_strTlsServerName = ptcpsocket->m_strSniHost;

         }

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


   bool pool_socket::serves_tls_request(bool bTls, const ::scoped_string & scopedstrTlsServerName) const
   {

      if (bTls != m_bTlsConnection)
      {

         return false;

      }

      return !bTls || m_strTlsServerName == ::string(scopedstrTlsServerName);

   }


} // namespace sockets_bsd
