#include "node_windows/console/console.h"
#include "node_windows/file/directory_context.h"
#include "node_windows/file/directory_system.h"
#include "node_windows/file/file_context.h"
#include "node_windows/file/file_memory_map.h"
#include "node_windows/file/file_system.h"
#include "node_windows/file/file_watch.h"
#include "node_windows/file/file_watcher.h"
#include "node_windows/file/path_system.h"
#include "node_windows/node/veru_windows_node.h"
#include "node_windows/operating_system/application.h"
#include "node_windows/operating_system/pipe.h"
#include "node_windows/serial/serial.h"

#include "veru/factory/factory.h"


void veru_windows_common_factory(::factory::factory * pfactory);


// Registers the common Windows layer (its mutex, file, process and exception translator are
// what the rest of the program makes through the factory) and then the Windows implementations
// of the platform interfaces, which replace the common layer's node and its directory, path and
// file-system services.
void veru_windows_factory(::factory::factory * pfactory)
{

   ::veru_windows_common_factory(pfactory);

   pfactory->add_factory_item < ::veru_windows::node, ::platform::node >();

   pfactory->add_factory_item < ::veru_windows::directory_system, ::directory_system >();

   pfactory->add_factory_item < ::veru_windows::file_system, ::file_system >();

   pfactory->add_factory_item < ::veru_windows::path_system, ::path_system >();

   pfactory->add_factory_item < ::veru_windows::directory_context, ::directory_context >();

   pfactory->add_factory_item < ::veru_windows::file_context, ::file_context >();

   pfactory->add_factory_item < ::veru_windows::file_watcher, ::file::watcher >();

   pfactory->add_factory_item < ::veru_windows::file_watch, ::file::watch >();

   pfactory->add_factory_item < ::veru_windows::serial, ::serial::serial >();

   pfactory->add_factory_item < ::veru_windows::file_memory_map, ::file::memory_map >();

   pfactory->add_factory_item < ::veru_windows::pipe, ::operating_system::pipe >();

   pfactory->add_factory_item < ::veru_windows::console, ::console::console >();

   pfactory->add_factory_item < ::veru_windows::application, ::operating_system::application >();

   pfactory->add_factory_item < ::veru_windows::main_window, ::operating_system::main_window >();

}
