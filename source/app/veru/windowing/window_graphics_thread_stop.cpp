#include "veru/windowing/window.h"

#include "veru/synchronization/happening.h"
#include "veru/task/task.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/windowing/graphics_thread.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>


namespace windowing
{


   ::pointer < ::user::graphics_thread > window::user_graphics_thread()
   {

      std::lock_guard lock(m_mutexUserGraphicsThread);

      return m_pusergraphicsthread;

   }


   void window::set_user_graphics_thread(::user::graphics_thread * pgraphicsthread)
   {

      ::pointer < ::user::graphics_thread > pgraphicsthreadReplaced;

      std::lock_guard lock(m_mutexUserGraphicsThread);

      // The last reference to the one replaced may go outside the lock.
      pgraphicsthreadReplaced = m_pusergraphicsthread;

      m_pusergraphicsthread = pgraphicsthread;

   }


   void window::release_user_graphics_thread(::user::graphics_thread * pgraphicsthread)
   {

      ::pointer < ::user::graphics_thread > pgraphicsthreadReleased;

      std::lock_guard lock(m_mutexUserGraphicsThread);

      if (m_pusergraphicsthread.m_p == pgraphicsthread)
      {

         // The last reference may go outside the lock.
         pgraphicsthreadReleased = m_pusergraphicsthread;

         m_pusergraphicsthread.release();

      }

   }


   void window::stop_graphics_thread()
   {

      stop_user_graphics_thread();

      std::unique_ptr < ::windowing::graphics_thread > pgraphicsthread;

      {

         std::lock_guard lock(m_mutexGraphicsThread);

         if (!m_pgraphicsthread)
         {

            return;

         }

         // From its own frame there is nothing to wait for, and the object must outlive the frame.
         if (m_pgraphicsthread->is_current_thread())
         {

            m_pgraphicsthread.release()->finish_from_own_thread();

            return;

         }

         // Taken out first: requests from other threads meanwhile find no thread to reach.
         pgraphicsthread = std::move(m_pgraphicsthread);

      }

      pgraphicsthread->finish();

      while (!pgraphicsthread->has_ended())
      {

         serve_window_thread_while_graphics_thread_ends();

      }

      pgraphicsthread.reset();

   }


   void window::finish_simple_graphics_thread()
   {

      std::lock_guard lock(m_mutexGraphicsThread);

      if (m_pgraphicsthread)
      {

         m_pgraphicsthread->finish();

      }

   }


   void window::stop_user_graphics_thread()
   {

      auto pgraphicsthread = user_graphics_thread();

      if (!pgraphicsthread)
      {

         return;

      }

      pgraphicsthread->request_finish();

      if (auto phappening = pgraphicsthread->m_phappeningRedraw)
      {

         phappening->set_happening();

      }

      if (!pgraphicsthread->is_current_task())
      {

         while (pgraphicsthread->m_hThread || pgraphicsthread->m_iThreadSerial != 0)
         {

            serve_window_thread_while_graphics_thread_ends();

         }

      }

      release_user_graphics_thread(pgraphicsthread);

   }


   void window::serve_window_thread_while_graphics_thread_ends()
   {

      if (auto ptask = m_puserthread; ptask && ptask->is_current_task())
      {

         ptask->run_posted_procedures();

      }

      std::this_thread::sleep_for(std::chrono::milliseconds(1));

   }


} // namespace windowing
