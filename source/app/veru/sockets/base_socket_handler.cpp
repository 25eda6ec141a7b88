#include "veru/sockets/base_socket_handler.h"

#include "veru/task/current_task.h"
#include "veru/task/task.h"


namespace sockets
{


   base_socket_handler::base_socket_handler() = default;


   base_socket_handler::~base_socket_handler() = default;


   void base_socket_handler::set_owner(::particle * pparticleOwner)
   {

      m_pparticleOwner = pparticleOwner;

   }


   void base_socket_handler::add(::sockets::base_socket *)
   {

   }


   bool base_socket_handler::keep_running()
   {

      if (get_count() < 1)
      {

         return false;

      }

      auto ptask = ::current_task();

      return ::is_null(ptask) || ptask->task_get_run();

   }


} // namespace sockets
