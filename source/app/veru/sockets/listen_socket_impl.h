#pragma once


#include "veru/sockets/socket.h"


namespace sockets
{


   // A listening socket: binds a local port, accepts connections and hands each one to a new
   // socket that the composite (the server's listening socket) creates. Initializing it makes its
   // implementation through the factory.
   class listen_socket_impl :
      virtual public ::sockets::socket
   {
   public:


      int m_iPort = 0;
      ::pointer < ::sockets::listen_socket_impl > m_plistensocketimplImpl;
      ::sockets::listen_socket_impl * m_plistensocketimplComposite = nullptr;
      unsigned char m_uchImplementation = 0;
      unsigned char m_uchDetachAccepted = 0;
      int m_iDepth = 0;


      listen_socket_impl();
      ~listen_socket_impl() override;


      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;


      // The socket for one accepted connection; the server's listening socket makes it.
      virtual ::pointer < ::sockets::base_socket > create_incoming_socket();
      // What each accepted TLS socket is given.
      virtual void set_ssl_certificate(const ::scoped_string & scopedstrCertificate);
      virtual void set_ssl_cipher_list(const ::scoped_string & scopedstrCipherList);
      // Accepted sockets are detached to threads of their own.
      virtual void SetDetachAccepted();
      virtual bool DetachAccepted();
      // 0 on success, -1 on failure.
      virtual int Bind(::networking::address * paddress, const ::scoped_string & scopedstrProtocol, int iDepth);
      virtual int Bind(const ::scoped_string & scopedstrInterface, unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth);
      virtual int Bind(const ::scoped_string & scopedstrInterface, unsigned short uPort, int iDepth);
      virtual int Bind(unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth);
      virtual int Bind(::networking::address * paddress, int iDepth);
      virtual int Bind(unsigned short uPort, int iDepth);
      virtual int get_depth();


      // The implementation's or the composite's part, or null when there is none.
      ::sockets::base_socket * base_socket_impl() override;
      ::sockets::base_socket * base_socket_composite() override;
      unsigned short GetPort() override;
      bool Ready() override;
      void OnRead() override;


   protected:


      // The implementation when there is one other than this object.
      ::sockets::listen_socket_impl * other_implementation();


   };


} // namespace sockets
