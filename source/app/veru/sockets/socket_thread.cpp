#include "veru/sockets/socket_thread.h"

#include "veru/factory/construct.h"
#include "veru/factory/create_by_atom_as.h"
#include "veru/sockets/base_socket.h"
#include "veru/sockets/socket_handler.h"
#include "veru/task/task_start_attributes.h"
#include "veru/trace/trace_statement.h"


namespace sockets
{


   socket_thread::socket_thread() = default;


   socket_thread::~socket_thread() = default;


   ::pointer < ::sockets::socket_handler > socket_thread::get_socket_handler()
   {

      ::pointer < ::sockets::socket_handler > psockethandler;

      if (m_atomSocketHandler.is_text() && m_atomSocketHandler.as_string().length() > 0)
      {

         return ::factory::create_by_atom_as < ::sockets::socket_handler >(m_pinitializer ? m_pinitializer.get() : (::particle *) this, m_atomSocketHandler, factory_map());

      }

      ::factory::__øconstruct(this, factory_map(), psockethandler);

      return psockethandler;

   }


   // Serving a socket without a handler would dereference nothing on the new thread: the
   // connection is closed here instead.
   void socket_thread::transfer(::sockets::base_socket * psocket)
   {

      m_psockethandler = get_socket_handler();

      if (!m_psockethandler)
      {

         trace_error() << "socket_thread::transfer: no socket handler, the connection is closed";

         psocket->close();

         return;

      }

      m_psocket = psocket;

      psocket->m_psocketthread = this;

      create_thread(true, {});

   }


   void socket_thread::on_start()
   {

   }


   bool socket_thread::run()
   {

      on_start();

      m_psockethandler->set_detached_handler(true);

      if (m_psocket)
      {

         m_psocket->SetDetached(true);

         m_psockethandler->add(m_psocket);

      }

      while (task_get_run() && m_psockethandler->keep_running())
      {

         m_psockethandler->select(1, 0);

      }

      return true;

   }


   long long socket_thread::finalize()
   {

      if (m_psockethandler)
      {

         m_psockethandler->finalize();

         m_psockethandler.release();

      }

      m_psocket.release();

      m_pinitializer.release();

      return ::task::finalize();

   }


} // namespace sockets
