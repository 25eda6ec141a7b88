#include "../draw2d/recording_graphics.h"
#include "../trace/trace_test_support.h"

#include "veru/function/callable_procedure.h"
#include "veru/graphics/buffer_item.h"
#include "veru/graphics/graphics.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/redraw.h"
#include "veru/windowing/window.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // What each drawing call saw of the context and the window.
   struct drawn
   {

      std::string m_strStep;
      int m_iMarkerA = -1;
      int m_iMarkerB = -1;
      ::graphics::buffer_item * m_pbufferitem = nullptr;
      bool m_bInDoGraphics = false;
      bool m_bWhole = false;
      std::string m_strTransparent;
      ::user::interaction * m_puserinteraction = nullptr;
      bool m_bStateHeld = false;
      int m_iStateCounterA = -1;
      int m_iStateCounterB = -1;
      // The last call the context recorded before the step drew.
      std::string m_strLastCall;

   };


   class pass_element :
      public ::user::interaction
   {
   public:


      ::windowing::window * m_pwindowDrawn = nullptr;
      std::vector < drawn > m_drawna;


      void record(const char * pszStep, ::draw2d::graphics * pgraphics)
      {

         auto precording = dynamic_cast < ::draw2d_test::recording_graphics * >(pgraphics);

         const char * pszLastCall = ::is_set(precording) && !precording->m_calla.empty() ? precording->m_calla.back().m_strName.c_str() : "";

         m_drawna.push_back({ pszStep, pgraphics->m_iFinishingStepMarkerA, pgraphics->m_iFinishingStepMarkerB, pgraphics->m_pbufferitem, m_pwindowDrawn->m_bInDoGraphics, m_bRedrawAll,
            pgraphics->property_text("set_transparent", "(none)").c_str(), pgraphics->m_puserinteraction, pgraphics->m_pparticleStateHeld.m_p != nullptr, pgraphics->m_iStateCounterA, pgraphics->m_iStateCounterB, pszLastCall });

      }


      // The messages sent to the element: id and wparam.
      std::vector < std::pair < int, unsigned long long > > m_messagea;


      long long call_message_handler(::enum_message emessage, unsigned long long wparam, long long) override
      {

         m_messagea.push_back({ (int) emessage, wparam });

         return 0;

      }


      void draw_frame(::draw2d::graphics * pgraphics) override
      {

         record("tree", pgraphics);

         // The finishing step sets it again.
         pgraphics->find_or_add_property("set_transparent") = ::payload(::string("1"));

         ::user::interaction::draw_frame(pgraphics);

      }


      void draw_finishing_step(::draw2d::graphics * pgraphics) override
      {

         record("finishing", pgraphics);

      }


   };


   // A menu, by its class name.
   class pass_menu_element :
      public pass_element
   {
   };


   // Its finishing draw lets the window's buffer go, as a window ended meanwhile does.
   class buffer_releasing_element :
      public pass_element
   {
   public:


      void draw_finishing_step(::draw2d::graphics * pgraphics) override
      {

         pass_element::draw_finishing_step(pgraphics);

         m_pwindowDrawn->m_pgraphics.release();

      }


   };


   class finished_recording_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:


      std::vector < ::graphics::buffer_item * > m_bufferitemaFinished;


      void set_finished_buffer_item(::graphics::buffer_item * pitem) override { m_bufferitemaFinished.push_back(pitem); }

      // A partial repaint clips to its rectangles.
      bool intersect_clip(const ::pointer_array < ::draw2d::clip_item > &) override { return true; }

      using ::draw2d_test::recording_graphics::intersect_clip;


   };


   // One frame drawn on a recording context; the pass codes it is asked for, and the codes for
   // which it answers no frame.
   class pass_buffer :
      public ::graphics::graphics
   {
   public:


      ::pointer < ::graphics::buffer_item > m_pitem = ::pointer < ::graphics::buffer_item >::adopt(new ::graphics::buffer_item());
      ::pointer < finished_recording_graphics > m_pgraphicsRecording = ::pointer < finished_recording_graphics >::adopt(new finished_recording_graphics());
      std::vector < int > m_iaPassCode;
      std::vector < int > m_iaRefused;
      int m_iEndDraw = 0;
      int m_iUpdateScreen = 0;


      pass_buffer()
      {

         m_pitem->m_pmutex = std::make_unique < std::recursive_mutex >();

         m_pitem->m_pgraphics = m_pgraphicsRecording;

         // A context with a device behind it passes the step's validity check.
         m_pgraphicsRecording->m_osdata[0] = (void *) 0x1;

      }


      ~pass_buffer() override
      {

         m_pgraphicsRecording->m_osdata[0] = nullptr;

      }


      ::graphics::buffer_item * on_begin_draw(int & iPassCode) override
      {

         m_iaPassCode.push_back(iPassCode);

         if (std::find(m_iaRefused.begin(), m_iaRefused.end(), iPassCode) != m_iaRefused.end())
         {

            return nullptr;

         }

         m_pitem->m_iBeginDrawFlags = iPassCode;

         m_pitem->m_size = { 320, 200 };

         return m_pitem;

      }


      bool on_end_draw() override { m_iEndDraw++; return true; }

      // What else happens while the frame reaches the screen.
      std::function < void() > m_functionUpdateScreen;


      void update_screen() override
      {

         m_iUpdateScreen++;

         if (m_functionUpdateScreen)
         {

            m_functionUpdateScreen();

         }

      }


   };


   struct WindowDrawingPass :
      public ::testing::Test
   {

      // Its factory makes the plain brushes and pens the element tree draws with.
      ::draw2d_test::fixture m_fixture;
      ::pointer < ::windowing::window > m_pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());
      ::pointer < pass_element > m_pelement = ::pointer < pass_element >::adopt(new pass_element());
      ::pointer < pass_buffer > m_pbuffer = ::pointer < pass_buffer >::adopt(new pass_buffer());


      WindowDrawingPass()
      {

         m_pbuffer->m_pgraphicsRecording->initialize(m_fixture.m_psystem.get());

         m_pelement->on_initialize(0, 0, 0);

         m_pelement->m_pwindowDrawn = m_pwindow;

         m_pwindow->m_pinteractionHost = m_pelement;

         m_pelement->m_pwindow = m_pwindow;

         m_pwindow->m_pgraphics = m_pbuffer;

         m_pbuffer->m_pwindow = m_pwindow;

      }


      // Draws the element instead of the fixture's own.
      void host(pass_element * pelement)
      {

         pelement->on_initialize(0, 0, 0);

         pelement->m_pwindowDrawn = m_pwindow;

         m_pwindow->m_pinteractionHost = pelement;

         pelement->m_pwindow = m_pwindow;

      }


      ~WindowDrawingPass() override
      {

         m_pwindow->m_pgraphics.release();

         m_pelement->m_pwindow.release();

         m_pwindow->m_pinteractionHost = nullptr;

      }


      // One pass as the graphics thread runs it: drawn, then presented when a frame was.
      bool run_pass()
      {

         const bool bFinished = m_pwindow->draw_into_buffer();

         m_pwindow->graphics_thread_update_screen();

         return bFinished;

      }


   };


} // namespace


