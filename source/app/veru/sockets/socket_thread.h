#pragma once


#include "veru/task/task.h"


namespace sockets
{


   class base_socket;
   class socket_handler;


   // The thread of one detached socket: it serves the socket with a handler of its own until the
   // handler holds no socket or the thread is asked to finish.
   class socket_thread :
      virtual public ::task
   {
   public:


      ::pointer < ::particle > m_pinitializer;
      // Empty: the platform's registered socket handler.
      ::atom m_atomSocketHandler;
      ::pointer < ::sockets::base_socket > m_psocket;
      ::pointer < ::sockets::socket_handler > m_psockethandler;


      socket_thread();
      ~socket_thread() override;


      // Takes the socket and starts the thread; a connection without a handler is refused.
      virtual void transfer(::sockets::base_socket * psocket);
      // A new handler for this thread, not stored; empty when the type names no handler.
      virtual ::pointer < ::sockets::socket_handler > get_socket_handler();
      virtual void on_start();

      bool run() override;
      long long finalize() override;


   };


} // namespace sockets
