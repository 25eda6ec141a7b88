#include "apex_windows_common/node/node.h"

#include "veru/factory/factory.h"


void veru_windows_common_factory(::factory::factory * pfactory);


// The common Windows layer's items, then this component's node as the answer to platform::node.
void apex_windows_common_factory(::factory::factory * pfactory)
{

   ::veru_windows_common_factory(pfactory);

   pfactory->add_factory_item < ::apex_windows_common::node, ::platform::node >();

}
