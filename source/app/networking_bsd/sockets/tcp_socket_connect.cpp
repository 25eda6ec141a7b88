#include <winsock2.h>

#include "networking_bsd/sockets/tcp_socket.h"

#include "networking_bsd/networking/address.h"
#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/socket_handler.h"
#include "veru/exception/exception.h"
#include "veru/networking/networking.h"
#include "veru/trace/trace_statement.h"


namespace sockets_bsd
{


   namespace
   {


      ::string address_and_port_text(::networking::address * paddress)
      {

         ::string str;

         str.format("%s:%d", paddress->address_text().c_str(), (int) paddress->get_port());

         return str;

      }


      // The any-address of the family with port 0.
      ::pointer < ::networking::address > any_address_of(::particle * pparticle, ::networking::address * paddress)
      {

         auto pbind = ::pointer < ::networking_bsd::address >::initialize_new(pparticle, new ::networking_bsd::address());

         pbind->set_family(paddress->is_ipv6() ? ::networking_bsd::family_ip6 : ::networking_bsd::family_ip4);

         return pbind;

      }


   } // namespace


   bool tcp_socket::open(const ::scoped_string & scopedstrHost, unsigned short uPort)
   {

      auto pnetworking = networking();

      if (::is_null(pnetworking))
      {

         SetCloseAndDelete(true);

         return false;

      }

      int iFamily = 0;

      while (true)
      {

         SetCloseAndDelete(false);

         ::pointer < ::networking::address > paddress;

         if (!IsIpv6() || iFamily != 0)
         {

            trace_information() << "::networking_bsd::tcp_socket::open IsIpv6() false";

            iFamily = iFamily == 0 ? address_family() : 1;

            paddress = pnetworking->create_address(scopedstrHost, iFamily, uPort);

         }
         else
         {

            trace_information() << "::networking_bsd::tcp_socket::open IsIpv6() true";

            paddress = pnetworking->create_ip6_address(scopedstrHost, uPort);

            iFamily = 2;

         }

         if (!paddress)
         {

            SetCloseAndDelete(true);

            return false;

         }

         if (open(paddress, any_address_of(this, paddress), false))
         {

            return true;

         }

         if (iFamily == 1)
         {

            return false;

         }

         // Without a preference of its own the first choice was the default: the next is family 1.
         iFamily = 2;

      }

   }


   bool tcp_socket::open(::networking::address * paddress, ::networking::address * paddressBind, bool bSkipSocks)
   {

      auto paddressBsd = dynamic_cast < ::networking_bsd::address * >(paddress);

      if (paddressBsd)
      {

         trace_information() << "open address = " << address_and_port_text(paddressBsd);

      }

      if (!paddressBsd || !paddressBsd->is_valid())
      {

         trace_error() << "open Invalid ::networking::address";

         SetCloseAndDelete(true);

         return false;

      }

      if (is_connecting())
      {

         set_connecting(false);

      }

      ::sockets::socket_id socketid;

      try
      {

         socketid = create_socket(paddressBsd->family(), "tcp");

      }
      catch (const ::exception &)
      {

         return false;

      }

      u_long ulNonBlocking = 1;

      if (::ioctlsocket((SOCKET) socketid, FIONBIO, &ulNonBlocking) != 0)
      {

         auto iError = ::networking_bsd::networking_last_error();

         trace_error() << "ioctlsocket(FIONBIO) " << iError;

         SetCloseAndDelete(true);

         socket_close(socketid);

         return false;

      }

      m_bNonBlocking = true;

      set_is_client();

      set_client_remote_address(paddress);

      if (auto pbind = dynamic_cast < ::networking_bsd::address * >(paddressBind); pbind && pbind->get_port() != 0)
      {

         ::bind((SOCKET) socketid, pbind->sockaddr_data(), pbind->address_length());

      }

      return connect_descriptor(socketid, paddress, paddressBind, bSkipSocks);

   }


