#include "veru/sockets/base_socket.h"

#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/file/file.h"
#include "veru/networking/address.h"
#include "veru/networking/networking.h"
#include "veru/platform/system.h"
#include "veru/sockets/forward_to_implementation.h"
#include "veru/sockets/socket_thread.h"
#include "veru/trace/trace_category.h"
#include "veru/trace/trace_statement.h"

#include <utility>


namespace sockets
{


   namespace
   {


      bool has_other_implementation(::sockets::base_socket * psocket)
      {

         auto pimpl = psocket->base_socket_impl();

         return ::is_set(pimpl) && pimpl != psocket;

      }


   } // namespace


   base_socket::base_socket() = default;


   base_socket::~base_socket() = default;


   ::string base_socket::composite_text()
   {

      auto pcomposite = base_socket_composite();

      if (::is_null(pcomposite) || pcomposite == this)
      {

         return {};

      }

      return pcomposite->composite_text();

   }


   ::pointer < ::sockets::socket_thread > base_socket::create_socket_thread()
   {

      ::pointer < ::sockets::socket_thread > psocketthread;

      ::factory::__øconstruct(this, factory_map(), psocketthread);

      return psocketthread;

   }


   void base_socket::detach()
   {

      SetDetach(true);

      auto psocketthread = create_socket_thread();

      if (!psocketthread)
      {

         trace_error() << "base_socket::detach: no socket thread, the connection is closed";

         close();

         return;

      }

      psocketthread->transfer(this);

   }


   int base_socket::address_family()
   {

      if (m_iAddressFamilyMode != 0)
      {

         return m_iAddressFamilyMode;

      }

      auto pnetworking = networking();

      return ::is_set(pnetworking) ? pnetworking->m_iDefaultAddressFamilyMode : 0;

   }


   void base_socket::switch_address_family()
   {

      auto pnetworking = networking();

      if (::is_null(pnetworking))
      {

         return;

      }

      auto is_available = [pnetworking](int iMode)
      {

         return iMode == ::networking::e_address_family_mode_ip4 ? pnetworking->has_ip4_internet() : pnetworking->has_ip6_internet();

      };

      int iFirst = address_family() == ::networking::e_address_family_mode_ip6 ? ::networking::e_address_family_mode_ip4 : ::networking::e_address_family_mode_ip6;

      int iSecond = iFirst == ::networking::e_address_family_mode_ip4 ? ::networking::e_address_family_mode_ip6 : ::networking::e_address_family_mode_ip4;

      if (is_available(iFirst))
      {

         m_iAddressFamilyMode = iFirst;

      }
      else if (is_available(iSecond))
      {

         m_iAddressFamilyMode = iSecond;

      }

   }


   ::sockets::base_socket * base_socket::base_socket_impl()
   {

      return nullptr;

   }


   ::sockets::base_socket * base_socket::base_socket_composite()
   {

      return nullptr;

   }


   ::sockets::stream_socket * base_socket::stream_socket_impl()
   {

      return nullptr;

   }


   ::sockets::stream_socket * base_socket::stream_socket_composite()
   {

      return nullptr;

   }


   ::sockets::tcp_socket * base_socket::tcp_socket_impl()
   {

      return nullptr;

   }


   ::sockets::tcp_socket * base_socket::tcp_socket_composite()
   {

      return nullptr;

   }


   ::sockets::base_socket * base_socket::base_socket_impl() const
   {

      return const_cast < base_socket * >(this)->base_socket_impl();

   }


   ::sockets::base_socket * base_socket::base_socket_composite() const
   {

      return const_cast < base_socket * >(this)->base_socket_composite();

   }


   ::sockets::stream_socket * base_socket::stream_socket_impl() const
   {

      return const_cast < base_socket * >(this)->stream_socket_impl();

   }


   ::sockets::stream_socket * base_socket::stream_socket_composite() const
   {

      return const_cast < base_socket * >(this)->stream_socket_composite();

   }


