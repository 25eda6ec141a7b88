#pragma once


#include "veru/object/shared_word.h"
#include "veru/timer/timer_callback.h"
#include "veru/task/time.h"


struct critical_section;
template < typename SIGNATURE > class function;
template < typename TYPE > class pointer_array;


namespace veru
{


   enum enum_timer_pass
   {
      e_timer_pass_clear_success,
      e_timer_pass_kill,
   };


   // The timers of one owner by id. Its lock guards the map only, and is never held while
   // a timer starts, stops or fires, so that a notification may set and kill timers here.
   class timer_array :
      virtual public ::timer_callback
   {
   public:


      ::pointer < ::timer_callback > m_pcallbackOwner;
      // Read by the timers' threads as they fire.
      ::shared_word < bool > m_bEnabled = true;
      ::critical_section * m_pcriticalsection = nullptr;


      timer_array();
      ~timer_array() override;


      // False, and nothing made, while the array is disabled. A timer of the same id is stopped first.
      virtual bool set_timer(::particle * pparticleContext, unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & procedure, bool bPeriodic);
      // True also when no timer has the id.
      virtual bool kill_timer(unsigned long long uTimer);
      virtual bool create_timer(::particle * pparticleContext, unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & procedure, bool bPeriodic);
      virtual void delete_all_timers();


      void handle_timer(::timer * ptimer) override;
      void on_timer(::timer * ptimer) override;
      bool accepts_timers() override;
      void forget_timer(::timer * ptimer) override;
      long long finalize() override;


   protected:


      void delete_all_timers_pass(enum_timer_pass etimerpass);

      // The timers of the map as they are now, so that kills, which lock again, run outside the lock.
      void copy_timers(::pointer_array < ::timer > & timera);


   };


} // namespace veru
