#include <winsock2.h>

#include "networking_bsd/sockets/tcp_socket.h"


namespace sockets_bsd
{


   tcp_socket::tcp_socket() = default;


   tcp_socket::~tcp_socket() = default;


   void tcp_socket::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

   }


   long long tcp_socket::finalize()
   {

      return ::sockets_bsd::base_socket::finalize();

   }


   void tcp_socket::OnRead()
   {

      auto iRead = ::recv((SOCKET) GetSocketId(), m_chaRead, (int) read_size, 0);

      if (iRead <= 0)
      {

         set_lost();

         SetCloseAndDelete(true);

         return;

      }

      OnRawData(m_chaRead, iRead);

   }


   void tcp_socket::OnLine(const ::string & strLine)
   {

      ::sockets_bsd::base_socket::OnLine(strLine);

   }


   void tcp_socket::OnRawData(char * p, ::memsize iSize)
   {

      ::sockets_bsd::base_socket::OnRawData(p, iSize);

   }


   void tcp_socket::OnData(char * p, ::memsize iSize)
   {

      ::sockets_bsd::base_socket::OnData(p, iSize);

   }


   void tcp_socket::SetLineProtocol(bool bLineProtocol)
   {

      ::sockets_bsd::base_socket::SetLineProtocol(bLineProtocol);

   }


} // namespace sockets_bsd
