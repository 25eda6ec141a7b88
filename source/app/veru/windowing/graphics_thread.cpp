#include "veru/windowing/graphics_thread.h"
#include "veru/user/thread/frame_pacing.h"

#include <chrono>


namespace windowing
{


   namespace
   {


      void set_period_of_rate(std::mutex & mutex, ::veru::time & time, double dFps)
      {

         if (!(dFps > 0.0))
         {

            return;

         }

         auto timePeriod = ::user::frame_period(dFps);

         std::lock_guard lock(mutex);

         time = timePeriod;

      }


   } // namespace


   void graphics_thread::set_frame_rate(double dFps)
   {

      set_period_of_rate(m_mutex, m_timeFramePeriod, dFps);

   }


   void graphics_thread::set_frame_rate_secondary(double dFps)
   {

      set_period_of_rate(m_mutex, m_timeFramePeriodSecondary, dFps);

   }


   void graphics_thread::set_continuous(bool bContinuous)
   {

      {

         std::lock_guard lock(m_mutex);

         m_bContinuous = bContinuous;

      }

      m_condition.notify_all();

   }


   graphics_thread::graphics_thread(const ::function < void() > & procedureDraw) :
      m_procedureDraw(procedureDraw),
      m_timeStart(::veru::time::now()),
      m_thread([this]() { run(); })
   {

   }


   graphics_thread::~graphics_thread()
   {

      finish();

      // A caller that waited for the end already leaves nothing to join.
      if (m_thread.joinable())
      {

         m_thread.join();

      }

   }


   void graphics_thread::finish()
   {

      // Told under the lock: a thread that ends itself frees the condition as soon as it can
      // take the lock again.
      std::lock_guard lock(m_mutex);

      m_bFinish = true;

      m_condition.notify_all();

   }


   void graphics_thread::finish_from_own_thread()
   {

      finish();

      m_thread.detach();

      m_bFreeAtEnd = true;

   }


   void graphics_thread::post_redraw()
   {

      std::lock_guard lock(m_mutex);

      m_iRedrawCount++;

      m_condition.notify_all();

   }


   bool graphics_thread::wait_for_frame(std::unique_lock < std::mutex > & lock)
   {

      const bool bIdle = m_iRedrawCount <= 0 && !m_bContinuous;

      m_condition.wait(lock, [this]() { return m_bFinish || m_iRedrawCount > 0 || m_bContinuous; });

      if (m_bFinish)
      {

         return false;

      }

      if (bIdle)
      {

         return true;

      }

      const auto slot = ::user::calculate_frame_slot(::veru::time::now() - m_timeStart, m_bContinuous ? m_timeFramePeriod : m_timeFramePeriodSecondary);

      if (slot.m_bWait)
      {

         const int iCount = m_iRedrawCount;

         const auto duration = std::chrono::seconds(slot.m_timeWait.m_iSecond) + std::chrono::nanoseconds(slot.m_timeWait.m_iNanosecond);

         m_condition.wait_for(lock, duration, [this, iCount]() { return m_bFinish || m_iRedrawCount > iCount; });

      }

      return !m_bFinish;

   }


   void graphics_thread::run()
   {

      while (true)
      {

         {

            std::unique_lock lock(m_mutex);

            if (!wait_for_frame(lock))
            {

               m_bEnded = true;

               break;

            }

            m_iRedrawCount = 0;

         }

         // A failing frame is dropped (whatever it threw, the thread goes on); the next request draws again.
         try
         {

            m_procedureDraw();

         }
         catch (...)
         {

         }

      }

      if (m_bFreeAtEnd)
      {

         delete this;

      }

   }


} // namespace windowing