   ::sockets::tcp_socket * base_socket::tcp_socket_impl() const
   {

      return const_cast < base_socket * >(this)->tcp_socket_impl();

   }


   ::sockets::tcp_socket * base_socket::tcp_socket_composite() const
   {

      return const_cast < base_socket * >(this)->tcp_socket_composite();

   }


   ::networking::networking * base_socket::networking()
   {

      auto psystem = ::platform::current_system();

      return ::is_set(psystem) ? psystem->networking() : nullptr;

   }


   void base_socket::init_ssl_server_context()
   {

   }


   bool base_socket::Ready()
   {

      auto pimpl = base_socket_impl();

      return ::is_set(pimpl) && pimpl != this && pimpl->Ready();

   }


   bool base_socket::Ready() const
   {

      return const_cast < base_socket * >(this)->Ready();

   }


   // The implementation answers it (and warns there); only a socket without one warns here.
   unsigned short base_socket::GetPort()
   {

      if (has_other_implementation(this))
      {

         return base_socket_impl()->GetPort();

      }

      trace_warning() << "GetPort only implemented for listen_socket";

      return 0;

   }


   void base_socket::OnDelete()
   {

   }


   void base_socket::OnConnect()
   {

   }


   void base_socket::OnAccept()
   {

   }


   bool base_socket::set_ip_pktinfo(bool)
   {

      throw ::interface_only();

   }


   bool base_socket::set_ip_recvtos(bool)
   {

      throw ::interface_only();

   }


   bool base_socket::set_ip_recvttl(bool)
   {

      throw ::interface_only();

   }


   ::sockets::socket_id base_socket::GetSocketId()
   {

      if (!has_other_implementation(this))
      {

         return ::sockets::invalid_socket_id;

      }

      return base_socket_impl()->GetSocketId();

   }


   void base_socket::copy_connection(::sockets::base_socket * psocketOther)
   {

      if (::is_null(psocketOther))
      {

         return;

      }

      SetIpv6(psocketOther->IsIpv6());

      set_socket_type(psocketOther->get_socket_type());

      set_socket_protocol(psocketOther->get_socket_protocol());

      set_client_remote_address(psocketOther->get_client_remote_address());

      SetRemoteAddress(psocketOther->GetRemoteSocketAddress());

   }


   void base_socket::OnSocks4Connect()
   {

      if (has_other_implementation(this))
      {

         base_socket_impl()->OnSocks4Connect();

         return;

      }

      trace_information() << "Use with tcp_socket only";

   }


   void base_socket::OnSocks4ConnectFailed()
   {

      if (has_other_implementation(this))
      {

         base_socket_impl()->OnSocks4ConnectFailed();

         return;

      }

      trace_information() << "Use with tcp_socket only";

   }


   bool base_socket::OnSocks4Read()
   {

      if (has_other_implementation(this))
      {

         return base_socket_impl()->OnSocks4Read();

      }

      trace_information() << "Use with tcp_socket only";

      return false;

   }


   void base_socket::write(const void * p, ::memsize iSize)
   {

      if (has_other_implementation(this))
      {

         base_socket_impl()->write(p, iSize);

      }

   }


   ::memsize base_socket::write_raw(const void *, ::memsize)
   {

      throw ::interface_only();

   }


   bool base_socket::run()
   {

      if (has_other_implementation(this))
      {

         return base_socket_impl()->run();

      }

      return ::object::run();

   }


   long long base_socket::finalize()
   {

      m_psocketthread.release();

      m_pparticleHeld.release();

      return ::object::finalize();

   }


   int base_socket::trace_category()
   {

      return ::trace_category_socket;

   }


   ::trace_statement base_socket::prepare_trace_statement(::trace_statement && statement)
   {

      statement.m_iCategory = trace_category();

      return ::std::move(statement);

   }


