#include "apex_windows/interprocess/interprocess_caller.h"
#include "apex_windows/interprocess/interprocess_target.h"
#include "apex_windows/launcher/app_launcher.h"
#include "apex_windows/node/node.h"
#include "apex_windows/operating_system/process.h"
#include "apex_windows/service/service_handler.h"

#include "veru/factory/factory.h"


void apex_windows_common_factory(::factory::factory * pfactory);
void veru_windows_factory(::factory::factory * pfactory);


// The message-window transport alone, for a program whose node is another component's.
void apex_windows_interprocess_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::apex_windows::interprocess_caller, ::interprocess::caller >();

   pfactory->add_factory_item < ::apex_windows::interprocess_target, ::interprocess::target >();

}


// The common layer and the Windows node layer first, then this component's implementations:
// they replace what those registered for the same interfaces (the common layer's process, the
// node layer's node), so no later layer may run those two again.
void apex_windows_factory(::factory::factory * pfactory)
{

   ::apex_windows_common_factory(pfactory);

   ::veru_windows_factory(pfactory);

   pfactory->add_factory_item < ::apex_windows::process, ::operating_system::process >();

   apex_windows_interprocess_factory(pfactory);

   pfactory->add_factory_item < ::apex_windows::app_launcher, ::apex::app_launcher >();

   pfactory->add_factory_item < ::apex_windows::service_handler, ::service_handler >();

   pfactory->add_factory_item < ::apex_windows::node, ::platform::node >();

}
