#pragma once


#include "veru/object/particle.h"


namespace platform
{


   // Minimal stand-in for the application class every particle's context is;
   // the application chain completes it (a task, an object and a context).
   class application :
      virtual public ::particle
   {
   public:


      application() = default;
      ~application() override;


   };


} // namespace platform
