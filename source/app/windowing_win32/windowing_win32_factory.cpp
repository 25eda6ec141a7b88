#include "veru/factory/factory.h"
#include "veru/hardware/device_group.h"
#include "windowing_win32/hardware/devices.h"
#include "windowing_win32/graphics/buffer.h"
#include "windowing_win32/user/copydesk.h"
#include "windowing_win32/user/notify_icon.h"
#include "windowing_win32/user/shell.h"
#include "windowing_win32/windowing/cursor.h"
#include "windowing_win32/windowing/desktop_environment.h"
#include "windowing_win32/windowing/display.h"
#include "windowing_win32/windowing/icon.h"
#include "windowing_win32/windowing/imm_client.h"
#include "windowing_win32/windowing/keyboard.h"
#include "windowing_win32/windowing/monitor.h"
#include "windowing_win32/windowing/window.h"
#include "windowing_win32/windowing/windowing.h"


// Registers this component's implementations with the factory it is given, one item at a
// time; the buffer goes under the root of the buffer hierarchy.
void windowing_win32_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::windowing_win32::windowing, ::veru::windowing::windowing >();

   pfactory->add_factory_item < ::windowing_win32::window, ::veru::windowing::window >();

   pfactory->add_factory_item < ::windowing_win32::display, ::veru::windowing::display >();

   pfactory->add_factory_item < ::windowing_win32::display, ::windowing_win32::display >();

   pfactory->add_factory_item < ::windowing_win32::buffer, ::graphics::graphics >();

   pfactory->add_factory_item < ::windowing_win32::notify_icon, ::user::notify_icon >();

   pfactory->add_factory_item < ::windowing_win32::cursor, ::windowing::cursor >();

   pfactory->add_factory_item < ::windowing_win32::icon, ::windowing::icon >();

   pfactory->add_factory_item < ::windowing_win32::shell, ::user::shell >();

   pfactory->add_factory_item < ::windowing_win32::copydesk, ::user::copydesk >();

   pfactory->add_factory_item < ::windowing_win32::imm_client, ::user::text_composition_client >();

   pfactory->add_factory_item < ::windowing_win32::keyboard, ::windowing::keyboard >();

   pfactory->add_factory_item < ::windowing_win32::monitor, ::windowing::monitor >();

   pfactory->add_factory_item < ::hardware::device_group, ::hardware::device_group >();

   pfactory->add_factory_item < ::windowing_win32::devices, ::hardware::devices >();

   pfactory->add_factory_item < ::windowing_win32::desktop_environment, ::windowing::desktop_environment >();

}