   void base_socket::set_handler(::sockets::base_socket_handler * phandler)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_handler, phandler);

   }


   ::sockets::base_socket_handler * base_socket::socket_handler()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::socket_handler);

   }


   ::sockets::base_socket_handler * base_socket::master_socket_handler()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::master_socket_handler);

   }


   ::file::writable * base_socket::data_sink()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::data_sink);

   }


   void base_socket::free_ssl_session()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::free_ssl_session);

   }


   ::ssl_session_st * base_socket::get_ssl_session()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_ssl_session);

   }


   void base_socket::OnInit()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnInit);

   }


   void base_socket::close()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::close);

   }


   void base_socket::set_mark()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_mark);

   }


   bool base_socket::is_marked()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::is_marked);

   }


   unsigned short base_socket::get_bound_port()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_bound_port);

   }


   bool base_socket::is_connecting()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::is_connecting);

   }


   void base_socket::set_interests(bool bRead, bool bWrite, bool bException)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_interests, bRead, bWrite, bException);

   }


   ::sockets::base_socket * base_socket::get_parent()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_parent);

   }


   void base_socket::set_parent(::sockets::base_socket * psocketParent)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_parent, psocketParent);

   }


   void base_socket::on_set_parent()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::on_set_parent);

   }


   bool base_socket::SetNonblocking(bool bNonblocking)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::SetNonblocking, bNonblocking);

   }


   ::veru::time base_socket::uptime()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::uptime);

   }


   void base_socket::set_client_remote_address(::networking::address * paddress)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_client_remote_address, paddress);

   }


   ::pointer < ::networking::address > base_socket::get_client_remote_address()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_client_remote_address);

   }


   unsigned long long base_socket::get_bytes_sent(bool bClear)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_bytes_sent, bClear);

   }


   unsigned long long base_socket::get_bytes_received(bool bClear)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_bytes_received, bClear);

   }


   ::veru::time base_socket::last_activity_time()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::last_activity_time);

   }


   void base_socket::touch_connect_time()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::touch_connect_time);

   }


   void base_socket::touch_read_time()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::touch_read_time);

   }


   void base_socket::touch_write_time()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::touch_write_time);

   }


   void base_socket::set_connect_timeout(const ::veru::time & time)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_connect_timeout, time);

   }


   void base_socket::touch_times()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::touch_times);

   }


   void base_socket::set_timeout(const ::veru::time & time)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_timeout, time);

   }


   bool base_socket::timeout_elapsed()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::timeout_elapsed);

   }


   void base_socket::SetRemoteAddress(::networking::address * paddress)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetRemoteAddress, paddress);

   }


   void base_socket::OnRead()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnRead);

   }


   void base_socket::OnWrite()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnWrite);

   }


   void base_socket::OnException()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnException);

   }


   void base_socket::OnLine(const ::string & strLine)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnLine, strLine);

   }


   bool base_socket::OnLineOverLimit()
   {

      return false;

   }


   bool base_socket::awaits_request()
   {

      return false;

   }


   void base_socket::OnRawData(char * p, ::memsize iSize)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnRawData, p, iSize);

   }


   void base_socket::OnData(char * p, ::memsize iSize)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnData, p, iSize);

   }


   void base_socket::OnConnectFailure()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnConnectFailure);

   }


   bool base_socket::OnConnectRetrying()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::OnConnectRetrying);

   }


   void base_socket::OnReconnect()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnReconnect);

   }


   void base_socket::OnDisconnect()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnDisconnect);

   }


   void base_socket::on_timeout()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::on_timeout);

   }


   void base_socket::on_connection_timeout()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::on_connection_timeout);

   }


   void base_socket::set_error_status()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_error_status);

   }


   ::e_status base_socket::get_error_status()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_error_status);

   }


   void base_socket::SetDeleteByHandler(bool bDeleteByHandler)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetDeleteByHandler, bDeleteByHandler);

   }


   bool base_socket::IsDeleteByHandler()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsDeleteByHandler);

   }


   void base_socket::SetCloseAndDelete(bool bCloseAndDelete)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetCloseAndDelete, bCloseAndDelete);

   }


   bool base_socket::IsCloseAndDelete()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsCloseAndDelete);

   }


   long long base_socket::time_since_close()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::time_since_close);

   }


   void base_socket::set_read_disabled(bool bReadDisabled)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_read_disabled, bReadDisabled);

   }


   bool base_socket::is_read_disabled()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::is_read_disabled);

   }


   void base_socket::SetConnected(bool bConnected)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetConnected, bConnected);

   }


   bool base_socket::IsConnected()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsConnected);

   }


   void base_socket::set_lost()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_lost);

   }


   bool base_socket::is_lost()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::is_lost);

   }


   void base_socket::set_erased_by_handler(bool bErased)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_erased_by_handler, bErased);

   }


   bool base_socket::is_erased_by_handler()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::is_erased_by_handler);

   }


   unsigned short base_socket::get_remote_port()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_remote_port);

   }


   ::pointer < ::networking::address > base_socket::GetRemoteSocketAddress()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::GetRemoteSocketAddress);

   }


   bool base_socket::set_ip_tos(unsigned char uchTos)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_ip_tos, uchTos);

   }


   unsigned char base_socket::get_ip_tos()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_ip_tos);

   }


   bool base_socket::set_ip_ttl(int iTtl)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_ip_ttl, iTtl);

   }


   int base_socket::get_ip_ttl()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_ip_ttl);

   }


   bool base_socket::set_ip_hdrincl(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_ip_hdrincl, bOn);

   }


   bool base_socket::set_ip_multicast_ttl(int iTtl)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_ip_multicast_ttl, iTtl);

   }


   int base_socket::get_ip_multicast_ttl()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_ip_multicast_ttl);

   }


   bool base_socket::set_ip_multicast_loop(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_ip_multicast_loop, bOn);

   }


   bool base_socket::set_ip_recverr(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_ip_recverr, bOn);

   }


   bool base_socket::set_ip_mtu_discover(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_ip_mtu_discover, bOn);

   }


   int base_socket::get_ip_mtu()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_ip_mtu);

   }


   bool base_socket::get_so_acceptconn()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_so_acceptconn);

   }


   bool base_socket::set_so_broadcast(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_broadcast, bOn);

   }


   bool base_socket::set_so_debug(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_debug, bOn);

   }


   int base_socket::get_socket_error()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_socket_error);

   }


   bool base_socket::set_so_dontroute(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_dontroute, bOn);

   }


   bool base_socket::set_so_linger(short shOn, short shSeconds)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_linger, shOn, shSeconds);

   }


   bool base_socket::set_so_oobinline(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_oobinline, bOn);

   }


   bool base_socket::set_so_rcvlowat(int iBytes)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_rcvlowat, iBytes);

   }


   bool base_socket::set_so_sndlowat(int iBytes)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_sndlowat, iBytes);

   }


   bool base_socket::set_so_rcvbuf(int iBytes)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_rcvbuf, iBytes);

   }


   int base_socket::get_so_rcvbuf()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_so_rcvbuf);

   }


   bool base_socket::set_so_sndbuf(int iBytes)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_sndbuf, iBytes);

   }


   int base_socket::get_so_sndbuf()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_so_sndbuf);

   }


   int base_socket::get_so_type()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_so_type);

   }


   bool base_socket::set_so_reuseaddr(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_reuseaddr, bOn);

   }


   bool base_socket::set_so_keepalive(bool bOn)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_so_keepalive, bOn);

   }


   void base_socket::SetLineProtocol(bool bLineProtocol)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetLineProtocol, bLineProtocol);

   }


   bool base_socket::LineProtocol()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::LineProtocol);

   }


   bool base_socket::BareCarriageReturnSeen()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::BareCarriageReturnSeen);

   }


   void base_socket::OnSSLConnect()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnSSLConnect);

   }


   void base_socket::OnSSLAccept()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnSSLAccept);

   }


   void base_socket::OnSSLConnectFailure()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnSSLConnectFailure);

   }


   void base_socket::OnSSLAcceptFailure()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::OnSSLAcceptFailure);

   }


   bool base_socket::SSLNegotiate()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::SSLNegotiate);

   }


   bool base_socket::IsSsl()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsSsl);

   }


   void base_socket::SetSsl(bool bSsl)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetSsl, bSsl);

   }


   bool base_socket::IsSslNegotiate()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsSslNegotiate);

   }


   void base_socket::SetSslNegotiate(bool bNegotiate)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetSslNegotiate, bNegotiate);

   }


   bool base_socket::IsSslServer()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsSslServer);

   }


   void base_socket::SetSslServer(bool bServer)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetSslServer, bServer);

   }


   void base_socket::SetIpv6(bool bIpv6)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetIpv6, bIpv6);

   }


   bool base_socket::IsIpv6()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsIpv6);

   }


   void base_socket::set_is_client()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_is_client);

   }


   void base_socket::set_socket_type(int iType)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_socket_type, iType);

   }


   int base_socket::get_socket_type()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_socket_type);

   }


   void base_socket::set_socket_protocol(const ::scoped_string & scopedstrProtocol)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_socket_protocol, scopedstrProtocol);

   }


   ::string base_socket::get_socket_protocol()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_socket_protocol);

   }


   bool base_socket::is_pooling()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::is_pooling);

   }


   void base_socket::set_pooling(bool bPooling)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_pooling, bPooling);

   }


   void base_socket::set_retain()
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_retain);

   }


   bool base_socket::is_reusable()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::is_reusable);

   }


   bool base_socket::IsSocks4()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsSocks4);

   }


   void base_socket::SetSocks4(bool bSocks4)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetSocks4, bSocks4);

   }


   void base_socket::set_socks4_host(const ::scoped_string & scopedstrHost)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_socks4_host, scopedstrHost);

   }


   void base_socket::set_socks4_port(unsigned short uPort)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_socks4_port, uPort);

   }


   void base_socket::set_socks4_userid(const ::scoped_string & scopedstrUserId)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_socks4_userid, scopedstrUserId);

   }


   ::string base_socket::get_socks4_host()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_socks4_host);

   }


   unsigned short base_socket::get_socks4_port()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_socks4_port);

   }


   ::string base_socket::get_socks4_userid()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_socks4_userid);

   }


   void base_socket::SetDetached(bool bDetached)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetDetached, bDetached);

   }


   bool base_socket::IsDetached()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsDetached);

   }


   void base_socket::SetDetach(bool bDetach)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::SetDetach, bDetach);

   }


   bool base_socket::IsDetach()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::IsDetach);

   }


   bool base_socket::prepare_detach()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::prepare_detach);

   }


   void base_socket::set_detached_socket_handler(::sockets::base_socket_handler * phandler)
   {

      forward_to_implementation(base_socket_impl(), this, &base_socket::set_detached_socket_handler, phandler);

   }


   bool base_socket::set_traffic_file(const ::file::path & path)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_traffic_file, path);

   }


   ::pointer < ::file::file > base_socket::get_traffic_file()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_traffic_file);

   }


   bool base_socket::set_input_copy_file(const ::file::path & path)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::set_input_copy_file, path);

   }


   bool base_socket::Subscribe(int iTriggerAtom)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::Subscribe, iTriggerAtom);

   }


   bool base_socket::Unsubscribe(int iTriggerAtom)
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::Unsubscribe, iTriggerAtom);

   }


   ::string base_socket::get_url()
   {

      return forward_to_implementation(base_socket_impl(), this, &base_socket::get_url);

   }


} // namespace sockets
