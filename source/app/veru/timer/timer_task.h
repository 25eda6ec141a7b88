#pragma once


#include "veru/task/task.h"
#include "veru/timer/timer.h"


namespace veru { class timer_array; }


// One running timer: a task whose thread sleeps the period in 100 ms slices and then fires.
class timer_task :
   virtual public ::timer,
   virtual public ::task
{
public:


   // Run instead of the callback when set.
   ::procedure m_procedureTimer;


   timer_task();
   ~timer_task() override;


   // The array and the synchronization object are accepted and not kept.
   virtual void initialize_timer(::particle * pparticleContext, ::veru::timer_array * ptimerarray, unsigned long long uTimer, const ::procedure & procedure, ::subparticle * psubparticleSynchronization);
   virtual void start_timer(const ::veru::time & timePeriod, bool bPeriodic);
   virtual void call_on_timer();
   virtual void stop_timer();


   bool run() override;
   long long finalize() override;
   // A timer belongs to its array, not to the task that started it: as a child of a
   // firing timer it would be finished together with that one.
   void defer_set_parent() override;


protected:


   bool should_keep_timing();


};


// How a timer sleeps one period: whole 100 ms slices, then the rest in whole milliseconds, at least one.
class timer_period_sleep
{
public:


   // In floating point, so that no period overflows it.
   double m_dSliceCount = 0.0;
   unsigned int m_uRemainderMilliseconds = 1;


   static ::timer_period_sleep of_period(const ::veru::time & timePeriod);


};
