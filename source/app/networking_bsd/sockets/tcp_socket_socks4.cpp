#include "networking_bsd/sockets/tcp_socket.h"

#include "networking_bsd/networking/address.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>
#include <cstring>


namespace sockets_bsd
{


   namespace
   {


      constexpr unsigned char g_uchSocks4Version = 4;
      constexpr unsigned char g_uchSocks4Connect = 1;
      constexpr unsigned char g_uchSocks4Granted = 90;
      constexpr unsigned char g_uchSocks4FirstFailure = 91;
      constexpr unsigned char g_uchSocks4LastFailure = 93;


   } // namespace


   // The request: version, command, destination port and IPv4 address as the client remote
   // address holds them (network order), then the user id and its terminating zero.
   void tcp_socket::OnSocks4Connect()
   {

      unsigned char uchaRequest[socks4_request_size] = {};

      uchaRequest[0] = g_uchSocks4Version;

      uchaRequest[1] = g_uchSocks4Connect;

      auto paddress = dynamic_cast < ::networking_bsd::address * >(m_paddressClientRemote.get());

      if (paddress && paddress->family() == ::networking_bsd::family_ip4)
      {

         // sockaddr_in: the port at bytes 2 and 3, the address at bytes 4 to 7.
         ::memcpy(uchaRequest + 2, paddress->m_sockaddr + 2, 6);

      }

      ::string strSocks4Host;

      unsigned short uSocks4Port = 0;

      ::string strUserId;

      socks4_settings(strSocks4Host, uSocks4Port, strUserId);

      auto iUserIdLength = ::std::min < ::memsize >(strUserId.length(), socks4_request_size - 9);

      ::memcpy(uchaRequest + 8, strUserId.c_str(), (size_t) iUserIdLength);

      write(uchaRequest, iUserIdLength + 9);

      m_iSocks4State = 0;

   }


   // Fields are taken as they arrive; true while more bytes are needed.
   bool tcp_socket::OnSocks4Read()
   {

      switch (m_iSocks4State)
      {
      case 0:
         m_circularfileInput.read(&m_uchSocks4Version, 1);
         m_iSocks4State = 1;
         return false;
      case 1:
         m_circularfileInput.read(&m_uchSocks4Code, 1);
         m_iSocks4State = 2;
         return false;
      case 2:
         if (get_input_length() < 2)
         {
            return true;
         }
         m_circularfileInput.read(&m_uSocks4ReplyPort, 2);
         m_iSocks4State = 3;
         return false;
      default:
         break;
      }

      if (get_input_length() < 4)
      {

         return true;

      }

      m_circularfileInput.read(&m_uSocks4ReplyAddress, 4);

      SetSocks4(false);

      if (m_uchSocks4Code == g_uchSocks4Granted)
      {

         event_target()->OnConnect();

         trace_information() << "OnSocks4Read: Connection established";

      }
      else if (m_uchSocks4Code >= g_uchSocks4FirstFailure && m_uchSocks4Code <= g_uchSocks4LastFailure)
      {

         trace_error() << "OnSocks4Read: socks4 server reports connect failed";

         fail_connection();

      }
      else
      {

         trace_error() << "OnSocks4Read: socks4 server unrecognized response";

         SetCloseAndDelete(true);

      }

      return false;

   }


   void tcp_socket::OnSocks4ConnectFailed()
   {

      trace_warning() << "OnSocks4ConnectFailed: connection to socks4 server failed, trying direct connection";

      if (socks4_try_direct())
      {

         m_bSocks4Direct = true;

         SetRetryClientConnect(true);

         return;

      }

      fail_connection();

   }


} // namespace sockets_bsd
