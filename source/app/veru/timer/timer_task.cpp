#include "veru/timer/timer_task.h"
#include "veru/timer/timer_callback.h"
#include "veru/datetime/sleep.h"
#include "veru/object/synchronous_lock.h"
#include "veru/task/task_start_attributes.h"

#include <cmath>


namespace
{


   constexpr long long NANOSECONDS_PER_SECOND = 1'000'000'000LL;
   constexpr long long NANOSECONDS_PER_SLICE = 100'000'000LL;
   constexpr long long NANOSECONDS_PER_MILLISECOND = 1'000'000LL;
   constexpr unsigned int SLICE_MILLISECONDS = 100;


} // namespace


::timer_period_sleep timer_period_sleep::of_period(const ::veru::time & timePeriod)
{

   auto dTotal = (double) timePeriod.m_iSecond * (double) NANOSECONDS_PER_SECOND + (double) timePeriod.m_iNanosecond;

   // Whole seconds are whole slices: the remainder lies in the nanoseconds alone.
   auto iRemainder = timePeriod.m_iNanosecond % NANOSECONDS_PER_SLICE;

   ::timer_period_sleep periodsleep;

   periodsleep.m_dSliceCount = ::floor(dTotal / (double) NANOSECONDS_PER_SLICE);

   periodsleep.m_uRemainderMilliseconds = iRemainder < NANOSECONDS_PER_MILLISECOND ? 1 : (unsigned int) (iRemainder / NANOSECONDS_PER_MILLISECOND);

   return periodsleep;

}


timer_task::timer_task()
{

}


timer_task::~timer_task() = default;


void timer_task::initialize_timer(::particle * pparticleContext, ::veru::timer_array * ptimerarray, unsigned long long uTimer, const ::procedure & procedure, ::subparticle * psubparticleSynchronization)
{

   ::object::initialize(pparticleContext);

   clear_flag(e_flag_running);

   m_uTimer = uTimer;

   m_procedureTimer = procedure;

}


void timer_task::start_timer(const ::veru::time & timePeriod, bool bPeriodic)
{

   ::synchronous_lock synchronouslock(m_pmutex.m_pparticle);

   synchronouslock.lock();

   // Stopped before it got its thread: starting now would clear the finish request.
   if (has_flag(e_flag_finalized))
   {

      return;

   }

   if (m_pcallback && !m_pcallback->accepts_timers())
   {

      return;

   }

   set_flag(e_flag_success);

   clear_flag(e_flag_timed_out | e_flag_failure);

   m_bPeriodic = bPeriodic;

   m_timePeriod = timePeriod;

   m_strName.format("uTimer-%d", (int) m_uTimer);

   m_id = ::atom(m_strName);

   set_thread_name(m_strName);

   set_flag(e_flag_running);

   create_thread(true, ::task_start_attributes());

}


void timer_task::call_on_timer()
{

   if (m_procedureTimer.is_set())
   {

      m_procedureTimer();

      return;

   }

   if (m_pcallback)
   {

      m_pcallback->handle_timer(this);

   }

}


void timer_task::stop_timer()
{

   ::synchronous_lock synchronouslock(m_pmutex.m_pparticle);

   synchronouslock.lock();

   if (has_running_thread())
   {

      request_finish();

      return;

   }

   finalize();

}


bool timer_task::run()
{

   auto periodsleep = ::timer_period_sleep::of_period(m_timePeriod);

   do
   {

      task_iteration();

      for (double dSlice = 0.0; dSlice < periodsleep.m_dSliceCount; dSlice += 1.0)
      {

         ::operating_system::sleep_milliseconds(SLICE_MILLISECONDS);

         if (!should_keep_timing())
         {

            break;

         }

      }

      ::operating_system::sleep_milliseconds(periodsleep.m_uRemainderMilliseconds);

      if (!should_keep_timing())
      {

         break;

      }

      try
      {

         call_on_timer();

      }
      catch (...)
      {

      }

   } while (m_bPeriodic);

   clear_flag(e_flag_running);

   return true;

}


long long timer_task::finalize()
{

   ::timer::finalize();

   return ::task::finalize();

}


void timer_task::defer_set_parent()
{

}


bool timer_task::should_keep_timing()
{

   // request_finish queues a wake-up, and a finishing task keeps running while work is
   // queued: one pass takes it, so that a stopped timer ends at this check.
   if (has_flag(e_flag_finishing))
   {

      task_iteration();

   }

   return task_get_run();

}
