#include "veru_posix/file/file.h"
#include "veru_posix/file/memory_map.h"
#include "veru_posix/file/path_system.h"
#include "veru_posix/operating_system/posix_process.h"

#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given.
void veru_posix_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::veru_posix::posix_process, ::operating_system::process >();

   pfactory->add_factory_item < ::veru_posix::path_system, ::path_system >();

   pfactory->add_factory_item < ::veru_posix::file, ::file::file >();

   pfactory->add_factory_item < ::veru_posix::file_memory_map, ::file::memory_map >();

}