TEST_F(WindowDrawingPass, ThePassDrawsTheTreeThenFinishesTheSameFrameAndHandsItBack)
{

   int iCompleted = 0;

   m_pwindow->add_redraw({ { 0, 0, 0, 0 } }, ::procedure_of([&iCompleted]() { iCompleted++; }), false);

   // What the last frame left in the context.
   auto pgraphics = m_pbuffer->m_pgraphicsRecording;

   pgraphics->find_or_add_property("set_transparent") = ::payload(::string("1"));

   pgraphics->m_pparticleStateHeld = ::pointer < ::particle >::adopt(new ::particle());

   pgraphics->m_iStateCounterA = 3;

   pgraphics->m_iStateCounterB = 4;

   EXPECT_TRUE(run_pass());

   EXPECT_EQ(m_pbuffer->m_iaPassCode, (std::vector < int > { 2, 4 }));

   ASSERT_EQ(m_pelement->m_drawna.size(), 2u);

   auto & drawnTree = m_pelement->m_drawna[0];

   auto & drawnFinishing = m_pelement->m_drawna[1];

   EXPECT_EQ(drawnTree.m_strStep, "tree");
   EXPECT_EQ(drawnTree.m_iMarkerA, 0);
   EXPECT_EQ(drawnTree.m_iMarkerB, 0);
   EXPECT_EQ(drawnTree.m_pbufferitem, m_pbuffer->m_pitem.m_p);
   EXPECT_TRUE(drawnTree.m_bInDoGraphics);
   EXPECT_EQ(drawnTree.m_puserinteraction, m_pelement.m_p);
   EXPECT_FALSE(drawnTree.m_bStateHeld);
   EXPECT_EQ(drawnTree.m_iStateCounterA, 0);
   EXPECT_EQ(drawnTree.m_iStateCounterB, 0);

   for (auto & drawnStep : m_pelement->m_drawna)
   {

      EXPECT_EQ(drawnStep.m_strTransparent, "") << drawnStep.m_strStep;

      EXPECT_EQ(drawnStep.m_strLastCall, "reset_clip") << drawnStep.m_strStep << ": each step starts unclipped";

   }

   EXPECT_EQ(drawnFinishing.m_strStep, "finishing");
   EXPECT_EQ(drawnFinishing.m_iMarkerA, 1);
   EXPECT_EQ(drawnFinishing.m_iMarkerB, 1);
   EXPECT_EQ(drawnFinishing.m_pbufferitem, m_pbuffer->m_pitem.m_p);

   EXPECT_FALSE(m_pwindow->m_bInDoGraphics);

   EXPECT_EQ(iCompleted, 1) << "the element-tree step emptied the queue";

   EXPECT_TRUE(m_pwindow->m_redrawitema.is_empty());

   EXPECT_EQ(m_pwindow->m_sizeBufferItem, ::size_i32(320, 200));

   EXPECT_EQ(m_pbuffer->m_pgraphicsRecording->m_bufferitemaFinished, (std::vector < ::graphics::buffer_item * > { m_pbuffer->m_pitem.m_p }));

   EXPECT_EQ(m_pbuffer->m_iEndDraw, 1);

   EXPECT_TRUE(m_pbuffer->m_bFrameDrawn);

   EXPECT_EQ(m_pbuffer->m_iUpdateScreen, 1);

}


