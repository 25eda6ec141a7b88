#include "veru/factory/factory.h"
#include "veru_windowing_win32/windowing/display.h"
#include "veru_windowing_win32/windowing/window.h"
#include "veru_windowing_win32/windowing/windowing.h"


// Registers this component's implementations with the factory it is given.
void veru_windowing_win32_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::win32::veru::windowing::display, ::veru::windowing::display >();

   pfactory->add_factory_item < ::win32::veru::windowing::windowing, ::veru::windowing::windowing >();

   pfactory->add_factory_item < ::win32::veru::windowing::window, ::veru::windowing::window >();

}
