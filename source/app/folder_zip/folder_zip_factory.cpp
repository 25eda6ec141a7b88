#include "folder_zip/folder.h"
#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given.
void folder_zip_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::folder_zip::folder, ::folder >();

}
