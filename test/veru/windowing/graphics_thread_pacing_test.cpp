#include "veru/datetime/sleep.h"
#include "veru/function/callable_procedure.h"
#include "veru/synchronization/happening.h"
#include "veru/user/thread/frame_pacing.h"
#include "veru/windowing/graphics_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>


namespace
{


   // Keeps the time of every frame; the first frame is held until the test lets it go.
   class frame_recorder
   {
   public:


      std::mutex m_mutex;
      std::vector < ::veru::time > m_timeaFrame;
      ::manual_reset_happening m_happeningFirstFrameHeld;
      ::manual_reset_happening m_happeningRelease;


      void draw()
      {

         {

            std::lock_guard lock(m_mutex);

            m_timeaFrame.push_back(::veru::time::now());

            if (m_timeaFrame.size() > 1)
            {

               return;

            }

         }

         m_happeningFirstFrameHeld.set_happening();

         m_happeningRelease._timed_wait({ 60, 0 });

      }


      size_t frame_count()
      {

         std::lock_guard lock(m_mutex);

         return m_timeaFrame.size();

      }


      // Polls, never a timed assertion.
      bool wait_frames(size_t iCount)
      {

         for (int i = 0; i < 1000 && frame_count() < iCount; i++)
         {

            ::sleep({ 0, 5'000'000 });

         }

         return frame_count() >= iCount;

      }


   };


} // namespace


TEST(GraphicsThreadPacing, RequestsMadeWhileAFrameIsDrawnAreDrawnOnceAtTheEndOfItsSlot)
{

   frame_recorder recorder;

   auto pthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([&recorder]() { recorder.draw(); }));

   // Half a second per slot, so that the end of the first slot lies well after the release.
   pthread->set_frame_rate_secondary(2.0);

   pthread->post_redraw();

   ASSERT_TRUE(recorder.m_happeningFirstFrameHeld._timed_wait({ 60, 0 }));

   for (int i = 0; i < 3; i++)
   {

      pthread->post_redraw();

   }

   recorder.m_happeningRelease.set_happening();

   ASSERT_TRUE(recorder.wait_frames(2));

   const auto timeSecondFrame = recorder.m_timeaFrame[1] - pthread->m_timeStart;

   EXPECT_GE(timeSecondFrame, ::veru::time(0, 500'000'000)) << "drawn when the first slot ended, not at once";

   ::sleep({ 0, 50'000'000 });

   EXPECT_EQ(recorder.frame_count(), 2u) << "the three requests made one frame";

   pthread.reset();

}


TEST(GraphicsThreadPacing, AContinuouslyDrawnWindowDrawsWithoutRequestsUntilItStops)
{

   frame_recorder recorder;

   recorder.m_happeningRelease.set_happening();

   auto pthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([&recorder]() { recorder.draw(); }));

   pthread->set_frame_rate(100.0);

   pthread->set_continuous(true);

   EXPECT_TRUE(recorder.wait_frames(4)) << "no request was made";

   pthread->set_continuous(false);

   const auto iFrames = recorder.frame_count();

   ::sleep({ 0, 150'000'000 });

   // A frame the thread had already taken on may begin after the switch; then it waits for requests.
   EXPECT_LE(recorder.frame_count(), iFrames + 1);

   pthread.reset();

}


// Waits under 1 ms are not made; a frame begun that early stands for its slot, so that the
// next waits for the slot after it: at 1000 frames a second every wait is under 1 ms.
TEST(GraphicsThreadPacing, AContinuouslyDrawnWindowBeginsNoFrameBeforeItsSlot)
{

   frame_recorder recorder;

   recorder.m_happeningRelease.set_happening();

   auto pthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([&recorder]() { recorder.draw(); }));

   const long long iPeriod = 1'000'000;

   const long long iUnwaited = 1'000'000;

   pthread->set_frame_rate(1000.0);

   pthread->set_continuous(true);

   ASSERT_TRUE(recorder.wait_frames(50));

   const auto timeStart = pthread->m_timeStart;

   pthread.reset();

   size_t iEarly = 0;

   for (size_t i = 0; i < recorder.m_timeaFrame.size(); i++)
   {

      // Frame i stands for slot i or a later one, and begins at most 1 ms before its slot.
      const long long iBegun = ::user::pacing_nanoseconds(recorder.m_timeaFrame[i] - timeStart);

      if (iBegun + iUnwaited >= (long long) i * iPeriod)
      {

         continue;

      }

      if (iEarly++ == 0)
      {

         ADD_FAILURE() << "frame " << i << " of " << recorder.m_timeaFrame.size() << " began " << iBegun << " ns after the start";

      }

   }

   EXPECT_EQ(iEarly, 0u);

}


// Continuous drawing turned off while the thread waits for the next slot: that frame is not drawn.
TEST(GraphicsThreadPacing, TurningContinuousDrawingOffDropsTheFrameNotYetBegun)
{

   frame_recorder recorder;

   recorder.m_happeningRelease.set_happening();

   std::unique_ptr < ::windowing::graphics_thread > pthread;

   // Requests are drawn unpaced (no second rate): the first frame is drawn at once wherever the
   // thread stands, and turns continuous drawing on, whose frames are paced to whole seconds.
   // It turns it on before it is counted: the test turns it off once it has seen that frame.
   pthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([&recorder, &pthread]()
   {

      if (recorder.frame_count() == 0)
      {

         pthread->set_continuous(true);

      }

      recorder.draw();

   }));

   const ::veru::time timePeriod(1, 0);

   pthread->set_frame_rate(1.0);

   pthread->post_redraw();

   ASSERT_TRUE(recorder.wait_frames(1));

   pthread->set_continuous(false);

   // Each slot begun before the switch may have had its frame, besides the first one.
   const long long iSlotsBegun = ::user::pacing_nanoseconds(::veru::time::now() - pthread->m_timeStart) / ::user::pacing_nanoseconds(timePeriod);

   while (::user::pacing_nanoseconds(::veru::time::now() - pthread->m_timeStart) < (iSlotsBegun + 1) * ::user::pacing_nanoseconds(timePeriod) + 300'000'000)
   {

      ::sleep({ 0, 20'000'000 });

   }

   EXPECT_LE(recorder.frame_count(), (size_t) iSlotsBegun + 1);

   pthread.reset();

}
