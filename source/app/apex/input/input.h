#pragma once


#include "veru/object/object.h"


namespace input
{


   // The keyboard and pointer input services of the process; the windowing components
   // register the implementation, and the node makes it (node::create_input).
   class input :
      virtual public ::object
   {
   public:


      input();
      ~input() override;


   };


} // namespace input
