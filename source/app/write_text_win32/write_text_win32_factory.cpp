#include "write_text_win32/write_text/font_enumeration.h"
#include "write_text_win32/write_text/fonts.h"
#include "write_text_win32/write_text/write_text.h"

#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given, each under the lock.
void write_text_win32_factory(::factory::factory * pfactory)
{

   pfactory->enter_lock();

   pfactory->add_factory_item < ::write_text_win32::fonts, ::write_text::fonts >();

   pfactory->leave_lock();

   pfactory->enter_lock();

   pfactory->add_factory_item < ::write_text_win32::write_text, ::write_text::write_text >();

   pfactory->leave_lock();

   pfactory->enter_lock();

   pfactory->add_factory_item < ::write_text_win32::font_enumeration, ::write_text::font_enumeration >();

   pfactory->leave_lock();

}
