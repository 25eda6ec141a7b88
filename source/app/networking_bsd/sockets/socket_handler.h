#pragma once


#include "networking_bsd/sockets/base_socket_handler.h"
#include "veru/sockets/socket_handler.h"

#include <map>


namespace sockets_bsd
{


   using socket_map = ::std::map < ::sockets::socket_id, ::pointer < ::sockets::base_socket > >;


   // What the factory makes for sockets::socket_handler: the sockets it holds, by descriptor.
   class socket_handler :
      virtual public ::sockets_bsd::base_socket_handler,
      virtual public ::sockets::socket_handler
   {
   public:


      // The sockets waited on (at most 64).
      ::sockets_bsd::socket_map m_socketmap;
      // Sockets given to add, taken in at the next cycle.
      ::sockets_bsd::socket_map m_socketmapAdd;
      // Dropped at the end of the next cycle.
      ::std::vector < ::pointer < ::sockets::base_socket > > m_socketaDelete;
      bool m_bHandlerFlag = false;
      bool m_bDetachedHandler = false;


      socket_handler();
      ~socket_handler() override;


      // The engine's handler makes no implementation of its own.
      void initialize(::particle * pparticleOwner) override;
      // Closes and lets go of every socket still held.
      long long finalize() override;


      void add(::sockets::base_socket * psocket) override;
      void erase(::sockets::base_socket * psocket) override;
      bool is_added(::sockets::base_socket * psocket) override;
      bool has_descriptor(::sockets::socket_id socketid) override;
      bool is_handled(::sockets::base_socket * psocket) override;
      long long get_count() override;
      void set_handler_flag(bool bFlag) override;
      bool get_handler_flag() override;
      void set_detached_handler(bool bDetached) override;
      bool is_detached_handler() override;


   };


} // namespace sockets_bsd
