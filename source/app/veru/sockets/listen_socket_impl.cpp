#include "veru/sockets/listen_socket_impl.h"

#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/networking/address.h"


namespace sockets
{


   listen_socket_impl::listen_socket_impl() = default;


   listen_socket_impl::~listen_socket_impl() = default;


   void listen_socket_impl::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

      if (m_plistensocketimplImpl || m_uchImplementation)
      {

         return;

      }

      ::factory::__øconstruct(this, factory_map(), m_plistensocketimplImpl);

      m_plistensocketimplImpl->m_plistensocketimplComposite = this;

      m_plistensocketimplImpl->m_uchImplementation = 1;

   }


   long long listen_socket_impl::finalize()
   {

      if (m_plistensocketimplImpl)
      {

         m_plistensocketimplImpl->finalize();

         m_plistensocketimplImpl.release();

      }

      return ::sockets::base_socket::finalize();

   }


   ::sockets::listen_socket_impl * listen_socket_impl::other_implementation()
   {

      auto pimpl = m_plistensocketimplImpl.get();

      return pimpl == this ? nullptr : pimpl;

   }


   ::pointer < ::sockets::base_socket > listen_socket_impl::create_incoming_socket()
   {

      throw ::interface_only();

   }


   void listen_socket_impl::set_ssl_certificate(const ::scoped_string & scopedstrCertificate)
   {

      if (auto pimpl = other_implementation())
      {

         pimpl->set_ssl_certificate(scopedstrCertificate);

      }

   }


   void listen_socket_impl::set_ssl_cipher_list(const ::scoped_string & scopedstrCipherList)
   {

      if (auto pimpl = other_implementation())
      {

         pimpl->set_ssl_cipher_list(scopedstrCipherList);

      }

   }


   void listen_socket_impl::SetDetachAccepted()
   {

      m_uchDetachAccepted = 1;

   }


   bool listen_socket_impl::DetachAccepted()
   {

      return m_uchDetachAccepted != 0;

   }


   // A listening socket that owns an implementation binds through it; the defaults below are what
   // the interface alone answers.
   int listen_socket_impl::Bind(::networking::address * paddress, const ::scoped_string & scopedstrProtocol, int iDepth)
   {

      if (auto pimpl = other_implementation())
      {

         return pimpl->Bind(paddress, scopedstrProtocol, iDepth);

      }

      return 0;

   }


   int listen_socket_impl::Bind(const ::scoped_string & scopedstrInterface, unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth)
   {

      if (auto pimpl = other_implementation())
      {

         return pimpl->Bind(scopedstrInterface, uPort, scopedstrProtocol, iDepth);

      }

      return -1;

   }


   int listen_socket_impl::Bind(const ::scoped_string & scopedstrInterface, unsigned short uPort, int iDepth)
   {

      if (auto pimpl = other_implementation())
      {

         return pimpl->Bind(scopedstrInterface, uPort, iDepth);

      }

      throw ::interface_only();

   }


   int listen_socket_impl::Bind(unsigned short uPort, const ::scoped_string & scopedstrProtocol, int iDepth)
   {

      if (auto pimpl = other_implementation())
      {

         return pimpl->Bind(uPort, scopedstrProtocol, iDepth);

      }

      return 0;

   }


   int listen_socket_impl::Bind(::networking::address * paddress, int iDepth)
   {

      return Bind(paddress, "tcp", iDepth);

   }


   int listen_socket_impl::Bind(unsigned short uPort, int iDepth)
   {

      if (auto pimpl = other_implementation())
      {

         return pimpl->Bind(uPort, iDepth);

      }

      return 0;

   }


   int listen_socket_impl::get_depth()
   {

      if (auto pimpl = other_implementation())
      {

         return pimpl->get_depth();

      }

      return m_iDepth;

   }


   ::sockets::base_socket * listen_socket_impl::base_socket_impl()
   {

      return m_plistensocketimplImpl.get();

   }


   ::sockets::base_socket * listen_socket_impl::base_socket_composite()
   {

      return m_plistensocketimplComposite;

   }


   unsigned short listen_socket_impl::GetPort()
   {

      return (unsigned short) m_iPort;

   }


   // Bound and listening is the implementation's state; the interface alone never is.
   bool listen_socket_impl::Ready()
   {

      if (auto pimpl = other_implementation())
      {

         return pimpl->Ready();

      }

      return false;

   }


   void listen_socket_impl::OnRead()
   {

      if (auto pimpl = other_implementation())
      {

         pimpl->OnRead();

      }

   }


} // namespace sockets
