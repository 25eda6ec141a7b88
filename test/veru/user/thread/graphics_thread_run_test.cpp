#include "../interaction/interaction_test_support.h"

#include "veru/graphics/output_purpose.h"
#include "veru/user/thread/graphics_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // Counts the frames drawn into its buffer and the ones presented; a frame may throw.
   class frame_counting_window :
      public ::interaction_test::fake_window
   {
   public:


      std::atomic < int > m_iDrawn{ 0 };
      std::atomic < int > m_iPresented{ 0 };
      std::atomic < bool > m_bThrow{ false };
      std::mutex m_mutexBegun;
      // When each frame began.
      std::vector < ::veru::time > m_timeaBegun;


      bool draw_into_buffer() override
      {

         {

            std::lock_guard lock(m_mutexBegun);

            m_timeaBegun.push_back(::veru::time::now());

         }

         m_iDrawn++;

         if (m_bThrow)
         {

            m_bThrow = false;

            throw ::exception(::e_status(-2), "the frame failed");

         }

         return true;

      }


      // The frames that began in the first span of that length, once frames span more than it;
      // the times are let go, so that the next count starts afresh.
      int frames_begun_in_first(const ::veru::time & timeSpan)
      {

         for (int iStep = 0; iStep < 1000; iStep++)
         {

            {

               std::lock_guard lock(m_mutexBegun);

               if (m_timeaBegun.size() >= 2 && m_timeaBegun.back() - m_timeaBegun.front() > timeSpan)
               {

                  int iCount = 0;

                  for (auto & time : m_timeaBegun)
                  {

                     iCount += time - m_timeaBegun.front() < timeSpan;

                  }

                  m_timeaBegun.clear();

                  return iCount;

               }

            }

            ::sleep({ 0, 10'000'000 });

         }

         return -1;

      }


      // Counted after the window's own step: a test that sees the count reads what it set.
      bool graphics_thread_update_screen() override
      {

         const bool bUpdated = ::windowing::window::graphics_thread_update_screen();

         m_iPresented++;

         return bUpdated;

      }


   };


   // A created, shown element whose window has a graphics thread running, its output purposes
   // as the test gives them.
   class running_window
   {
   public:

      ::pointer < ::interaction_test::test_element > m_pelement = ::interaction_test::new_element("top");
      ::pointer < frame_counting_window > m_pwindow = ::pointer < frame_counting_window >::adopt(new frame_counting_window());
      ::pointer < ::factory_test::trace_recorder < ::user::graphics_thread > > m_pthread = ::pointer < ::factory_test::trace_recorder < ::user::graphics_thread > >::adopt(new ::factory_test::trace_recorder < ::user::graphics_thread >());


      running_window()
      {

         m_pwindow->m_pinteractionHost = m_pelement;

         m_pelement->m_pwindow = m_pwindow;

         m_pelement->m_layout.sketch().m_edisplay = ::e_display_normal;

         m_pwindow->m_bWindowCreated = true;

         m_pwindow->m_pusergraphicsthread = m_pthread;

      }


      void start(std::initializer_list < int > iaPurpose)
      {

         for (auto iPurpose : iaPurpose)
         {

            m_pwindow->add_output_purpose(::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(m_pelement, iPurpose)));

         }

         m_pthread->initialize_graphics_thread(m_pelement);

         m_pthread->install_message_routing(m_pthread);

         m_pthread->m_bGraphicsThreadEnabled = true;

         m_pthread->defer_create_graphics_thread();

         while (!m_pthread->m_hThread)
         {

            ::sleep({ 0, 1'000'000 });

         }

      }


      // Polls (no timed assertion) until the count reaches the value, for at most 5 s.
      static bool reaches(const std::atomic < int > & i, int iValue)
      {

         for (int iStep = 0; iStep < 500 && i < iValue; iStep++)
         {

            ::sleep({ 0, 10'000'000 });

         }

         return i >= iValue;

      }


      ~running_window()
      {

         m_pthread->request_finish();

         EXPECT_TRUE(::task_test::wait_thread_end(m_pthread));

         EXPECT_FALSE(m_pwindow->m_pusergraphicsthread) << "the finishing thread is let go of by its window";

         m_pwindow->m_outputpurposea.clear();

         m_pelement->m_pwindow.release();

         m_pwindow->m_pinteractionHost = nullptr;

         ::interaction_test::release_tree(m_pelement);

      }


   };


   struct GraphicsThreadRun :
      public ::testing::Test,
      public running_window
   {
   };


} // namespace


