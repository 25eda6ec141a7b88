#pragma once


#include "veru/function/procedure_array.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"


struct critical_section;
class task;


namespace parallelization
{


   // Serial work: posted procedures run one at a time on a worker task that
   // exists only while the queue has work.
   class queue :
      virtual public ::particle
   {
   public:


      ::procedure_array m_procedurea;
      ::pointer < ::task > m_ptask;
      ::pointer < ::particle > m_pobjectOwner;


      explicit queue(::particle * pparticleOwner = nullptr);
      ~queue() override;


      virtual void post(const ::function < void() > & procedure);
      // False when the procedure did not finish within the time-out; inline on the worker.
      virtual bool sync(const ::function < void() > & procedure, const ::veru::time & timeTimeout);
      virtual void defer_run();

      // True while a worker task runs.
      bool has_worker();

      // The worker's body: drains the queue, then lets the worker go.
      void run_worker();


   protected:


      ::critical_section * m_pcriticalsection = nullptr;


      virtual ::pointer < ::task > start_worker();


   };


} // namespace parallelization
