#include "veru/task/task.h"


task::~task() = default;


void task::handle_pending_work()
{

}


bool task::should_keep_running()
{

   return true;

}
