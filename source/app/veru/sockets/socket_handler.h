#pragma once


#include "veru/sockets/base_socket_handler.h"


namespace factory { class factory; }


namespace sockets
{


   // The handler that owners hold: initializing it makes the engine's handler through the factory
   // and the calls below go on to it. The engine's handler derives from it too, so a handler made
   // through the factory answers everything itself.
   class socket_handler :
      virtual public ::sockets::base_socket_handler
   {
   public:


      ::pointer < ::sockets::socket_handler > m_psockethandlerImpl;


      socket_handler();
      ~socket_handler() override;


      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;


      int select(const ::veru::time & time) override;
      int select() override;
      int select(int iSeconds, int iMicroseconds) override;
      bool is_handled(::sockets::base_socket * psocket) override;
      long long get_count() override;
      bool ok_to_accept(::sockets::base_socket * psocketListen) override;
      void set_handler_flag(bool bFlag) override;
      bool get_handler_flag() override;
      int register_trigger(::sockets::base_socket * psocketSource) override;
      bool Subscribe(int iTriggerAtom, ::sockets::base_socket * psocketSubscriber) override;
      bool Unsubscribe(int iTriggerAtom, ::sockets::base_socket * psocketSubscriber) override;
      void set_detached_handler(bool bDetached) override;
      bool is_detached_handler() override;


   };


} // namespace sockets


namespace factory
{


   // The socket handler of whichever networking back-end registered one, through the caller's
   // factory map when none is given, initialised with the caller. No item, or one that makes
   // nothing, throws an exception without a message (the callers' sign of no networking); an
   // object that is no socket handler leaves the pointer empty.
   void __øconstruct(::particle * pparticleCaller, ::factory::factory * pfactory, ::pointer < ::sockets::socket_handler > & psockethandler);


} // namespace factory
