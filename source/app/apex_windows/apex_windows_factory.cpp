#include "apex_windows/interprocess/interprocess_caller.h"
#include "apex_windows/interprocess/interprocess_target.h"
#include "apex_windows/operating_system/process.h"
#include "apex_windows/service/service_handler.h"

#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given.
void apex_windows_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::apex_windows::service_handler, ::service_handler >();

   pfactory->add_factory_item < ::apex_windows::process, ::operating_system::process >();

   pfactory->add_factory_item < ::apex_windows::interprocess_target, ::interprocess::target >();

   pfactory->add_factory_item < ::apex_windows::interprocess_caller, ::interprocess::caller >();

}
