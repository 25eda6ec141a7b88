#pragma once


#include "veru/synchronization/happening.h"


namespace parallelization
{


   // One completion that a waiting caller and a posted procedure share: the event,
   // the status the procedure left (the quantum status word) and a hold on the procedure.
   class signalization :
      public ::manual_reset_happening
   {
   public:


      // Keeps the posted procedure alive until it has run.
      ::pointer < ::particle > m_pparticleHold;


      signalization();
      ~signalization() override;


   };


} // namespace parallelization
