#include "imaging_wic/image/icon_source.h"
#include "imaging_wic/image/image_context.h"
#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given.
void imaging_wic_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::imaging_wic::image_context, ::image::image_context >();

   // Icons are plain; what they show is this component's.
   pfactory->add_factory_item < ::image::icon, ::image::icon >();

   pfactory->add_factory_item < ::imaging_wic::icon_source, ::image::icon_source >();

}
