#include "veru/task_pool/create_task_pool.h"

#include "veru/exception/no_memory.h"
#include "veru/task_pool/task_pool.h"

#include <new>


void create_task_pool(::particle * pparticleOwner, ::pointer < ::task_pool > & ptaskpool)
{

   auto ptaskpoolNew = new (std::nothrow) ::task_pool();

   if (!ptaskpoolNew)
   {

      throw ::no_memory();

   }

   ptaskpool = ::pointer < ::task_pool >::adopt(ptaskpoolNew);

   ptaskpool->initialize(pparticleOwner);

}
