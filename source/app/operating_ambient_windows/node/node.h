#pragma once


#include "node_windows/node/node.h"


namespace operating_ambient_windows
{


   // The Windows node under the operating-ambient component's name: no behaviour of its own.
   class node :
      public ::node_windows::node
   {
   public:


      ~node() override;


   };


} // namespace operating_ambient_windows
