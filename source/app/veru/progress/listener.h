#pragma once


#include "veru/object/particle.h"


namespace progress
{


   // Receives a transfer's position on a scale.
   class listener :
      virtual public ::particle
   {
   public:


      virtual void on_progress(double dPosition);


   };


} // namespace progress
