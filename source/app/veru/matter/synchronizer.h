#pragma once


#include "veru/object/particle.h"


struct critical_section;
class manual_reset_happening;


namespace parallelization
{


   // The hand-shake of a value computed on another thread: the procedure says the value
   // is ready, the caller answers (waiting or timed out), the procedure stores or drops it.
   // The outcome sits in the quantum flag word: bit 0 stored, bit 1 timed out, bit 2 failed.
   class synchronizer :
      virtual public ::particle
   {
   public:


      ::critical_section * m_pcriticalsection = nullptr;
      ::pointer < ::manual_reset_happening > m_phappeningReady;
      ::pointer < ::manual_reset_happening > m_phappeningAnswered;
      ::pointer < ::manual_reset_happening > m_phappeningDone;


      synchronizer();
      ~synchronizer() override;


      void lock_synchronizer();
      void unlock_synchronizer();


   };


} // namespace parallelization
