#include "veru/sockets/socket_handler.h"

#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/sockets/forward_to_implementation.h"


namespace sockets
{


   socket_handler::socket_handler() = default;


   socket_handler::~socket_handler() = default;


   void socket_handler::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

      if (m_psockethandlerImpl)
      {

         return;

      }

      ::factory::__øconstruct(this, factory_map(), m_psockethandlerImpl);

   }


   long long socket_handler::finalize()
   {

      if (m_psockethandlerImpl)
      {

         m_psockethandlerImpl->finalize();

         m_psockethandlerImpl.release();

      }

      return ::object::finalize();

   }


   int socket_handler::select(const ::veru::time &)
   {

      throw ::interface_only();

   }


   int socket_handler::select()
   {

      return -1;

   }


   int socket_handler::select(int iSeconds, int iMicroseconds)
   {

      if (m_psockethandlerImpl.is_null() || m_psockethandlerImpl.get() == this)
      {

         return -1;

      }

      return m_psockethandlerImpl->select(iSeconds, iMicroseconds);

   }


   bool socket_handler::is_handled(::sockets::base_socket *)
   {

      return false;

   }


   long long socket_handler::get_count()
   {

      return forward_to_implementation(m_psockethandlerImpl.get(), this, &socket_handler::get_count);

   }


   bool socket_handler::ok_to_accept(::sockets::base_socket *)
   {

      return true;

   }


   void socket_handler::set_handler_flag(bool bFlag)
   {

      forward_to_implementation(m_psockethandlerImpl.get(), this, &socket_handler::set_handler_flag, bFlag);

   }


   bool socket_handler::get_handler_flag()
   {

      return forward_to_implementation(m_psockethandlerImpl.get(), this, &socket_handler::get_handler_flag);

   }


   int socket_handler::register_trigger(::sockets::base_socket *)
   {

      return -1;

   }


   bool socket_handler::Subscribe(int, ::sockets::base_socket *)
   {

      return false;

   }


   bool socket_handler::Unsubscribe(int, ::sockets::base_socket *)
   {

      return false;

   }


   void socket_handler::set_detached_handler(bool bDetached)
   {

      forward_to_implementation(m_psockethandlerImpl.get(), this, &socket_handler::set_detached_handler, bDetached);

   }


   bool socket_handler::is_detached_handler()
   {

      return forward_to_implementation(m_psockethandlerImpl.get(), this, &socket_handler::is_detached_handler);

   }


} // namespace sockets
