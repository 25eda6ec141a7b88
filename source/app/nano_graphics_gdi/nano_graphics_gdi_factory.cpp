#include "nano_graphics_gdi/graphics/brush.h"
#include "nano_graphics_gdi/graphics/device.h"
#include "nano_graphics_gdi/graphics/font.h"
#include "nano_graphics_gdi/graphics/graphics.h"
#include "nano_graphics_gdi/graphics/icon.h"
#include "nano_graphics_gdi/graphics/pen.h"
#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given.
void nano_graphics_gdi_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::windows::nano::graphics::brush, ::nano::graphics::brush >();
   pfactory->add_factory_item < ::windows::nano::graphics::font, ::nano::graphics::font >();
   pfactory->add_factory_item < ::windows::nano::graphics::pen, ::nano::graphics::pen >();
   pfactory->add_factory_item < ::windows::nano::graphics::icon, ::nano::graphics::icon >();
   pfactory->add_factory_item < ::windows::nano::graphics::device, ::nano::graphics::device >();
   pfactory->add_factory_item < ::windows::nano::graphics::graphics, ::nano::graphics::graphics >();

}
