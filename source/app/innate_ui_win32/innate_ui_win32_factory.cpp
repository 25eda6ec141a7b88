#include "innate_ui_win32/innate_ui/button.h"
#include "innate_ui_win32/innate_ui/dialog.h"
#include "innate_ui_win32/innate_ui/icon.h"
#include "innate_ui_win32/innate_ui/innate_ui.h"
#include "innate_ui_win32/innate_ui/still.h"
#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given, one locked step each.
void innate_ui_win32_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::innate_ui_win32::window, ::innate_ui::window >();

   pfactory->add_factory_item < ::innate_ui_win32::dialog, ::innate_ui::dialog >();

   pfactory->add_factory_item < ::innate_ui_win32::button, ::innate_ui::button >();

   pfactory->add_factory_item < ::innate_ui_win32::still, ::innate_ui::still >();

   pfactory->add_factory_item < ::innate_ui_win32::icon, ::innate_ui::icon >();

   pfactory->add_factory_item < ::innate_ui_win32::innate_ui, ::innate_ui::innate_ui >();

}