   bool tcp_socket::connect_descriptor(::sockets::socket_id socketid, ::networking::address * paddress, ::networking::address * paddressBind, bool bSkipSocks)
   {

      ::pointer < ::networking::address > paddressConnect = paddress;

      SetSocks4(false);

      bSkipSocks = bSkipSocks || m_bSocks4Direct;

      m_bSocks4Direct = false;

      ::string strSocks4Host;

      unsigned short uSocks4Port = 0;

      ::string strSocks4UserId;

      socks4_settings(strSocks4Host, uSocks4Port, strSocks4UserId);

      if (!bSkipSocks && !strSocks4Host.is_empty() && uSocks4Port != 0)
      {

         auto pnetworking = networking();

         auto paddressSocks4 = ::is_set(pnetworking) ? pnetworking->create_address(strSocks4Host, 0, uSocks4Port) : ::pointer < ::networking::address >();

         if (paddressSocks4 && paddressSocks4->is_valid())
         {

            SetSocks4(true);

            paddressConnect = paddressSocks4;

         }
         else if (!socks4_try_direct())
         {

            // Nothing was connected: reporting the connection as made would be a lie.
            trace_error() << "open: the SOCKS4 server " << strSocks4Host << " has no address";

            socket_close(socketid);

            SetCloseAndDelete(true);

            event_target()->OnConnectFailure();

            return false;

         }

      }

      SetRemoteAddress(paddress);

      auto pconnect = dynamic_cast < ::networking_bsd::address * >(paddressConnect.get());

      auto iResult = ::connect((SOCKET) socketid, pconnect->sockaddr_data(), pconnect->address_length());

      auto iError = iResult == SOCKET_ERROR ? ::networking_bsd::networking_last_error() : 0;

      if (iResult == SOCKET_ERROR && iError != WSAEWOULDBLOCK && iError != 0)
      {

         if (IsSocks4() && socks4_try_direct())
         {

            socket_close(socketid);

            return open(paddress, paddressBind, true);

         }

         if (!m_bReconnect)
         {

            trace_error() << "connect: failed " << iError << " " << ::networking_bsd::networking_error_text(iError);

            SetCloseAndDelete(true);

            socket_close(socketid);

            return false;

         }

         trace_error() << "connect: failed, reconnect pending " << iError << " " << ::networking_bsd::networking_error_text(iError);

         Attach(socketid);

         set_connecting(true);

      }
      else if (iResult == SOCKET_ERROR)
      {

         trace_information() << "Connecting...";

         Attach(socketid);

         set_connecting(true);

      }
      else
      {

         Attach(socketid);

         SetCallOnConnect(true);

      }

      // A socket that connects again after a retry or a reconnection is already in its handler:
      // it needs to hear of the connection, which the handler sets only when it takes a socket in.
      if (is_connecting())
      {

         set_interests(!m_bReadDisabled, true, true);

      }

      touch_connect_time();

      return true;

   }


   void tcp_socket::socks4_settings(::string & strHost, unsigned short & uPort, ::string & strUserId)
   {

      strHost = m_strSocks4Host;

      uPort = m_uSocks4Port;

      strUserId = m_strSocks4UserId;

      if (!strHost.is_empty())
      {

         return;

      }

      if (auto phandler = engine_handler())
      {

         strHost = phandler->get_socks4_host();

         uPort = phandler->get_socks4_port();

         strUserId = phandler->get_socks4_userid();

      }

   }


   bool tcp_socket::socks4_try_direct()
   {

      auto phandler = engine_handler();

      return phandler && phandler->get_socks4_try_direct();

   }


   bool tcp_socket::may_retry_connection()
   {

      auto iRetry = get_connection_retry();

      return iRetry == -1 || (iRetry != 0 && get_connection_retries() < iRetry);

   }


   void tcp_socket::fail_connection()
   {

      set_connecting(false);

      SetCloseAndDelete(true);

      event_target()->OnConnectFailure();

   }


   void tcp_socket::OnWrite()
   {

      if (is_property_true("from_pool") && CallOnConnect())
      {

         SetCallOnConnect(false);

         SetConnected(true);

         event_target()->OnConnect();

         return;

      }

      if (!is_connecting())
      {

         drain_output();

         return;

      }

      auto iError = get_socket_error();

      m_iReadInterest = m_bReadDisabled ? 0 : 1;

      m_iWriteInterest = 0;

      if (iError == 0)
      {

         set_connecting(false);

         SetCallOnConnect(true);

         return;

      }

      trace_error() << "tcp: connect failed " << iError << " " << ::networking_bsd::networking_error_text(iError);

      if (IsSocks4())
      {

         OnSocks4ConnectFailed();

         return;

      }

      if (may_retry_connection())
      {

         return;

      }

      fail_connection();

   }


   void tcp_socket::OnException()
   {

      if (!is_connecting())
      {

         ::sockets_bsd::base_socket::OnException();

         return;

      }

      if (IsSocks4())
      {

         OnSocks4ConnectFailed();

         return;

      }

      if (may_retry_connection())
      {

         char chaOutOfBand[1024];

         auto iReceived = ::recv((SOCKET) GetSocketId(), chaOutOfBand, sizeof(chaOutOfBand), MSG_OOB);

         trace_information() << "got " << iReceived << " bytes of Out of Band Data";

         return;

      }

      fail_connection();

   }


   void tcp_socket::on_connection_timeout()
   {

      trace_error() << "connect: connect timeout";

      m_estatusSocket = ::error_connection_timed_out;

      if (IsSocks4())
      {

         OnSocks4ConnectFailed();

      }
      else if (may_retry_connection())
      {

         increase_connection_retries();

         if (event_target()->OnConnectRetrying())
         {

            SetRetryClientConnect(true);

         }
         else
         {

            SetCloseAndDelete(true);

            event_target()->OnConnectFailure();

         }

      }
      else
      {

         SetCloseAndDelete(true);

         event_target()->OnConnectFailure();

      }

      set_connecting(false);

   }


} // namespace sockets_bsd
