#pragma once


#include "veru/object/particle.h"


namespace gpu
{


   // The application's way to the graphics processor, made from the "gpu" component; what it
   // does with its implementation lies in that component.
   class approach :
      virtual public ::particle
   {
   public:


      approach();
      ~approach() override;


      // Run once, right after the application initialised it.
      virtual void start_gpu_approach();


   };


} // namespace gpu
