#include "veru/sockets/listen_socket.h"

#include "veru/factory/construct.h"
#include "veru/factory/create_by_atom_as.h"
#include "veru/networking/address.h"


namespace sockets
{


   listen_socket::listen_socket() = default;


   listen_socket::~listen_socket() = default;


   void listen_socket::set_socket_type(const ::atom & atom)
   {

      m_atomSocket = atom;

   }


   ::pointer < ::sockets::socket > listen_socket::create_socket()
   {

      return ::factory::create_by_atom_as < ::sockets::socket >(m_pinitializer ? m_pinitializer.get() : (::particle *) this, m_atomSocket, factory_map());

   }


   ::pointer < ::sockets::base_socket > listen_socket::create_incoming_socket()
   {

      return create_socket();

   }


   void listen_socket::set_certificate(const ::scoped_string & scopedstrCertificate)
   {

      set_ssl_certificate(scopedstrCertificate);

   }


   void listen_socket::set_cipher_list(const ::scoped_string & scopedstrCipherList)
   {

      set_ssl_cipher_list(scopedstrCipherList);

   }


   void listen_socket::set_detach()
   {

      SetDetachAccepted();

   }


   bool listen_socket::is_detach()
   {

      return DetachAccepted();

   }


   int listen_socket::bind(const ::scoped_string & scopedstrAddress, int iPort, int iDepth)
   {

      if (iPort < 0 || iPort > 65535)
      {

         return -1;

      }

      return Bind(scopedstrAddress, (unsigned short) iPort, "tcp", iDepth);

   }


   int listen_socket::bind(::networking::address * paddress, int iDepth)
   {

      return Bind(paddress, "tcp", iDepth);

   }


   long long listen_socket::finalize()
   {

      m_pinitializer.release();

      return ::sockets::listen_socket_impl::finalize();

   }


} // namespace sockets