TEST_F(WindowDrawingPass, NoFrameForTheTreeMeansNoDrawingAndNoPresentation)
{

   m_pbuffer->m_iaRefused = { 2 };

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      EXPECT_FALSE(run_pass());

   }

   EXPECT_EQ(m_pbuffer->m_iaPassCode, (std::vector < int > { 2 }));

   EXPECT_TRUE(m_pelement->m_drawna.empty());

   EXPECT_EQ(m_pbuffer->m_iEndDraw, 0);

   EXPECT_EQ(m_pbuffer->m_iUpdateScreen, 0);

   EXPECT_EQ(tracer.count_containing("!pbufferitem"), 0);

}


TEST_F(WindowDrawingPass, NoFrameForTheFinishingStepIsTracedAfterTheTreeWasDrawn)
{

   m_pbuffer->m_iaRefused = { 4 };

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      EXPECT_FALSE(run_pass());

   }

   ASSERT_EQ(m_pelement->m_drawna.size(), 1u);

   EXPECT_EQ(m_pelement->m_drawna[0].m_strStep, "tree");

   EXPECT_EQ(tracer.count_containing("defer_do_graphics !pbufferitem (2)"), 1);

   EXPECT_EQ(m_pbuffer->m_iEndDraw, 0);

}


TEST_F(WindowDrawingPass, AFinishingElementGetsNoDrawingAndBothStepsSayWhy)
{

   m_pelement->set_flag(::e_flag_finishing);

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      // Its graphics thread leaves it at once.
      m_pwindow->do_graphics();

      EXPECT_TRUE(m_pbuffer->m_iaPassCode.empty());

      EXPECT_EQ(tracer.count_containing("do_graphics exit(A2)"), 1);

      // Reached through the element's own update all the same, neither step draws.
      ::draw2d::graphics * pgraphics = nullptr;

      m_pwindow->defer_do_graphics(pgraphics);

   }

   EXPECT_EQ(m_pbuffer->m_iaPassCode, (std::vector < int > { 2, 4 }));

   EXPECT_TRUE(m_pelement->m_drawna.empty());

   EXPECT_EQ(tracer.count_containing("::windowing::window set_finish"), 2);

   EXPECT_EQ(tracer.count_containing("menu"), 0) << "only a menu's finishing step traces its kind";

   EXPECT_FALSE(m_pbuffer->m_bFrameDrawn);

   m_pelement->clear_flag(::e_flag_finishing);

}


TEST_F(WindowDrawingPass, ADestroyingWindowOrAContextWithoutDeviceDrawsNothing)
{

   m_pwindow->set_flag(::e_flag_finalize_if_flagged);

   EXPECT_FALSE(run_pass());

   EXPECT_TRUE(m_pbuffer->m_iaPassCode.empty());

   m_pwindow->clear_flag(::e_flag_finalize_if_flagged);

   m_pbuffer->m_pgraphicsRecording->m_osdata[0] = nullptr;

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      EXPECT_FALSE(run_pass());

   }

   EXPECT_EQ(m_pbuffer->m_iaPassCode, (std::vector < int > { 2 }));

   EXPECT_TRUE(m_pelement->m_drawna.empty());

   EXPECT_EQ(tracer.count_containing("m_pgraphics->on_begin_draw FAILED (1)"), 1);

}


