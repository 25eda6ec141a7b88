#pragma once


#include "veru/matter/signalization.h"


struct critical_section;


namespace parallelization
{


   // The hand-shake of a call with a time-out: the called side says the call has run,
   // the caller says it stopped waiting, and the called side delivers only to a caller
   // still waiting. The quantum flag word: bit 0 delivered, bit 1 timed out, bit 2 pending.
   class synchronizer :
      virtual public ::parallelization::signalization
   {
   public:


      ::critical_section * m_pcriticalsection = nullptr;
      // Set by the called side when the call has run.
      ::manual_reset_happening m_happeningFinished;
      // Set by the caller when it stops waiting, with the result or without.
      ::manual_reset_happening m_happeningCallerDone;


      synchronizer();
      ~synchronizer() override;


      void lock_synchronizer();
      void unlock_synchronizer();


   };


} // namespace parallelization