TEST_F(GraphicsThreadRun, ARedrawOfAWindowWithAScreenPurposeIsDrawnAndPresented)
{

   start({ 0x8000 });

   // Work handed to the thread wakes it, but asks for no frame.
   std::atomic < int > iRan{ 0 };

   m_pthread->post_procedure(::task_test::make_procedure([&iRan]() { iRan++; }));

   ASSERT_TRUE(reaches(iRan, 1));

   ::sleep({ 0, 100'000'000 });

   EXPECT_EQ(m_pwindow->m_iDrawn, 0) << "nothing was asked for";

   m_pwindow->post_redraw();

   ASSERT_TRUE(reaches(m_pwindow->m_iPresented, 1));

   EXPECT_GE(m_pwindow->m_iDrawn, 1);
   EXPECT_TRUE(m_pthread->m_bScreenUpdated);
   EXPECT_GE(m_pwindow->m_iPresented, 1);

   // Six slots later: the request was drawn once, and work that wakes the waiting thread
   // draws nothing either.
   ::sleep({ 0, 100'000'000 });

   EXPECT_EQ(m_pwindow->m_iDrawn, 1) << "the drawn request is not drawn again";

   m_pthread->post_procedure(::task_test::make_procedure([&iRan]() { iRan++; }));

   ASSERT_TRUE(reaches(iRan, 2));

   ::sleep({ 0, 100'000'000 });

   EXPECT_EQ(m_pwindow->m_iDrawn, 1) << "work handed to a waiting thread asks for no frame";

}


TEST_F(GraphicsThreadRun, TheThreadSetsItsDrawingBatchLimitAndPrintsBothAnswers)
{

   ::testing::internal::CaptureStdout();

   start({ 0x8000 });

   m_pthread->post_redraw();

   ASSERT_TRUE(reaches(m_pwindow->m_iDrawn, 1));

   auto strOutput = ::testing::internal::GetCapturedStdout();

   auto iResult = strOutput.find("result ");

   ASSERT_NE(iResult, std::string::npos) << strOutput;

   // The two answers are the platform's (Wine's device interface batches nothing: 1 and 1).
   int iFormer = -1;

   int iNow = -1;

   EXPECT_EQ(std::sscanf(strOutput.c_str() + iResult, "result %dresult2 %d", &iFormer, &iNow), 2) << strOutput;

   EXPECT_EQ(strOutput.find('\n'), std::string::npos) << "no line breaks";

}


TEST_F(GraphicsThreadRun, WithoutAScreenPurposeFramesAreDrawnButNotPresented)
{

   start({ 0x2 });

   m_pwindow->post_redraw();

   ASSERT_TRUE(reaches(m_pwindow->m_iDrawn, 1));

   // A second redraw is drawn after the first: the first was not presented in between.
   m_pwindow->post_redraw();

   ASSERT_TRUE(reaches(m_pwindow->m_iDrawn, 2));

   EXPECT_EQ(m_pwindow->m_iPresented, 0);
   EXPECT_FALSE(m_pthread->m_bScreenUpdated);

}


TEST_F(GraphicsThreadRun, WithoutAnyPurposeNothingIsDrawnNorPresented)
{

   start({});

   for (int i = 0; i < 5; i++)
   {

      m_pwindow->post_redraw();

      ::sleep({ 0, 20'000'000 });

   }

   EXPECT_EQ(m_pwindow->m_iDrawn, 0);
   EXPECT_EQ(m_pwindow->m_iPresented, 0);

}


