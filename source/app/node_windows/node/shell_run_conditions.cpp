#include "node_windows/node/shell_run_conditions.h"

#include "veru/property/property_set.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"


namespace veru_windows
{


   bool is_true_property(const ::property_set & set, const char * pszName)
   {

      auto pproperty = set.find_property(pszName);

      return pproperty && pproperty->is_true();

   }


   bool calling_task_asked_to_stop()
   {

      auto ptask = ::current_task();

      return ptask && !ptask->task_get_run();

   }


} // namespace veru_windows
