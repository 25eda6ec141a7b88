#include "veru/sockets/socket.h"

#include "veru/networking/address.h"


namespace sockets
{


   namespace
   {


      ::sockets::socket * socket_implementation(::sockets::socket * psocket)
      {

         auto pimpl = dynamic_cast < ::sockets::socket * >(psocket->base_socket_impl());

         return pimpl == psocket ? nullptr : pimpl;

      }


   } // namespace


   socket::socket() = default;


   socket::~socket() = default;


   ::pointer < ::networking::address > socket::GetPeerName()
   {

      auto pimpl = socket_implementation(this);

      return ::is_set(pimpl) ? pimpl->GetPeerName() : nullptr;

   }


   ::pointer < ::networking::address > socket::GetSockName()
   {

      auto pimpl = socket_implementation(this);

      return ::is_set(pimpl) ? pimpl->GetSockName() : nullptr;

   }


} // namespace sockets
