#include "veru/timer/timer_array.h"
#include "veru/timer/___keep.h"
#include "veru/collection/pointer_array.h"
#include "veru/timer/timer_task.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/object/synchronous_lock.h"


namespace veru
{


   timer_array::timer_array()
   {

      ::new_critical_section(&m_pcriticalsection);

   }


   timer_array::~timer_array()
   {

      m_bEnabled = false;

      delete_all_timers();

      m_pcallbackOwner.release();

      ::delete_critical_section(m_pcriticalsection);

   }


   bool timer_array::set_timer(::particle * pparticleContext, unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & procedure, bool bPeriodic)
   {

      kill_timer(uTimer);

      ::pointer < ::timer_task > ptimertask;

      {

         ::critical_section_lock lock(&m_pcriticalsection);

         if (!m_bEnabled)
         {

            return false;

         }

         ptimertask = ::pointer < ::timer_task >::adopt(new ::timer_task);

         ptimertask->m_pcallback = this;

         m_maptimer.set_at(uTimer, ptimertask.m_p);

      }

      ptimertask->initialize_timer(pparticleContext, this, uTimer, procedure, m_pmutex.m_pparticle);

      ptimertask->start_timer(timePeriod, bPeriodic);

      return true;

   }


   bool timer_array::kill_timer(unsigned long long uTimer)
   {

      ::pointer < ::timer_task > ptimertask;

      {

         ::critical_section_lock lock(&m_pcriticalsection);

         auto pnode = m_maptimer.find_node(uTimer);

         if (!pnode)
         {

            return true;

         }

         ptimertask = pnode->m_value;

         // Erased before the stop, so that a new timer of this id is recorded apart from the old one.
         m_maptimer.erase_key(uTimer);

      }

      if (ptimertask)
      {

         ptimertask->stop_timer();

      }

      return true;

   }


   bool timer_array::create_timer(::particle * pparticleContext, unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & procedure, bool bPeriodic)
   {

      return set_timer(pparticleContext, uTimer, timePeriod, procedure, bPeriodic);

   }


   void timer_array::delete_all_timers()
   {

      // A second pass catches what a notification set during the first.
      delete_all_timers_pass(e_timer_pass_clear_success);

      delete_all_timers_pass(e_timer_pass_kill);

   }


   void timer_array::handle_timer(::timer * ptimer)
   {

      if (!m_bEnabled)
      {

         kill_timer(ptimer->m_uTimer);

         return;

      }

      on_timer(ptimer);

      if (!ptimer->m_bPeriodic)
      {

         kill_timer(ptimer->m_uTimer);

      }

   }


   void timer_array::on_timer(::timer * ptimer)
   {

      if (m_pcallbackOwner)
      {

         m_pcallbackOwner->handle_timer(ptimer);

      }

   }


   bool timer_array::accepts_timers()
   {

      return m_bEnabled;

   }


   void timer_array::forget_timer(::timer * ptimer)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      auto pnode = m_maptimer.find_node(ptimer->m_uTimer);

      if (pnode && pnode->m_value.m_p == ptimer)
      {

         m_maptimer.erase_key(ptimer->m_uTimer);

      }

   }


   long long timer_array::finalize()
   {

      m_bEnabled = false;

      delete_all_timers();

      // A disabled array never calls its owner again, and the owner usually holds the array:
      // keeping the reference would keep both alive for ever.
      m_pcallbackOwner.release();

      return ::timer_callback::finalize();

   }


   void timer_array::delete_all_timers_pass(enum_timer_pass etimerpass)
   {

      // Disabled for the pass: a timer that fires meanwhile is killed instead of reaching the
      // owner, and one set from a notification is refused.
      ::___keep < ::shared_word < bool > > keepEnabled(&m_bEnabled, false);

      ::pointer_array < ::timer > timera;

      copy_timers(timera);

      for (auto & ptimer : timera)
      {

         try
         {

            if (etimerpass == e_timer_pass_clear_success)
            {

               ::synchronous_lock synchronouslock(ptimer->m_pmutex.m_pparticle);

               synchronouslock.lock();

               ptimer->clear_flag(e_flag_success);

            }

            kill_timer(ptimer->m_uTimer);

         }
         catch (...)
         {

         }

      }

   }


   void timer_array::copy_timers(::pointer_array < ::timer > & timera)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      for (auto & node : m_maptimer)
      {

         timera.add(node.m_value.m_p);

      }

   }


} // namespace veru
