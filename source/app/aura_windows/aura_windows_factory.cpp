#include "aura_windows/node/node.h"
#include "aura_windows/shell/shell_open.h"

#include "veru/factory/factory.h"


void apex_windows_common_factory(::factory::factory * pfactory);
void apex_windows_factory(::factory::factory * pfactory);


// The apex layer's Windows registrations with this layer's node after each, so that the aura
// Windows node is the answer to platform::node; then the shell-open server.
void aura_windows_factory(::factory::factory * pfactory)
{

   ::apex_windows_common_factory(pfactory);

   pfactory->add_factory_item < ::aura_windows_common::node, ::platform::node >();

   ::apex_windows_factory(pfactory);

   pfactory->add_factory_item < ::aura_windows::node, ::platform::node >();

   pfactory->add_factory_item < ::aura_windows::shell_open, ::shell_open >();

}
