#include "veru/sockets/socket_thread.h"

#include "veru/factory/construct.h"
#include "veru/sockets/base_socket.h"
#include "veru/sockets/socket_handler.h"
#include "veru/task/task_start_attributes.h"


namespace sockets
{


   socket_thread::socket_thread() = default;


   socket_thread::~socket_thread() = default;


   void socket_thread::start(::sockets::base_socket * psocket)
   {

      m_psocket = psocket;

      psocket->m_psocketthread = this;

      create_thread(true, {});

   }


   bool socket_thread::run()
   {

      ::factory::__øconstruct(this, factory_map(), m_psockethandler);

      m_psockethandler->set_detached_handler(true);

      m_psocket->SetDetached(true);

      m_psockethandler->add(m_psocket);

      while (task_get_run() && m_psockethandler->keep_running())
      {

         m_psockethandler->select(1, 0);

      }

      return true;

   }


   long long socket_thread::finalize()
   {

      m_psockethandler.release();

      m_psocket.release();

      return ::task::finalize();

   }


} // namespace sockets
