#pragma once


#include "veru/task/task.h"
#include "veru/datetime/sleep.h"
#include "veru/task/task_start_attributes.h"

#include <atomic>
#include <utility>


namespace task_test
{


   // A procedure body from any callable.
   template < typename CALLABLE >
   class callable_body :
      virtual public ::subparticle
   {
   public:


      CALLABLE m_callable;
      ::veru::time m_timeTimeout;


      callable_body(CALLABLE callable, const ::veru::time & timeTimeout) : m_callable(std::move(callable)), m_timeTimeout(timeTimeout) {}


      void call(long long, long long, long long) override { m_callable(); }

      ::veru::time timeout() override { return m_timeTimeout; }


   };


   template < typename CALLABLE >
   ::procedure make_procedure(CALLABLE callable, const ::veru::time & timeTimeout = { 15, 0 })
   {

      return ::procedure(::pointer < ::subparticle >::adopt(new callable_body < CALLABLE >(std::move(callable), timeTimeout)));

   }


   // A task with a name of its own that may keep looping.
   class worker :
      public ::task
   {
   public:


      explicit worker(bool bKeepLooping = false)
      {

         m_id = ::atom("worker");

         if (bKeepLooping)
         {

            m_eflagTask |= e_task_flag_keep_looping;

         }

      }


   };


   // Polls (never a timed assertion): true once the task's thread has ended.
   inline bool wait_thread_end(::task * ptask)
   {

      for (int i = 0; i < 1000; i++)
      {

         if (!ptask->m_hThread && ptask->m_iThreadSerial == 0)
         {

            return true;

         }

         ::sleep({ 0, 10'000'000 });

      }

      return false;

   }


} // namespace task_test
