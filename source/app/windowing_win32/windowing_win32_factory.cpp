#include "veru/factory/factory.h"
#include "windowing_win32/user/copydesk.h"
#include "windowing_win32/windowing/window.h"


// Registers this component's implementations with the factory it is given.
void windowing_win32_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::windowing_win32::copydesk, ::user::copydesk >();

   pfactory->add_factory_item < ::windowing_win32::window, ::windowing::window >();

}
