#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "networking_bsd/sockets/listen_socket_impl.h"

#include "networking_bsd/networking/address.h"
#include "networking_bsd/networking/networking.h"
#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/connection_bound.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/sockets/base_socket_handler.h"
#include "veru/trace/trace_statement.h"

#include <cstring>


namespace sockets_bsd
{


   namespace
   {


      ::string last_winsock_error_line()
      {

         auto iError = ::networking_bsd::networking_last_error();

         ::string str;

         str.format("%d, %s", iError, ::networking_bsd::networking_error_text(iError).c_str());

         return str;

      }


      // The remote address of an accepted connection: an IPv6 one keeps the length accept
      // gave, an IPv4 one is 16 bytes, any other family is an empty address.
      ::pointer < ::networking_bsd::address > accepted_address(::particle * pparticleOwner, const unsigned char * psockaddr, int iLength)
      {

         auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(pparticleOwner, new ::networking_bsd::address());

         auto iFamily = ((const ::sockaddr *) psockaddr)->sa_family;

         if (iFamily == AF_INET6)
         {

            auto iCopy = iLength < 1 ? (int) sizeof(::sockaddr_in6) : iLength;

            ::memcpy(paddress->m_sockaddr, psockaddr, (size_t) ::std::min(iCopy, (int) sizeof(paddress->m_sockaddr)));

            paddress->m_iLength = iCopy;

         }
         else if (iFamily == AF_INET)
         {

            ::memcpy(paddress->m_sockaddr, psockaddr, sizeof(::sockaddr_in));

            paddress->m_iLength = iLength < 1 ? (int) sizeof(::sockaddr_in) : iLength;

         }
         else
         {

            return paddress;

         }

         paddress->on_address_written();

         paddress->on_port_written();

         return paddress;

      }


   } // namespace


   listen_socket_impl::listen_socket_impl() :
      m_pconnectionboundAccepted(std::make_shared < ::sockets_bsd::connection_bound >(open_connection_limit))
   {

   }


   listen_socket_impl::~listen_socket_impl() = default;


