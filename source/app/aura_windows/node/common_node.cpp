#include "aura_windows/node/common_node.h"


namespace aura_windows_common
{


   node::node() = default;


   node::~node() = default;


   int node::run_system_main()
   {

      return ::apex_windows_common::node::run_system_main();

   }


} // namespace aura_windows_common
