#pragma once


#include "veru/function/callable_procedure.h"
#include "veru/timer/timer_array.h"
#include "veru/timer/timer_task.h"
#include "veru/datetime/sleep.h"
#include "veru/task/thread_record.h"

#include <atomic>
#include <functional>
#include <utility>
#include <vector>


namespace timer_test
{


   template < typename CALLABLE >
   ::procedure make_procedure(CALLABLE callable)
   {

      return ::procedure_of(std::move(callable));

   }


   // The owner of an array: counts notifications per id (ids below 8), keeps the timer that
   // fired and the thread it fired on, then runs its reaction, which may throw.
   class owner :
      public ::timer_callback
   {
   public:


      static constexpr unsigned long long ID_COUNT = 8;


      ::pointer < ::timer > m_ptimera[ID_COUNT];
      std::atomic < int > m_iaCount[ID_COUNT] = {};
      std::atomic < long long > m_iThreadSerial{ 0 };
      std::function < void(::timer *) > m_functionReaction;


      void on_timer(::timer * ptimer) override
      {

         auto i = ptimer->m_uTimer % ID_COUNT;

         m_ptimera[i] = ptimer;

         m_iThreadSerial = ::current_thread_serial();

         m_iaCount[i]++;

         if (m_functionReaction)
         {

            m_functionReaction(ptimer);

         }

      }


      int count(unsigned long long uTimer) const { return m_iaCount[uTimer % ID_COUNT]; }


   };


   // An array with its owner, as an interaction makes them.
   inline ::pointer < ::veru::timer_array > new_array(::timer_callback * pcallbackOwner)
   {

      auto ptimerarray = ::pointer < ::veru::timer_array >::adopt(new ::veru::timer_array);

      ptimerarray->m_pcallbackOwner = pcallbackOwner;

      return ptimerarray;

   }


   // Polls with a generous bound; never a timed assertion.
   template < typename PREDICATE >
   bool poll_until(PREDICATE predicate)
   {

      for (int i = 0; i < 2000; i++)
      {

         if (predicate())
         {

            return true;

         }

         ::sleep({ 0, 5'000'000 });

      }

      return predicate();

   }


   inline bool wait_thread_end(::timer * ptimer)
   {

      auto ptask = dynamic_cast < ::task * >(ptimer);

      return ptask && poll_until([ptask]() { return !ptask->m_hThread && ptask->m_iThreadSerial == 0; });

   }


   inline ::pointer < ::timer > find_timer(::veru::timer_array * ptimerarray, unsigned long long uTimer)
   {

      auto pnode = ptimerarray->m_maptimer.find_node(uTimer);

      if (!pnode)
      {

         return {};

      }

      return pnode->m_value;

   }


   // Every timer an array holds, kept so that their threads can be waited for once the
   // array's owner has ended.
   inline ::std::vector < ::pointer < ::timer > > timers_of(::veru::timer_array * ptimerarray)
   {

      ::std::vector < ::pointer < ::timer > > timera;

      if (!ptimerarray)
      {

         return timera;

      }

      for (auto & node : ptimerarray->m_maptimer)
      {

         timera.push_back(node.m_value);

      }

      return timera;

   }


} // namespace timer_test
