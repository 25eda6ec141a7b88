#pragma once


#include "veru/sockets/listen_socket_impl.h"


namespace sockets
{


   // The listening socket that servers hold: every accepted connection becomes a socket of the
   // type m_atomSocket names, made through the factory with m_pinitializer.
   class listen_socket :
      virtual public ::sockets::listen_socket_impl
   {
   public:


      ::pointer < ::particle > m_pinitializer;
      ::atom m_atomSocket;


      listen_socket();
      ~listen_socket() override;


      virtual void set_socket_type(const ::atom & atom);
      // Empty when the type is not registered or makes no socket.
      virtual ::pointer < ::sockets::socket > create_socket();
      virtual void set_certificate(const ::scoped_string & scopedstrCertificate);
      virtual void set_cipher_list(const ::scoped_string & scopedstrCipherList);
      virtual void set_detach();
      virtual bool is_detach();
      // 0 on success, non-zero on failure.
      virtual int bind(const ::scoped_string & scopedstrAddress, int iPort, int iDepth);
      virtual int bind(::networking::address * paddress, int iDepth);

      ::pointer < ::sockets::base_socket > create_incoming_socket() override;
      long long finalize() override;


   };


} // namespace sockets
