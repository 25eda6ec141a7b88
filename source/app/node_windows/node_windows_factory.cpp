#include "node_windows/file/file_link.h"
#include "node_windows/node/node.h"

#include "veru/factory/factory.h"


void aura_windows_factory(::factory::factory * pfactory);


// The aura layer's Windows registration first (it brings every lower Windows layer), then the
// file link and this component's node, which is then the answer to platform::node, replacing
// any registered before.
void node_windows_factory(::factory::factory * pfactory)
{

   ::aura_windows_factory(pfactory);

   pfactory->add_factory_item < ::veru_windows::file_link, ::file::link >();

   pfactory->add_factory_item < ::node_windows::node, ::platform::node >();
}
