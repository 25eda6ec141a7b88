#include "veru/windowing/graphics_thread.h"
#include "veru/user/thread/frame_pacing.h"

#include <algorithm>
#include <chrono>


namespace windowing
{


   namespace
   {


      // Waits shorter than this are not made: the frame begins at once.
      constexpr long long SKIPPED_WAIT_NANOSECONDS = 1'000'000;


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


   bool graphics_thread::is_frame_asked() const
   {

      return m_iRedrawCount > 0 || m_bContinuous;

   }


   bool graphics_thread::wait_for_frame(std::unique_lock < std::mutex > & lock)
   {

      while (true)
      {

         const bool bIdle = !is_frame_asked();

         m_condition.wait(lock, [this]() { return m_bFinish || is_frame_asked(); });

         if (m_bFinish)
         {

            return false;

         }

         const auto timePeriod = m_bContinuous ? m_timeFramePeriod : m_timeFramePeriodSecondary;

         const long long iPeriod = ::user::pacing_nanoseconds(timePeriod);

         if (iPeriod <= 0)
         {

            return true;

         }

         const auto timeElapsed = ::veru::time::now() - m_timeStart;

         if (bIdle)
         {

            m_iSlotDrawn = std::max(m_iSlotDrawn, ::user::pacing_nanoseconds(timeElapsed) / iPeriod);

            return true;

         }

         const auto slot = ::user::calculate_frame_slot(timeElapsed, timePeriod);

         // A frame begun less than 1 ms before its slot stands for that slot: the next one waits
         // for the slot after it, or frames would run unpaced through that last millisecond.
         const long long iSlot = std::max(::user::pacing_nanoseconds(slot.m_timeNextFrame) / iPeriod, m_iSlotDrawn + 1);

         wait_for_slot(lock, iSlot * iPeriod);

         if (m_bFinish)
         {

            return false;

         }

         // Continuous drawing may have been turned off meanwhile: a frame not begun is not drawn.
         if (!is_frame_asked())
         {

            continue;

         }

         m_iSlotDrawn = iSlot;

         return true;

      }

   }


   void graphics_thread::wait_for_slot(std::unique_lock < std::mutex > & lock, long long iSlotStart)
   {

      const int iCount = m_iRedrawCount;

      while (!m_bFinish && m_iRedrawCount <= iCount)
      {

         const long long iWait = iSlotStart - ::user::pacing_nanoseconds(::veru::time::now() - m_timeStart);

         if (iWait < SKIPPED_WAIT_NANOSECONDS)
         {

            return;

         }

         m_condition.wait_for(lock, std::chrono::nanoseconds(iWait));

      }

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
