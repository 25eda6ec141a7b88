#include "veru/datetime/sleep.h"
#include "veru/function/callable_procedure.h"
#include "veru/synchronization/happening.h"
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

   // The frame in progress may still end; then the thread waits for requests.
   ::sleep({ 0, 50'000'000 });

   const auto iFrames = recorder.frame_count();

   ::sleep({ 0, 100'000'000 });

   EXPECT_EQ(recorder.frame_count(), iFrames);

   pthread.reset();

}
