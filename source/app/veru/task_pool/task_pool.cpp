#include "veru/task_pool/task_pool.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/no_memory.h"
#include "veru/function/add_particle_timeout.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"

#include <new>


namespace
{


   constexpr int TIMER_ATOM_KIND = 4;


   constexpr ::veru::time END_POLL{ 0, 10'000'000 };


   // The timer task's body: the pool's timer loop for one number and period; the default time-out.
   // Not counted: the pool owns the task, so a counted pool would never go.
   class timer_procedure :
      public ::add_particle_timeout < ::subparticle >
   {
   public:


      ::task_pool * m_ptaskpool;
      ::enum_timer m_etimer;
      ::veru::time m_timePeriod;


      timer_procedure(::task_pool * ptaskpool, ::enum_timer etimer, const ::veru::time & timePeriod) :
         m_ptaskpool(ptaskpool),
         m_etimer(etimer),
         m_timePeriod(timePeriod)
      {

      }


      void call(long long, long long, long long) override
      {

         m_ptaskpool->timer_loop(m_etimer, m_timePeriod);

      }


   };


} // namespace


task_pool::task_pool()
{

   m_taskmap.init_hash_table(17);

}


// The timer bodies point at the pool: their threads end before it goes.
task_pool::~task_pool()
{

   for (auto & pair : m_taskmap)
   {

      auto & ptask = pair.m_value;

      if (!ptask || ptask->is_current_task())
      {

         continue;

      }

      ptask->request_finish();

      while (ptask->m_hThread || ptask->m_iThreadSerial != 0)
      {

         ::sleep(END_POLL);

      }

   }

}


::pointer < ::task > task_pool::named_task(const ::atom & atom, const ::procedure & procedure)
{

   auto & ptask = m_taskmap[atom];

   if (!ptask)
   {

      auto p = new (std::nothrow) ::task;

      if (!p)
      {

         throw ::no_memory();

      }

      ptask = ::pointer < ::task >::initialize_new(this, p);

      ptask->m_id = atom;

   }

   // A thread that is starting has not set its running flag yet; starting it again would raise.
   if (!ptask->has_flag(::e_flag_running) && !ptask->m_hThread && ptask->m_iThreadSerial == 0)
   {

      if (!(ptask->m_procedure == procedure))
      {

         ptask->m_procedure = procedure;

      }

      ::task_start_attributes attributes;

      ptask->create_thread(true, attributes);

   }

   return ptask;

}


void task_pool::set_timer(enum_timer etimer, const ::veru::time & timePeriod)
{

   ::procedure procedure(::pointer < ::subparticle >::adopt(new timer_procedure(this, etimer, timePeriod)));

   named_task(::atom(TIMER_ATOM_KIND, (long long) etimer), procedure);

}


void task_pool::timer_loop(enum_timer etimer, const ::veru::time & timePeriod)
{

   while (true)
   {

      auto ptask = ::current_task();

      if (ptask)
      {

         // A zero period never waits, so iterate_for runs no pass: without this one,
         // posted work (the stop's kick among it) would keep the task from stopping.
         if (timePeriod <= ::veru::time{})
         {

            ptask->task_iteration();

         }

         if (!ptask->iterate_for(timePeriod))
         {

            return;

         }

      }
      else
      {

         ::sleep(timePeriod);

      }

      try
      {

         on_timer(etimer);

      }
      catch (...)
      {

      }

   }

}


void task_pool::on_timer(enum_timer etimer)
{

}
