#include "veru/sockets/tcp_socket.h"

#include "veru/factory/construct.h"
#include "veru/networking/address.h"
#include "veru/networking/networking.h"
#include "veru/sockets/forward_to_implementation.h"
#include "veru/trace/trace_statement.h"


namespace sockets
{


   tcp_socket::tcp_socket() = default;


   tcp_socket::~tcp_socket() = default;


   void tcp_socket::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

      if (m_ptcpsocketImpl || m_uchImplementation)
      {

         return;

      }

      ::factory::__øconstruct(this, factory_map(), m_ptcpsocketImpl);

      m_ptcpsocketImpl->m_ptcpsocketComposite = this;

      m_ptcpsocketImpl->m_uchImplementation = 1;

   }


   long long tcp_socket::finalize()
   {

      if (m_ptcpsocketImpl)
      {

         m_ptcpsocketImpl->finalize();

         m_ptcpsocketImpl.release();

      }

      return ::sockets::base_socket::finalize();

   }


   ::sockets::base_socket * tcp_socket::base_socket_impl()
   {

      if (m_ptcpsocketImpl)
      {

         return m_ptcpsocketImpl.get();

      }

      return this;

   }


   ::sockets::base_socket * tcp_socket::base_socket_composite()
   {

      if (::is_set(m_ptcpsocketComposite))
      {

         return m_ptcpsocketComposite;

      }

      return this;

   }


   ::sockets::stream_socket * tcp_socket::stream_socket_impl()
   {

      if (m_ptcpsocketImpl)
      {

         return m_ptcpsocketImpl.get();

      }

      return this;

   }


   ::sockets::stream_socket * tcp_socket::stream_socket_composite()
   {

      if (::is_set(m_ptcpsocketComposite))
      {

         return m_ptcpsocketComposite;

      }

      return this;

   }


   ::sockets::tcp_socket * tcp_socket::tcp_socket_impl()
   {

      if (m_ptcpsocketImpl)
      {

         return m_ptcpsocketImpl.get();

      }

      return this;

   }


   ::sockets::tcp_socket * tcp_socket::tcp_socket_composite()
   {

      if (::is_set(m_ptcpsocketComposite))
      {

         return m_ptcpsocketComposite;

      }

      return this;

   }


   bool tcp_socket::open(const ::scoped_string & scopedstrHost, unsigned short uPort)
   {

      bool (tcp_socket::* pfunction)(const ::scoped_string &, unsigned short) = &tcp_socket::open;

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, pfunction, scopedstrHost, uPort);

   }


   bool tcp_socket::open(::networking::address * paddress, ::networking::address * paddressBind, bool bSkipSocks)
   {

      bool (tcp_socket::* pfunction)(::networking::address *, ::networking::address *, bool) = &tcp_socket::open;

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, pfunction, paddress, paddressBind, bSkipSocks);

   }


   bool tcp_socket::open(::networking::address * paddress, bool bSkipSocks)
   {

      ::pointer < ::networking::address > paddressBind;

      auto pnetworking = networking();

      if (::is_set(paddress) && ::is_set(pnetworking))
      {

         paddressBind = pnetworking->create_address(paddress->is_ipv6() ? "::" : "0.0.0.0", ::networking::e_address_family_mode_none, 0);

      }

      return open(paddress, paddressBind, bSkipSocks);

   }


   void tcp_socket::OnOutputDrained()
   {

   }


   // The first client TLS step: the implementation takes its client context here.
   void tcp_socket::InitSSLClient()
   {

   }


   // The implementation asks its composite; not passed down, so that the two never call each
   // other in a ring.
   void tcp_socket::InitSSLServer()
   {

      trace_fatal() << "InitSSLServer: You MUST implement your own InitSSLServer method";

      SetCloseAndDelete(true);

   }


   void tcp_socket::OnTransferLimit()
   {

   }


   ::memsize tcp_socket::recv(void * p, ::memsize iSize)
   {

      if (m_ptcpsocketImpl)
      {

         return m_ptcpsocketImpl->recv(p, iSize);

      }

      return -1;

   }


   // Passed down, a line would come straight back up from the implementation.
   void tcp_socket::OnLine(const ::string &)
   {

   }


   void tcp_socket::OnData(char *, ::memsize)
   {

   }


   ::memsize tcp_socket::try_send(const void * p, ::memsize iSize)
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::try_send, p, iSize);

   }


   ::memsize tcp_socket::try_write(const void * p, ::memsize iSize)
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::try_write, p, iSize);

   }


   void tcp_socket::set_certificate_host(const ::scoped_string & scopedstrHost)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::set_certificate_host, scopedstrHost);

   }


   ::string tcp_socket::get_certificate_host()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_certificate_host);

   }


   void tcp_socket::set_sni_host(const ::scoped_string & scopedstrHost)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::set_sni_host, scopedstrHost);

   }


   void tcp_socket::set_certificate_authority_file(const ::scoped_string & scopedstrPath)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::set_certificate_authority_file, scopedstrPath);

   }


   void tcp_socket::set_connection_host(const ::scoped_string & scopedstrHost)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::set_connection_host, scopedstrHost);

   }


   ::string tcp_socket::get_connection_host()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_connection_host);

   }


   void tcp_socket::set_connection_port(unsigned short uPort)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::set_connection_port, uPort);

   }


   unsigned short tcp_socket::get_connection_port()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_connection_port);

   }


   void tcp_socket::set_url(const ::scoped_string & scopedstrUrl)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::set_url, scopedstrUrl);

   }


   ::memsize tcp_socket::get_input_length()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_input_length);

   }


   ::memsize tcp_socket::read_input(void * p, ::memsize iSize)
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::read_input, p, iSize);

   }


   ::memsize tcp_socket::get_output_length()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_output_length);

   }


   ::sockets::tcp_socket::output * tcp_socket::get_output_top()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_output_top);

   }


   void tcp_socket::set_ssl_client_context_name(const ::scoped_string & scopedstrName)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::set_ssl_client_context_name, scopedstrName);

   }


   void tcp_socket::SetReconnect(bool bReconnect)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::SetReconnect, bReconnect);

   }


   bool tcp_socket::Reconnect()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::Reconnect);

   }


   void tcp_socket::set_is_reconnect(bool bIsReconnect)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::set_is_reconnect, bIsReconnect);

   }


   bool tcp_socket::is_reconnect()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::is_reconnect);

   }


   void tcp_socket::disable_input_buffer(bool bDisable)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::disable_input_buffer, bDisable);

   }


   bool tcp_socket::set_tcp_nodelay(bool bNoDelay)
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::set_tcp_nodelay, bNoDelay);

   }


   ::memsize tcp_socket::read(void * p, ::memsize iSize)
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::read, p, iSize);

   }


   long long tcp_socket::cert_common_name_check(const ::scoped_string & scopedstrHost)
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::cert_common_name_check, scopedstrHost);

   }


   void tcp_socket::enable_cert_common_name_check(bool bEnable)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::enable_cert_common_name_check, bEnable);

   }


   ::string tcp_socket::get_ssl_key_password()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_ssl_key_password);

   }


   void tcp_socket::buffer_output(const void * p, ::memsize iSize)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::buffer_output, p, iSize);

   }


   unsigned long long tcp_socket::get_bytes_sent(bool bClear)
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_bytes_sent, bClear);

   }


   unsigned long long tcp_socket::get_bytes_received(bool bClear)
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_bytes_received, bClear);

   }


   void tcp_socket::OnRead()
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::OnRead);

   }


   void tcp_socket::OnWrite()
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::OnWrite);

   }


   void tcp_socket::OnRawData(char * p, ::memsize iSize)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::OnRawData, p, iSize);

   }


   void tcp_socket::on_connection_timeout()
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::on_connection_timeout);

   }


   void tcp_socket::SetLineProtocol(bool bLineProtocol)
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::SetLineProtocol, bLineProtocol);

   }


   void tcp_socket::OnSSLConnect()
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::OnSSLConnect);

   }


   void tcp_socket::OnSSLAccept()
   {

      forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::OnSSLAccept);

   }


   bool tcp_socket::SSLNegotiate()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::SSLNegotiate);

   }


   ::string tcp_socket::get_url()
   {

      return forward_to_implementation(m_ptcpsocketImpl.get(), this, &tcp_socket::get_url);

   }


} // namespace sockets
