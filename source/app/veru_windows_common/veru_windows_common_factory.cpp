#include "veru_windows_common/exception/exception_translator.h"
#include "veru_windows_common/file/directory_system.h"
#include "veru_windows_common/file/file.h"
#include "veru_windows_common/file/file_system.h"
#include "veru_windows_common/file/path_system.h"
#include "veru_windows_common/node/node.h"
#include "veru_windows_common/operating_system/windows_process.h"
#include "veru_windows_common/synchronization/mutex.h"

#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given; each
// registration takes the factory's lock for itself.
void veru_windows_common_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::veru_windows_common::file, ::file::file >();

   pfactory->add_factory_item < ::veru_windows_common::node, ::platform::node >();

   pfactory->add_factory_item < ::veru_windows_common::directory_system, ::directory_system >();

   pfactory->add_factory_item < ::veru_windows_common::file_system, ::file_system >();

   pfactory->add_factory_item < ::veru_windows_common::path_system, ::path_system >();

   pfactory->add_factory_item < ::veru_windows_common::mutex, ::mutex >();

   pfactory->add_factory_item < ::veru_windows_common::exception_translator, ::exception_translator >();

   pfactory->add_factory_item < ::veru_windows_common::windows_process, ::operating_system::process >();

}
