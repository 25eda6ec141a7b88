#pragma once


#include "veru/synchronization/happening.h"


namespace parallelization
{


   // One completion that a waiting caller and a posted call share: the happening, the
   // status the call left (the quantum status word) and what the call carries for the caller.
   class signalization :
      virtual public ::particle
   {
   public:


      // Set when the called side has delivered.
      ::manual_reset_happening m_happening;
      // Released by the called side right after it sets m_happening.
      ::pointer < ::particle > m_presult;


      signalization();
      ~signalization() override;


   };


} // namespace parallelization
