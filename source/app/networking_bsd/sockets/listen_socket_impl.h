#pragma once


#include "networking_bsd/sockets/socket.h"
#include "veru/sockets/listen_socket_impl.h"


namespace sockets_bsd
{


   // What the factory makes for sockets::listen_socket_impl: binds and listens, and accepts one
   // connection per readable event into a socket its composite creates.
   class listen_socket_impl :
      virtual public ::sockets_bsd::socket,
      virtual public ::sockets::listen_socket_impl
   {
   public:


      // A select descriptor set of Windows holds no more.
      static constexpr long long handler_socket_limit = 64;
      // Connections open at once; more wait in the listen queue.
      static constexpr long long open_connection_limit = 128;
      // How long one readable event waits for an open connection to close.
      static constexpr long long accept_wait_milliseconds = 100;


      std::shared_ptr < ::sockets_bsd::connection_bound > m_pconnectionboundAccepted;


      listen_socket_impl();
      ~listen_socket_impl() override;


      // The implementation makes no implementation of its own.
      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;


      void set_ssl_certificate(const ::scoped_string & scopedstrCertificate) override;
      void set_ssl_cipher_list(const ::scoped_string & scopedstrCipherList) override;
      // 0 once bound and listening; -1 when the descriptor cannot be made or bound.
      int Bind(::networking::address * paddress, const ::scoped_string & scopedstrProtocol, int iDepth) override;
      // The interface name (a host name or a numeric address) is resolved first.
      int Bind(const ::scoped_string & scopedstrInterface, unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth) override;
      int Bind(const ::scoped_string & scopedstrInterface, unsigned short uPort, int iDepth) override;
      // By port alone a server binds the loopback address of its family: it serves this computer
      // only. A server for the network names its interface ("0.0.0.0", "::" or an address).
      int Bind(unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth) override;
      int Bind(unsigned short uPort, int iDepth) override;
      using ::sockets::listen_socket_impl::Bind;
      // An IPv6 address of 16 bytes, or an IPv4 address of 32 bits in network order.
      virtual int Bind(const unsigned char * pbIp6, unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth);
      virtual int Bind(const unsigned char * pbIp6, unsigned short uPort, int iDepth);
      virtual int Bind(unsigned int uIp4, unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth);
      virtual int Bind(unsigned int uIp4, unsigned short uPort, int iDepth);
      // One accept with these arguments.
      virtual ::sockets::socket_id do_accept(::sockets::socket_id socketid, void * psockaddr, int * piLength);
      int get_depth() override;


      ::sockets::base_socket * base_socket_impl() override;
      ::sockets::base_socket * base_socket_composite() override;
      unsigned short GetPort() override;
      bool Ready() override;
      // Closes the descriptor, quietly; a second call does nothing.
      void close() override;
      // Accepts one connection when fewer than the limit are open.
      void OnRead() override;


   protected:


      // True when an accepted connection took the place held for it.
      bool accept_connection(const std::shared_ptr < ::sockets_bsd::connection_place > & pplace);

      ::pointer < ::sockets::base_socket > create_accepted_socket(::sockets::socket_id socketid, const unsigned char * psockaddr, int iLength);


   };


} // namespace sockets_bsd
