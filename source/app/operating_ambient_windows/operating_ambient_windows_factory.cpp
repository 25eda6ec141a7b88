#include "operating_ambient_windows/node/node.h"

#include "veru/factory/factory.h"


void node_windows_factory(::factory::factory * pfactory);


// Every Windows implementation of the node component, then this component's node in its place.
void operating_ambient_windows_factory(::factory::factory * pfactory)
{

   ::node_windows_factory(pfactory);

   pfactory->add_factory_item < ::operating_ambient_windows::node, ::platform::node >();
}