   void listen_socket_impl::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

   }


   long long listen_socket_impl::finalize()
   {

      return ::sockets_bsd::base_socket::finalize();

   }


   void listen_socket_impl::set_ssl_certificate(const ::scoped_string & scopedstrCertificate)
   {

      m_strSslServerCertificate = scopedstrCertificate;

   }


   void listen_socket_impl::set_ssl_cipher_list(const ::scoped_string & scopedstrCipherList)
   {

      m_strSslServerCipherList = scopedstrCipherList;

   }


   int listen_socket_impl::Bind(::networking::address * paddress, const ::scoped_string & scopedstrProtocol, int iDepth)
   {

      ::pointer < ::networking_bsd::address > paddressBsd(dynamic_cast < ::networking_bsd::address * >(paddress));

      if (!paddressBsd)
      {

         trace_fatal() << "Bind: the address is not a Windows Sockets address";

         return -1;

      }

      m_iBoundPort = paddressBsd->get_port();

      ::sockets::socket_id socketid;

      try
      {

         socketid = create_socket(paddressBsd->family(), scopedstrProtocol);

      }
      catch (const ::exception &)
      {

         return -1;

      }

      if (::bind((SOCKET) socketid, paddressBsd->sockaddr_data(), paddressBsd->address_length()) == SOCKET_ERROR)
      {

         trace_fatal() << "bind() failed for port " << m_iBoundPort << ", " << last_winsock_error_line();

         socket_close(socketid);

         return -1;

      }

      auto pnetworking = networking();

      trace_information() << "bind() succeeded for address " << (pnetworking ? pnetworking->address_ip_text(paddressBsd) : ::string()) << " and port " << m_iBoundPort << " with socket " << (long long) socketid;

      if (::listen((SOCKET) socketid, iDepth) == SOCKET_ERROR)
      {

         auto iError = ::networking_bsd::networking_last_error();

         trace_fatal() << "listen" << last_winsock_error_line();

         socket_close(socketid);

         ::string strMessage;

         strMessage.format("%d: %s", m_iBoundPort, ::networking_bsd::networking_error_text(iError).c_str());

         ::throw_exception_with_message(strMessage);

      }

      trace_information() << "listen() succeeded with depth " << iDepth << " for socket " << (long long) socketid << " at thread " << (long long) (::INT_PTR) ::GetCurrentThread() << "(" << (long long) ::GetCurrentThreadId() << ")";

      m_iDepth = iDepth;

      Attach(socketid);

      return 0;

   }


   int listen_socket_impl::Bind(const ::scoped_string & scopedstrInterface, unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth)
   {

      auto pnetworking = networking();

      auto paddress = ::is_set(pnetworking) ? pnetworking->create_address(scopedstrInterface, address_family(), uPort) : ::pointer < ::networking::address >();

      if (!paddress || !paddress->is_valid())
      {

         trace_fatal() << "Bind: name resolution of interface name failed";

         return -1;

      }

      return Bind(paddress, scopedstrProtocol, iDepth);

   }


   int listen_socket_impl::Bind(const ::scoped_string & scopedstrInterface, unsigned short uPort, int iDepth)
   {

      return Bind(scopedstrInterface, uPort, "tcp", iDepth);

   }


   int listen_socket_impl::Bind(unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth)
   {

      if (IsIpv6())
      {

         const unsigned char uchaLoopback6[16] = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 };

         return Bind(uchaLoopback6, uPort, scopedstrProtocol, iDepth);

      }

      return Bind((unsigned int) ::htonl(INADDR_LOOPBACK), uPort, scopedstrProtocol, iDepth);

   }


   int listen_socket_impl::Bind(unsigned short uPort, int iDepth)
   {

      return Bind(uPort, "tcp", iDepth);

   }


   int listen_socket_impl::Bind(const unsigned char * pbIp6, unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth)
   {

      auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(this, new ::networking_bsd::address());

      paddress->set_ip6(pbIp6, uPort);

      return Bind(paddress, scopedstrProtocol, iDepth);

   }


   int listen_socket_impl::Bind(const unsigned char * pbIp6, unsigned short uPort, int iDepth)
   {

      return Bind(pbIp6, uPort, "tcp", iDepth);

   }


   int listen_socket_impl::Bind(unsigned int uIp4, unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth)
   {

      auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(this, new ::networking_bsd::address());

      paddress->set_family(::networking_bsd::family_ip4);

      ::memcpy(paddress->ip4_bytes(), &uIp4, 4);

      paddress->set_port(uPort);

      return Bind(paddress, scopedstrProtocol, iDepth);

   }


   int listen_socket_impl::Bind(unsigned int uIp4, unsigned short uPort, int iDepth)
   {

      return Bind(uIp4, uPort, "tcp", iDepth);

   }


   ::sockets::socket_id listen_socket_impl::do_accept(::sockets::socket_id socketid, void * psockaddr, int * piLength)
   {

      return (::sockets::socket_id) ::accept((SOCKET) socketid, (::sockaddr *) psockaddr, piLength);

   }


   void listen_socket_impl::close()
   {

      if (GetSocketId() == ::sockets::invalid_socket_id)
      {

         return;

      }

      socket_close(GetSocketId());

      m_socket = ::sockets::invalid_socket_id;

   }


   int listen_socket_impl::get_depth()
   {

      return m_iDepth;

   }


   ::sockets::base_socket * listen_socket_impl::base_socket_impl()
   {

      return nullptr;

   }


   ::sockets::base_socket * listen_socket_impl::base_socket_composite()
   {

      return m_plistensocketimplComposite;

   }


   unsigned short listen_socket_impl::GetPort()
   {

      return ::sockets_bsd::base_socket::GetPort();

   }


   bool listen_socket_impl::Ready()
   {

      return ::sockets_bsd::base_socket::Ready();

   }


   // At the bound a connection waits in the listen queue, where the system keeps it, until an
   // open one closes or gives way.
   void listen_socket_impl::OnRead()
   {

      auto pplace = m_pconnectionboundAccepted->take(std::chrono::milliseconds(accept_wait_milliseconds));

      if (!pplace)
      {

         return;

      }

      bool bPlaceTaken = false;

      try
      {

         bPlaceTaken = accept_connection(pplace);

      }
      catch (...)
      {

         m_pconnectionboundAccepted->give_back(pplace);

         throw;

      }

      if (!bPlaceTaken)
      {

         m_pconnectionboundAccepted->give_back(pplace);

      }

   }


   bool listen_socket_impl::accept_connection(const std::shared_ptr < ::sockets_bsd::connection_place > & pplace)
   {

      alignas(8) unsigned char sockaddr[28] = {};

      int iLength = (int) sizeof(sockaddr);

      auto s = ::accept((SOCKET) GetSocketId(), (::sockaddr *) sockaddr, &iLength);

      if (s == INVALID_SOCKET)
      {

         trace_error() << "accept" << last_winsock_error_line();

         return false;

      }

      auto socketid = (::sockets::socket_id) s;

      print_line_out("listen_socket_impl::OnRead accept succeeded");

      auto phandler = socket_handler();

      if (::is_set(phandler) && !phandler->ok_to_accept(this))
      {

         trace_warning() << "accept: -1 Not OK to accept";

         socket_close(socketid);

         return false;

      }

      auto iCount = ::is_set(phandler) ? phandler->get_count() : 0;

      if (iCount >= handler_socket_limit)
      {

         trace_fatal() << "accept " << iCount << " base_socket_handler fd_set limit reached";

         socket_close(socketid);

         return false;

      }

      // A socket that is not detached would run on this handler's thread: the connection is
      // refused before anything starts, instead of throwing out of the handler's dispatch.
      if (!m_plistensocketimplComposite || !m_plistensocketimplComposite->DetachAccepted())
      {

         print_line_out("listen_socket_impl::OnRead Exception... is it not detached?!?!");

         trace_error() << "listen_socket_impl::OnRead Exception... is it not detached?!?!";

         socket_close(socketid);

         return false;

      }

      auto psocket = create_accepted_socket(socketid, sockaddr, iLength);

      if (!psocket)
      {

         return false;

      }

      auto pimpl = implementation_of(psocket);

      auto psocketbsd = dynamic_cast < ::sockets_bsd::socket * >(pimpl);

      if (!psocketbsd)
      {

         return false;

      }

      psocketbsd->m_pconnectionbound = m_pconnectionboundAccepted;

      psocketbsd->m_pconnectionplace = pplace;

      if (pimpl->IsSsl())
      {

         pimpl->OnSSLAccept();

         print_line_out("listen_socket_impl::OnRead B");

      }
      else
      {

         pimpl->OnAccept();

         print_line_out("listen_socket_impl::OnRead C");

      }

      pimpl->prepare_detach();

      print_line_out("listen_socket_impl::OnRead D");

      if (::is_set(phandler))
      {

         phandler->add(psocket);

      }

      return true;

   }


   ::pointer < ::sockets::base_socket > listen_socket_impl::create_accepted_socket(::sockets::socket_id socketid, const unsigned char * psockaddr, int iLength)
   {

      ::pointer < ::sockets::base_socket > psocket;

      if (m_plistensocketimplComposite)
      {

         psocket = m_plistensocketimplComposite->create_incoming_socket();

      }

      auto pimpl = implementation_of(psocket);

      if (!pimpl)
      {

         trace_error() << "listen_socket_impl::OnRead no socket was made for the connection";

         socket_close(socketid);

         return {};

      }

      pimpl->touch_times();

      if (auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(networking()))
      {

         __atomic_fetch_add(&pnetworking->m_iConnectionSerial, 1, __ATOMIC_RELAXED);

      }

      pimpl->m_strSslServerCertificate = m_strSslServerCertificate;

      pimpl->m_strSslServerCipherList = m_strSslServerCipherList;

      pimpl->SetSsl(IsSsl());

      pimpl->SetIpv6(IsIpv6());

      print_line_out("listen_socket_impl::OnRead 1");

      pimpl->set_parent(this);

      print_line_out("listen_socket_impl::OnRead 2");

      pimpl->Attach(socketid);

      // An accepted descriptor inherits the listener's blocking mode; a TLS handshake read on a
      // blocking one would hold its thread for as long as the peer stays silent.
      pimpl->SetNonblocking(true);

      print_line_out("listen_socket_impl::OnRead 3");

      pimpl->on_socket_options(m_iAddressFamily, m_iSocketType, m_iProtocolNumber, socketid);

      print_line_out("listen_socket_impl::OnRead 4");

      auto paddressRemote = accepted_address(pimpl, psockaddr, iLength);

      print_line_out("listen_socket_impl::OnRead 5");

      pimpl->SetRemoteAddress(paddressRemote);

      print_line_out("listen_socket_impl::OnRead 6");

      pimpl->m_iBoundPort = m_iBoundPort;

      print_line_out("listen_socket_impl::OnRead 7");

      pimpl->SetConnected(true);

      print_line_out("listen_socket_impl::OnRead 8");

      pimpl->OnInit();

      print_line_out("listen_socket_impl::OnRead 9");

      pimpl->SetDeleteByHandler(true);

      print_line_out("listen_socket_impl::OnRead A");

      return psocket;

   }


} // namespace sockets_bsd
