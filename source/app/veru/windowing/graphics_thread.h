#pragma once


#include "veru/function/function.h"
#include "veru/task/time.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>


namespace windowing
{


   // The thread that draws one window: it sleeps until a redraw is asked for, then draws once
   // for all the requests that came meanwhile; continuously drawn windows draw every frame.
   // Frames are paced to whole periods since the start, at most one frame per slot: requests
   // that came while a frame was drawn wait for the end of the slot, one that comes while the
   // thread waits is drawn at once.
   // It ends with the object.
   class graphics_thread
   {
   public:


      std::mutex m_mutex;
      std::condition_variable m_condition;
      int m_iRedrawCount = 0;
      bool m_bFinish = false;
      bool m_bContinuous = false;
      ::function < void() > m_procedureDraw;
      // One frame's time at the window's first and second frame rates.
      ::veru::time m_timeFramePeriod;
      ::veru::time m_timeFramePeriodSecondary;
      // The origin of the frame slots.
      ::veru::time m_timeStart;
      // The slot of the last frame begun, counted in periods since the start.
      long long m_iSlotDrawn = -1;
      // Set as the thread's body returns.
      std::atomic < bool > m_bEnded{ false };
      // Only the thread itself sets and reads it.
      bool m_bFreeAtEnd = false;
      std::thread m_thread;


      explicit graphics_thread(const ::function < void() > & procedureDraw);
      ~graphics_thread();


      void post_redraw();
      // The thread draws no further frame and ends; the destructor still joins it.
      void finish();
      // From the thread's own frame, where no join can be: the thread ends by itself and frees the object.
      void finish_from_own_thread();
      bool has_ended() const { return m_bEnded; }
      bool is_current_thread() const { return std::this_thread::get_id() == m_thread.get_id(); }
      // The period 1 / fps, in whole seconds and nanoseconds; a rate not above zero is ignored.
      void set_frame_rate(double dFps);
      void set_frame_rate_secondary(double dFps);
      // Continuously drawn frames are paced by the first period, others by the second.
      void set_continuous(bool bContinuous);


   protected:


      void run();
      bool is_frame_asked() const;
      // Under the lock: false when the thread is to end.
      bool wait_for_frame(std::unique_lock < std::mutex > & lock);
      // Under the lock, until the time since the start reaches the slot's start, the thread is to
      // end, or a further request comes.
      void wait_for_slot(std::unique_lock < std::mutex > & lock, long long iSlotStart);


   };


} // namespace windowing