TEST_F(GraphicsThreadRun, AContinuousWindowDrawsEveryFrameWithoutRequests)
{

   start({ 0x1 | 0x8000 });

   ASSERT_TRUE(reaches(m_pwindow->m_iPresented, 5)) << "drawn every frame without a redraw";

   EXPECT_GE(m_pwindow->m_iDrawn, 5);

}


// Slots are whole periods since the start: 500 ms at 60 frames a second touch 31 of them. The
// platform's waits are whole milliseconds, a wait under 1 ms is not made and a message wakes the
// wait, yet no second frame begins in a slot, also while other threads post redraws, and frames
// are still drawn while eight of them post without any pause. Counted by when the frames began,
// not by how long the test slept.
TEST(GraphicsThreadRunPacing, AtMostOneFrameBeginsPerSlot)
{

   struct case_t { const char * pszCase; int iPurpose; int iFlooders; bool bPause; };

   const case_t casea[] =
   {
      { "continuous", 0x1 | 0x8000, 0, true },
      { "continuous, flooded with requests", 0x1 | 0x8000, 1, true },
      { "on request, flooded with requests", 0x8000, 1, true },
      { "on request, flooded by eight threads without pause", 0x8000, 8, false },
   };

   for (auto & c : casea)
   {

      running_window run;

      run.start({ c.iPurpose });

      std::atomic < bool > bFlood{ c.iFlooders > 0 };

      std::vector < std::thread > threada;

      for (int iFlooder = 0; iFlooder < c.iFlooders; iFlooder++)
      {

         threada.emplace_back([&run, &bFlood, &c]()
         {

            while (bFlood)
            {

               run.m_pwindow->post_redraw();

               if (c.bPause)
               {

                  ::sleep({ 0, 200'000 });

               }

            }

         });

      }

      if (c.iFlooders == 0)
      {

         // A frame of its own, not only when asked.
         EXPECT_TRUE(running_window::reaches(run.m_pwindow->m_iDrawn, 1)) << c.pszCase;

      }

      const int iBegun = run.m_pwindow->frames_begun_in_first({ 0, 500'000'000 });

      bFlood = false;

      for (auto & thread : threada)
      {

         thread.join();

      }

      ASSERT_GT(iBegun, 0) << "frames spanning 500 ms: " << c.pszCase;

      EXPECT_LE(iBegun, 34) << c.pszCase;

   }

}


TEST_F(GraphicsThreadRun, AHiddenWindowIsPresentedButNotDrawnUnlessItsPurposeDrawsHidden)
{

   m_pelement->m_layout.sketch().m_edisplay = ::e_display_hide;

   start({ 0x8000 });

   m_pwindow->post_redraw();

   ASSERT_TRUE(reaches(m_pwindow->m_iPresented, 1));

   EXPECT_EQ(m_pwindow->m_iDrawn, 0);

   m_pwindow->add_output_purpose(::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(m_pelement, 0x80)));

   m_pwindow->post_redraw();

   ASSERT_TRUE(reaches(m_pwindow->m_iDrawn, 1));

}


TEST_F(GraphicsThreadRun, AFailedFrameIsTracedAndTheNextRedrawIsDrawn)
{

   m_pwindow->m_bThrow = true;

   start({ 0x8000 });

   m_pwindow->post_redraw();

   ASSERT_TRUE(reaches(m_pwindow->m_iDrawn, 1));

   m_pwindow->post_redraw();

   ASSERT_TRUE(reaches(m_pwindow->m_iPresented, 1)) << "the thread goes on after the failed frame";

   long long iTraced = 0;

   for (auto & str : m_pthread->m_straTrace)
   {

      iTraced += str.find("exception while running graphics_thread_iteration") != std::string::npos;

   }

   EXPECT_EQ(iTraced, 1);

}
