#include "apex_windows_common/node/node.h"

#include "veru/parallel/threading.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/thread/thread.h"


namespace apex_windows_common
{


   void node::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

      on_node_initialized();

   }


   void node::on_node_initialized()
   {

   }


   int node::run_system_main()
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return 0;

      }

      if (psystem->m_pthreading)
      {

         psystem->m_pthreading->set_system_thread(dynamic_cast < ::thread * >(psystem));

      }

      psystem->on_before_system_task_main();

      if (auto ptask = psystem->system_task_part())
      {

         ptask->main();

      }

      psystem->on_after_system_task_main();

      return 0;

   }


} // namespace apex_windows_common
