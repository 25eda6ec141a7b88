#include "veru/factory/factory.h"
#include "veru/user/thread/graphics_thread.h"


// Registers this component's implementations with the factory it is given: the design tool's
// windows draw on the element's own graphics thread.
void led_design_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::user::graphics_thread, ::user::graphics_thread >();

}
