#pragma once


#include "apex_windows_common/node/node.h"
#include "aura/node/node.h"


namespace aura_windows_common
{


   // The apex layer's first Windows node joined with the aura layer's node.
   class node :
      virtual public ::apex_windows_common::node,
      virtual public ::aura::node
   {
   public:


      node();
      ~node() override;


      // Both bases bring the run entry: the common Windows node's answers.
      int run_system_main() override;


   };


} // namespace aura_windows_common