TEST_F(WindowDrawingPass, APartialRedrawIsKeptOnlyOnAFrameHoldingThePictureShownLast)
{

   struct case_t { const char * pszWhat; bool bHoldsLastFrame; bool bWhole; };

   const case_t cases[] =
   {
      { "the frame shown last", true, false },
      { "an older or new picture", false, true },
   };

   for (auto & c : cases)
   {

      m_pelement->m_drawna.clear();

      m_pbuffer->m_pitem->m_bHoldsLastFrame = c.bHoldsLastFrame;

      m_pelement->set_need_redraw(std::vector < ::rectangle_type < int > > { { 10, 10, 40, 30 } }, ::function < void() >{});

      run_pass();

      ASSERT_FALSE(m_pelement->m_drawna.empty()) << c.pszWhat;

      EXPECT_EQ(m_pelement->m_drawna[0].m_bWhole, c.bWhole) << c.pszWhat;

   }

}


TEST_F(WindowDrawingPass, PresentingTellsTheElementOfEachNewDisplayOnceAndRecordsWhatWasShown)
{

   struct case_t { ::enum_display edisplay; int iMessages; unsigned long long wparam; };

   // In order: each pass presents the design display the case gives.
   const case_t cases[] =
   {
      { ::e_display_normal, 1, 1 },
      { ::e_display_normal, 0, 0 },
      { ::e_display_zoomed, 1, 1 },
      { ::e_display_iconic, 1, 0 },
      { ::e_display_hide, 1, 0 },
      { ::e_display_undefined, 1, 1 },
   };

   for (auto & c : cases)
   {

      m_pelement->m_messagea.clear();

      m_pelement->m_layout.design().m_edisplay = c.edisplay;

      EXPECT_TRUE(m_pwindow->graphics_thread_update_screen());

      ASSERT_EQ((int) m_pelement->m_messagea.size(), c.iMessages) << (int) c.edisplay;

      if (c.iMessages)
      {

         EXPECT_EQ(m_pelement->m_messagea[0].first, (int) ::e_message_show_window);

         EXPECT_EQ(m_pelement->m_messagea[0].second, c.wparam) << (int) c.edisplay;

      }

      EXPECT_EQ(m_pelement->m_layout.window().m_edisplay, c.edisplay) << "recorded as shown";

   }

   m_pelement->m_iScreenCounter = 7;

   m_pwindow->graphics_thread_update_screen();

   EXPECT_EQ(m_pelement->m_iScreenCounterShown, 7);

   // A configure notice that comes while the frame reaches the screen is newer than the display
   // the frame was drawn for.
   m_pbuffer->m_bFrameDrawn = true;

   m_pbuffer->m_functionUpdateScreen = [this]() { m_pelement->m_layout.window().m_edisplay = ::e_display_iconic; };

   m_pelement->m_layout.design().m_edisplay = ::e_display_normal;

   m_pwindow->graphics_thread_update_screen();

   EXPECT_EQ(m_pelement->m_layout.window().m_edisplay, ::e_display_iconic) << "the notice's display is kept";

   m_pbuffer->m_functionUpdateScreen = nullptr;

}


TEST_F(WindowDrawingPass, ATaskThatIsToStopPresentsNothing)
{

   EXPECT_TRUE(run_pass());

   m_pelement->m_layout.design().m_edisplay = ::e_display_normal;

   auto ptask = ::pointer < ::task >::adopt(new ::task());

   ptask->set_flag(::e_flag_finishing);

   bool bAnswer = true;

   std::thread([&]()
   {

      ::set_current_task(ptask);

      bAnswer = m_pwindow->graphics_thread_update_screen();

      ::set_current_task(nullptr);

   }).join();

   EXPECT_FALSE(bAnswer);

   EXPECT_EQ(m_pbuffer->m_iUpdateScreen, 1) << "only the first pass presented";

   EXPECT_TRUE(m_pelement->m_messagea.empty());

   EXPECT_NE(m_pelement->m_layout.window().m_edisplay, ::e_display_normal);

}


TEST_F(WindowDrawingPass, OnlyAMenusFinishingStepTracesItsKindAndAFinishingDrawThatLetsTheBufferGoEndsThere)
{

   auto pmenu = ::pointer < pass_menu_element >::adopt(new pass_menu_element());

   host(pmenu);

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      run_pass();

   }

   EXPECT_EQ(tracer.count_containing("menu"), 1);

   pmenu->m_pwindow.release();

   auto preleasing = ::pointer < buffer_releasing_element >::adopt(new buffer_releasing_element());

   host(preleasing);

   const int iEndDraw = m_pbuffer->m_iEndDraw;

   m_pbuffer->m_bFrameDrawn = false;

   EXPECT_FALSE(m_pwindow->draw_into_buffer()) << "no frame finished";

   ASSERT_EQ(preleasing->m_drawna.size(), 2u);

   EXPECT_EQ(m_pbuffer->m_iEndDraw, iEndDraw) << "no buffer is left to end the frame";

   EXPECT_FALSE(m_pbuffer->m_bFrameDrawn);

   preleasing->m_pwindow.release();

}
