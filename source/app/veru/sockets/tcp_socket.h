#pragma once


#include "veru/sockets/stream_socket.h"


namespace sockets
{


   // The TCP socket that every connection of the framework is: protocol sockets derive from it and
   // override events. Initializing it makes its implementation through the factory; the
   // implementation keeps a pointer back here and raises its events on this object.
   class tcp_socket :
      virtual public ::sockets::stream_socket
   {
   public:


      // One block of queued output; the implementation defines it.
      class output;


      ::pointer < ::sockets::tcp_socket > m_ptcpsocketImpl;
      ::sockets::tcp_socket * m_ptcpsocketComposite = nullptr;
      unsigned char m_uchImplementation = 0;


      tcp_socket();
      ~tcp_socket() override;


      // Makes the implementation once; an implementation makes none of its own.
      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;


      // The implementation's (or this object's own) part, and the composite's (or this object's own).
      ::sockets::base_socket * base_socket_impl() override;
      ::sockets::base_socket * base_socket_composite() override;
      ::sockets::stream_socket * stream_socket_impl() override;
      ::sockets::stream_socket * stream_socket_composite() override;
      ::sockets::tcp_socket * tcp_socket_impl() override;
      ::sockets::tcp_socket * tcp_socket_composite() override;
      using ::sockets::base_socket::base_socket_impl;
      using ::sockets::base_socket::base_socket_composite;
      using ::sockets::base_socket::stream_socket_impl;
      using ::sockets::base_socket::stream_socket_composite;
      using ::sockets::base_socket::tcp_socket_impl;
      using ::sockets::base_socket::tcp_socket_composite;


      virtual ::memsize try_send(const void * p, ::memsize iSize);
      // Plain or through TLS; never blocks.
      virtual ::memsize try_write(const void * p, ::memsize iSize);
      // Resolves the host and connects without waiting for the connection.
      virtual bool open(const ::scoped_string & scopedstrHost, unsigned short uPort);
      virtual bool open(::networking::address * paddress, ::networking::address * paddressBind, bool bSkipSocks);
      // Binds to port 0 of the address's family.
      virtual bool open(::networking::address * paddress, bool bSkipSocks);
      virtual void set_certificate_host(const ::scoped_string & scopedstrHost);
      virtual ::string get_certificate_host();
      virtual void set_sni_host(const ::scoped_string & scopedstrHost);
      // PEM roots trusted beside the system's for this connection's peer; empty: none.
      virtual void set_certificate_authority_file(const ::scoped_string & scopedstrPath);
      virtual void set_connection_host(const ::scoped_string & scopedstrHost);
      virtual ::string get_connection_host();
      virtual void set_connection_port(unsigned short uPort);
      virtual unsigned short get_connection_port();
      virtual void set_url(const ::scoped_string & scopedstrUrl);
      // The output queue became empty.
      virtual void OnOutputDrained();
      virtual ::memsize get_input_length();
      // Takes at most iSize bytes from the input buffer; a full buffer stops reading until this
      // makes room.
      virtual ::memsize read_input(void * p, ::memsize iSize);
      virtual ::memsize get_output_length();
      virtual ::sockets::tcp_socket::output * get_output_top();
      virtual void InitSSLClient();
      virtual void set_ssl_client_context_name(const ::scoped_string & scopedstrName);
      // A server socket class gives its own; this one refuses and closes.
      virtual void InitSSLServer();
      virtual void SetReconnect(bool bReconnect);
      virtual bool Reconnect();
      virtual void set_is_reconnect(bool bIsReconnect);
      virtual bool is_reconnect();
      // True: received bytes are handed on and not kept in the input buffer too.
      virtual void disable_input_buffer(bool bDisable);
      virtual bool set_tcp_nodelay(bool bNoDelay);
      // The queued output fell below the transfer limit.
      virtual void OnTransferLimit();
      virtual ::memsize read(void * p, ::memsize iSize);
      virtual ::memsize recv(void * p, ::memsize iSize);
      virtual long long cert_common_name_check(const ::scoped_string & scopedstrHost);
      virtual void enable_cert_common_name_check(bool bEnable);
      virtual ::string get_ssl_key_password();
      virtual void buffer_output(const void * p, ::memsize iSize);


      unsigned long long get_bytes_sent(bool bClear) override;
      unsigned long long get_bytes_received(bool bClear) override;
      void OnRead() override;
      void OnWrite() override;
      // Raised here by the implementation: they end here unless a protocol socket overrides them.
      void OnLine(const ::string & strLine) override;
      void OnData(char * p, ::memsize iSize) override;
      void OnRawData(char * p, ::memsize iSize) override;
      void on_connection_timeout() override;
      void SetLineProtocol(bool bLineProtocol) override;
      void OnSSLConnect() override;
      void OnSSLAccept() override;
      bool SSLNegotiate() override;
      ::string get_url() override;


   };


} // namespace sockets
