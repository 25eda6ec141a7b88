#pragma once


#include "veru/task/time.h"
#include "veru/thread/thread.h"

#include <atomic>
#include <deque>
#include <mutex>


class manual_reset_happening;


namespace user
{


   class interaction;


   // The drawing thread of a top-level element's window, made through the factory. Redraw
   // requests reach it as e_message_redraw in its queue and are only counted there; frames
   // are paced to whole periods since its start.
   class graphics_thread :
      public ::thread
   {
   public:


      // Wakes a waiting thread; reset by every frame wait.
      ::pointer < ::manual_reset_happening > m_phappeningRedraw;
      ::pointer < ::user::interaction > m_puserinteraction;
      ::veru::time m_timeStart;
      ::veru::time m_timeFrameStart;
      // Written by the user thread once the window is made, polled here.
      ::std::atomic < bool > m_bGraphicsThreadEnabled { false };
      ::veru::time m_timeFramePeriod;
      ::veru::time m_timeFramePeriodSecondary;
      ::veru::time m_timeFrameEnd;
      ::veru::time m_timeNextFrame;
      // End times of the screen updates of the last second.
      ::std::deque < ::veru::time > m_timeaFrame;
      ::veru::time m_timeUpdateScreenStart;
      ::veru::time m_timeUpdateScreenEnd;
      ::veru::time m_timeUpdateScreenDuration;
      ::veru::time m_timeUpdateScreenGap;
      ::veru::time m_timeLastScreenUpdate;
      bool m_bScreenUpdated = false;
      int m_iRedrawCount = 0;
      // Set from a posted redraw until a frame takes the requests: those meanwhile only wake the
      // thread, so that requests from other threads without pause neither fill its queue nor
      // keep it dispatching instead of drawing.
      ::std::atomic < bool > m_bRedrawPosted { false };
      // The start of the slot the last frame begun stands for (before the first, none): no
      // second frame begins in it.
      ::veru::time m_timeSlotDrawn { -1, 0 };
      // Guards the periods (each written and read as one) and the update times.
      ::std::mutex m_mutexFrame;


      graphics_thread();
      ~graphics_thread() override;


      // Started from the window's user thread (now, without one) at normal priority; the run
      // raises it.
      virtual void defer_create_graphics_thread();
      virtual void initialize_graphics_thread(::user::interaction * puserinteraction);

      // Paced to whole periods since the start: a window drawn on request waits before it
      // draws, and draws only when a redraw was counted; one drawn continuously draws every
      // step and waits after. Only a window with a screen purpose is presented.
      bool run() override;
      virtual bool defer_process_redraw_message();
      virtual bool graphics_thread_iteration();
      virtual bool wait_for_next_frame();
      // Drops every pending message undispatched; false on the quit.
      virtual bool discard_pending_messages();
      // The window lets go of its finishing graphics thread.
      void term_thread() override;

      // Counting redraws is the thread's only handler.
      virtual void install_message_routing(::channel * pchannel);
      virtual void on_message_redraw(::message::message * pmessage);
      // Posts the redraw, unless one posted is not yet taken by a frame, and wakes a frame wait,
      // which a posted message alone does not wake where threads have no native queue.
      virtual void post_redraw();

      // Blocks in the queue until a redraw is counted; false when the thread is asked to finish
      // or meets the quit. Further pending redraws are counted and taken; every other message
      // stays queued (the quit among them), and one taken while waiting is dispatched.
      virtual bool wait_for_redraw_message();

      void set_frame_rate(double dFps);
      void set_frame_rate_secondary(double dFps);
      ::veru::time frame_period();
      ::veru::time frame_period_secondary();

      virtual void on_begin_update_screen();
      virtual void on_end_update_screen();
      // The screen updates of the last second, as of now.
      virtual double update_frame_rate();

      long long finalize() override;


   protected:


      // Until the elapsed time reaches the end of the wait. A message or the wake event ends
      // it early, unless a frame is asked for and one already began in this slot; with none
      // asked it waits on, in 1 s steps, for the next message. False when the thread is to end.
      bool wait_for_frame_slot(const ::veru::time & timeWaitEnd, const ::veru::time & timePeriod, bool bContinuous);

      // Takes and counts the redraws already queued; the others stay.
      void take_pending_redraw_messages();


   };


} // namespace user
