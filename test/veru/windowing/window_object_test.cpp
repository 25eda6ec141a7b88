#include "../trace/trace_test_support.h"

#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/function/callable_procedure.h"
#include "veru/graphics/buffer_item.h"
#include "veru/graphics/double_buffer.h"
#include "veru/graphics/graphics.h"
#include "veru/graphics/output_purpose.h"
#include "veru/handler/request.h"
#include "veru/image/image.h"
#include "veru/image/image_pixel.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/task/thread_record.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/windowing/graphics_thread.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>


namespace
{


   struct WindowObject :
      public ::testing::Test
   {

      ::pointer < ::windowing::window > m_pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());
      ::pointer < ::user::interaction > m_pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());


      ~WindowObject() override
      {

         m_pwindow->m_pgraphicsthread.reset();

         m_pwindow->m_pinteractionHost = nullptr;

      }


      void give_graphics_thread()
      {

         m_pwindow->m_pgraphicsthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([]() {}));

      }


   };


} // namespace


TEST_F(WindowObject, EndingTheGraphicsThreadRunsWhatItsFrameSendsToTheWindowsThreadMeanwhile)
{

   // The window's user thread is this one, and it does not run its queue while it ends the window.
   auto ptask = ::pointer < ::task >::adopt(new ::task());

   ptask->m_iThreadSerial = ::current_thread_serial();

   m_pwindow->m_puserthread = ptask;

   std::atomic < bool > bInFrame{ false };

   std::atomic < bool > bSentRan{ false };

   m_pwindow->m_pgraphicsthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([this, &bInFrame, &bSentRan]()
   {

      bInFrame = true;

      m_pwindow->send_procedure(::procedure_of([&bSentRan]() { bSentRan = true; }));

   }));

   m_pwindow->m_pgraphicsthread->post_redraw();

   while (!bInFrame)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(1));

   }

   m_pwindow->stop_graphics_thread();

   EXPECT_TRUE(bSentRan) << "run here while the graphics thread ended";

   EXPECT_FALSE(m_pwindow->m_pgraphicsthread);

   m_pwindow->m_puserthread.release();

}


TEST_F(WindowObject, AFrameThatEndsItsOwnGraphicsThreadLetsTheThreadEndAndFreeItself)
{

   // Set when the thread's object lets go of its draw procedure, that is, as the object is freed.
   std::atomic < bool > bFreed{ false };

   auto pfreed = std::shared_ptr < void >(nullptr, [&bFreed](void *) { bFreed = true; });

   m_pwindow->m_pgraphicsthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([this, pfreed]()
   {

      m_pwindow->stop_graphics_thread();

   }));

   pfreed.reset();

   m_pwindow->m_pgraphicsthread->post_redraw();

   for (int i = 0; i < 10'000 && !bFreed; i++)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(1));

   }

   ASSERT_TRUE(bFreed) << "the thread ended and freed its object";

   EXPECT_FALSE(m_pwindow->m_pgraphicsthread);

}


TEST_F(WindowObject, FrameRatesAreSixtyAndReachTheGraphicsThreadAsPeriods)
{

   EXPECT_DOUBLE_EQ(m_pwindow->get_fps(), 60.0);
   EXPECT_DOUBLE_EQ(m_pwindow->get_fps_secondary(), 60.0);

   give_graphics_thread();

   m_pwindow->m_pinteractionHost = m_pinteraction;

   m_pwindow->set_fps(30.0);

   auto & time = m_pwindow->m_pgraphicsthread->m_timeFramePeriod;

   EXPECT_EQ(time.m_iSecond, 0);
   EXPECT_EQ(time.m_iNanosecond, 33'333'333);
   EXPECT_EQ(m_pwindow->m_pgraphicsthread->m_timeFramePeriodSecondary.m_iNanosecond, 33'333'333);

   struct case_t { double dFps; long long iSecond; long long iNanosecond; };

   // The longest period is 1e9 s: the nanoseconds of a longer one would not fit in 64 bits.
   const case_t cases[] = { { 60.0, 0, 16'666'666 }, { 1.0, 1, 0 }, { 1e-10, 1'000'000'000, 0 }, { 1e-300, 1'000'000'000, 0 }, { 0.5, 2, 0 }, { 0.4, 2, 500'000'000 } };

   for (const auto & c : cases)
   {

      m_pwindow->set_fps_b(c.dFps);

      EXPECT_EQ(m_pwindow->m_pgraphicsthread->m_timeFramePeriodSecondary.m_iSecond, c.iSecond) << c.dFps;
      EXPECT_EQ(m_pwindow->m_pgraphicsthread->m_timeFramePeriodSecondary.m_iNanosecond, c.iNanosecond) << c.dFps;
      EXPECT_EQ(time.m_iNanosecond, 33'333'333) << "the first rate stays";

   }

   EXPECT_DOUBLE_EQ(m_pwindow->get_fps(), 30.0);
   EXPECT_DOUBLE_EQ(m_pwindow->get_fps_secondary(), 0.4);

   // The element's own graphics thread takes them too, each its own.
   auto pusergraphicsthread = ::pointer < ::user::graphics_thread >::adopt(new ::user::graphics_thread());

   m_pwindow->set_user_graphics_thread(pusergraphicsthread);

   m_pwindow->set_fps_a(20.0);

   m_pwindow->set_fps_b(0.4);

   EXPECT_EQ(pusergraphicsthread->frame_period(), (::veru::time{ 0, 50'000'000 }));
   EXPECT_EQ(pusergraphicsthread->frame_period_secondary(), (::veru::time{ 2, 500'000'000 }));

   m_pwindow->release_user_graphics_thread(pusergraphicsthread);

}


TEST_F(WindowObject, WithoutElementTheRateIsOnlyStored)
{

   give_graphics_thread();

   m_pwindow->set_fps_a(30.0);

   EXPECT_DOUBLE_EQ(m_pwindow->get_fps(), 30.0);
   EXPECT_EQ(m_pwindow->m_pgraphicsthread->m_timeFramePeriod.m_iNanosecond, 0);

}


TEST_F(WindowObject, IconicAndZoomedFollowTheElementsDesignDisplay)
{

   EXPECT_FALSE(m_pwindow->is_iconic());
   EXPECT_FALSE(m_pwindow->is_zoomed());

   m_pwindow->m_pinteractionHost = m_pinteraction;

   struct case_t { ::enum_display edisplay; bool bIconic; bool bZoomed; };

   const case_t cases[] = { { ::e_display_iconic, true, false }, { ::e_display_zoomed, false, true }, { ::e_display_normal, false, false }, { ::e_display_full_screen, false, false } };

   for (const auto & c : cases)
   {

      m_pinteraction->m_layout.state(::user::e_layout_design).m_edisplay = c.edisplay;

      EXPECT_EQ(m_pwindow->is_iconic(), c.bIconic) << (int) c.edisplay;
      EXPECT_EQ(m_pwindow->is_zoomed(), c.bZoomed) << (int) c.edisplay;

   }

}


TEST_F(WindowObject, OutputPurposesWithFlagsAreListedOnceAndAContinuousOneDrawsEveryFrame)
{

   auto ppurposeNone = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(nullptr, 0));
   auto ppurpose = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(nullptr, 1));

   m_pwindow->add_output_purpose(ppurposeNone);
   m_pwindow->add_output_purpose(nullptr);

   EXPECT_TRUE(m_pwindow->m_outputpurposea.is_empty());

   give_graphics_thread();

   m_pwindow->add_output_purpose(ppurpose);
   m_pwindow->add_output_purpose(ppurpose);

   EXPECT_EQ(m_pwindow->m_outputpurposea.size(), 1);

   auto is_continuous = [this]()
   {

      std::lock_guard lock(m_pwindow->m_pgraphicsthread->m_mutex);

      return m_pwindow->m_pgraphicsthread->m_bContinuous;

   };

   EXPECT_TRUE(is_continuous()) << "a continuous purpose makes the graphics thread draw every frame";

   EXPECT_EQ(m_pwindow->get_output_purpose(nullptr), ppurpose.m_p) << "found by its client";

   EXPECT_EQ(m_pwindow->get_output_purpose(m_pinteraction), nullptr) << "another client has none";

   m_pwindow->remove_output_purpose(ppurpose);

   EXPECT_TRUE(m_pwindow->m_outputpurposea.is_empty());

   EXPECT_FALSE(is_continuous());

}


TEST_F(WindowObject, SystemCommandsReachTheElementAndTheEmptyOneIsOnlyTraced)
{

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      m_pwindow->m_pinteractionHost = m_pinteraction;

      m_pinteraction->m_layout.state(::user::e_layout_design).m_edisplay = ::e_display_normal;

      m_pwindow->handle_system_command("", nullptr);

      EXPECT_EQ(tracer.count_containing("reaching here?!"), 1);
      EXPECT_EQ(tracer.m_linea.size(), 1u) << "nothing else happens";
      EXPECT_EQ(m_pinteraction->m_layout.state(::user::e_layout_design).m_edisplay, ::e_display_normal);

      m_pwindow->handle_system_command("unknown", nullptr);

      EXPECT_EQ(tracer.count_containing("also here"), 1);

      const std::pair < const char *, ::enum_display > commanda[] = { { "minimize", ::e_display_iconic }, { "maximize", ::e_display_zoomed } };

      for (const auto & [pszCommand, edisplay] : commanda)
      {

         m_pwindow->handle_system_command(pszCommand, nullptr);

         EXPECT_EQ(m_pinteraction->m_layout.sketch().m_edisplay, edisplay) << pszCommand;

      }

      m_pwindow->display(::e_display_normal, nullptr);

      EXPECT_EQ(m_pinteraction->m_layout.sketch().m_edisplay, ::e_display_normal) << "the window's display is the element's request too";

   }

   // Without an element the element's commands do nothing.
   m_pwindow->m_pinteractionHost = nullptr;

   m_pwindow->handle_system_command("close", nullptr);
   m_pwindow->handle_system_command("minimize", nullptr);

}


namespace
{


   // Keeps the ids posted to it instead of queueing them.
   class posting_interaction :
      public ::user::interaction
   {
   public:


      std::vector < unsigned int > m_uaPosted;


      void post_message(::enum_message emessage, unsigned long long, long long) override
      {

         m_uaPosted.push_back((unsigned int) emessage);

      }


   };


} // namespace


TEST_F(WindowObject, DestroyImplOnlyPostsTheDestroyWindowMessageOnceAndEndsTheCreatedStateOnce)
{

   auto pinteraction = ::pointer < posting_interaction >::adopt(new posting_interaction());

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      m_pwindow->create_window(pinteraction);

      ASSERT_TRUE(m_pwindow->m_bWindowCreated);

      ASSERT_TRUE(m_pwindow->m_pgraphicsthread);

      {

         std::lock_guard lock(m_pwindow->m_mutexUserGraphicsThread);

         m_pwindow->m_pusergraphicsthread = ::pointer < ::user::graphics_thread >::adopt(new ::user::graphics_thread());

      }

      for (int i = 0; i < 3; i++)
      {

         m_pwindow->destroy_impl_only();

      }

   }

   EXPECT_TRUE(m_pwindow->user_graphics_thread()->has_flag(::e_flag_finishing)) << "the element's graphics thread is told to end too";

   EXPECT_EQ(std::count(pinteraction->m_uaPosted.begin(), pinteraction->m_uaPosted.end(), 0x8818u), 1);

   EXPECT_EQ(tracer.count_containing("::destroy_impl_only ( 2)"), 1);

   EXPECT_EQ(tracer.count_containing("::destroy_impl_only"), 2) << "the first pass and one second pass";

   EXPECT_TRUE(m_pwindow->m_bDestroyImplOnly);

   EXPECT_FALSE(m_pwindow->m_bWindowCreated);

   EXPECT_TRUE(m_pwindow->m_pgraphicsthread->m_bFinish) << "no frame after the first call";

}


TEST_F(WindowObject, TheDestroyWindowMessageRunsTheSecondPassOnceDestructionHasBegun)
{

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      m_pinteraction->m_pwindow = m_pwindow;

      m_pwindow->create_window(m_pinteraction);

      EXPECT_EQ(tracer.count_containing("on_message_after_create"), 2) << "the window's end of creation and the element's each send the after-create message";

      EXPECT_TRUE(m_pinteraction->m_eflag & ::user::e_flag_creation_finished);

      // The posted message comes back at once: the element has no user thread.
      m_pwindow->destroy_impl_only();

      EXPECT_FALSE(m_pwindow->m_bWindowCreated) << "the posted message ran the second pass";

      EXPECT_EQ(tracer.count_containing("::destroy_impl_only ( 2)"), 1);

      EXPECT_EQ(tracer.count_containing("destroy_window"), 0) << "the element is not destroyed by it";

      m_pwindow->finish_window();

      m_pinteraction->m_pwindow.release();

   }

}


TEST(WindowDestroy, TheDestroyWindowMessageBeforeDestructionDestroysTheElementAndALateOneReachesNothing)
{

   auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      pinteraction->m_pwindow = pwindow;

      pwindow->create_window(pinteraction);

      pinteraction->route_message(::e_message_destroy_window, 0, 0, {});

      EXPECT_EQ(tracer.count_containing("destroy_window"), 1);

      EXPECT_TRUE(pinteraction->m_eflag & ::user::e_flag_destroying);

      EXPECT_EQ(pwindow->m_pinteractionHost, nullptr) << "the window let go of the element";

      pinteraction->m_pwindow.release();

      // The window goes; its handler went with the element's destruction, so a late message
      // touches nothing of it.
      pwindow.release();

      pinteraction->route_message(::e_message_destroy_window, 0, 0, {});

      EXPECT_EQ(tracer.count_containing("destroy_window"), 1);

   }

}


TEST(WindowDestroy, OnceTheHostWindowWentTheElementsDestroyWindowMessageReachesNothingOfIt)
{

   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   {

      auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

      pinteraction->m_pwindow = pwindow;

      pwindow->create_window(pinteraction);

   }

   // The element lives on without its window, which is freed here.
   pinteraction->destroy_host_window();

   ASSERT_FALSE(pinteraction->m_pwindow);

   pinteraction->route_message(::e_message_destroy_window, 0, 0, {});

   EXPECT_TRUE(pinteraction->m_eflag & ::user::e_flag_created) << "the element is not destroyed by it";

}


namespace
{


   // Keeps the ids of the destroy messages sent to it instead of handling them; the failing
   // first stands for a handler that throws. Other messages reach the handlers.
   class sent_recording_interaction :
      public ::user::interaction
   {
   public:


      std::vector < unsigned int > m_uaSent;


      long long call_message_handler(::enum_message emessage, unsigned long long wparam, long long lparam) override
      {

         if (emessage != ::e_message_destroy && emessage != ::e_message_non_client_destroy)
         {

            return ::user::interaction::call_message_handler(emessage, wparam, lparam);

         }

         m_uaSent.push_back((unsigned int) emessage);

         if (emessage == ::e_message_destroy)
         {

            throw ::exception(::error_failed, "destroy handler fails");

         }

         return 0;

      }


   };


   class test_main_frame :
      public sent_recording_interaction
   {
   };


} // namespace


TEST_F(WindowObject, DestroyingTheElementsWindowSendsBothMessagesAndTracesOnlyForMainFrames)
{

   auto pinteraction = ::pointer < sent_recording_interaction >::adopt(new sent_recording_interaction());

   auto pmainframe = ::pointer < test_main_frame >::adopt(new test_main_frame());

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      m_pwindow->destroy_window_of(nullptr);

      m_pwindow->destroy_window_of(pinteraction);

      EXPECT_EQ(tracer.count_containing("main_frame"), 0);

      m_pwindow->destroy_window_of(pmainframe);

      EXPECT_EQ(tracer.count_containing("main_frame windowing::window::destroy_window"), 1);

   }

   for (auto p : { (sent_recording_interaction *) pinteraction.m_p, (sent_recording_interaction *) pmainframe.m_p })
   {

      EXPECT_EQ(p->m_uaSent, (std::vector < unsigned int >{ 2, 130 })) << "the failing destroy handler does not stop the second";

      EXPECT_TRUE(p->m_eflag & ::user::e_flag_destroying);

   }

}


TEST(WindowDestroy, DestroyingTheElementRunsBothPassesOfItsWindowsDestructionAfterTheDestroyMessages)
{

   auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   auto pinteraction = ::pointer < sent_recording_interaction >::adopt(new sent_recording_interaction());

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope scope(&tracer);

      pinteraction->m_pwindow = pwindow;

      pwindow->create_window(pinteraction);

      ASSERT_TRUE(pwindow->m_bWindowCreated);

      pinteraction->m_uaSent.clear();

      pinteraction->destroy_window();

   }

   EXPECT_EQ(pinteraction->m_uaSent, (std::vector < unsigned int >{ 2, 130 })) << "the element heard its destroy messages";

   EXPECT_TRUE(pwindow->m_bDestroyImplOnly);

   EXPECT_FALSE(pwindow->m_bWindowCreated) << "the posted destroy-window message ran the second pass";

   EXPECT_EQ(tracer.count_containing("::destroy_impl_only ( 2)"), 1);

   EXPECT_EQ(tracer.count_containing("::destroy_impl_only"), 2);

   EXPECT_FALSE(pwindow->m_pgraphicsthread) << "the window let go of its graphics thread";

   pinteraction->m_pwindow.release();

}


namespace
{


   // Writes down the windows it is asked to erase.
   class erase_recording_windowing :
      public ::windowing::windowing
   {
   public:


      std::vector < ::windowing::window * > m_windowaErased;


      void erase_window(::windowing::window * pwindow) override
      {

         m_windowaErased.push_back(pwindow);

      }


   };


} // namespace


TEST_F(WindowObject, DestroyingTheWindowHasTheSystemsWindowingEraseItWithOrWithoutAnElement)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = ::pointer < erase_recording_windowing >::adopt(new erase_recording_windowing());

   psystem->m_pwindowing = pwindowing;

   auto pinteraction = ::pointer < sent_recording_interaction >::adopt(new sent_recording_interaction());

   m_pwindow->destroy_window_of(pinteraction);

   EXPECT_EQ(pinteraction->m_uaSent, (std::vector < unsigned int >{ 2, 130 })) << "erased after the messages";

   m_pwindow->destroy_window_of(nullptr);

   EXPECT_EQ(pwindowing->m_windowaErased, (std::vector < ::windowing::window * >{ m_pwindow.m_p, m_pwindow.m_p }));

   psystem->m_pwindowing.release();

}


namespace
{


   // The back-end's list of the window's rectangles, as the test gives it.
   class listed_rectangles_window :
      public ::windowing::window
   {
   public:


      std::vector < ::rectangle_i32 > m_rectanglea;


      std::vector < ::rectangle_i32 > list_window_rectangles() override
      {

         return m_rectanglea;

      }


   };


} // namespace


TEST(WindowVisibleArea, ListedRectanglesAreClippedToTheWindowAndCountedOnce)
{

   auto pwindow = ::pointer < listed_rectangles_window >::adopt(new listed_rectangles_window());

   pwindow->m_rectangleWindow = { 100, 100, 300, 200 };

   EXPECT_EQ(pwindow->visible_area(), 0);
   EXPECT_DOUBLE_EQ(pwindow->visible_ratio(), 0.0);

   struct case_t { std::vector < ::rectangle_i32 > rectanglea; long long iArea; const char * pszWhat; };

   const case_t cases[] =
   {
      { { { 100, 100, 300, 200 } }, 20'000, "the whole window" },
      { { { 0, 0, 200, 150 } }, 5'000, "clipped to the window" },
      { { { 100, 100, 200, 200 }, { 150, 100, 250, 200 } }, 15'000, "an overlap counted once" },
      { { { 100, 100, 300, 200 }, { 120, 120, 140, 140 } }, 20'000, "one inside another" },
      { { { 120, 120, 140, 140 }, { 100, 100, 300, 200 } }, 20'000, "the larger one after the smaller" },
      { { { 400, 400, 500, 500 }, { 150, 150, 150, 180 } }, 0, "outside, and empty" },
   };

   for (const auto & c : cases)
   {

      pwindow->m_rectanglea = c.rectanglea;

      EXPECT_EQ(pwindow->visible_area(), c.iArea) << c.pszWhat;

      EXPECT_DOUBLE_EQ(pwindow->visible_ratio(), (double) c.iArea / 20'000.0) << c.pszWhat;

      const auto rectanglea = pwindow->visible_rectangles();

      for (std::size_t i = 0; i < rectanglea.size(); i++)
      {

         for (std::size_t j = i + 1; j < rectanglea.size(); j++)
         {

            const bool bOverlap = std::max(rectanglea[i].left, rectanglea[j].left) < std::min(rectanglea[i].right, rectanglea[j].right)
               && std::max(rectanglea[i].top, rectanglea[j].top) < std::min(rectanglea[i].bottom, rectanglea[j].bottom);

            EXPECT_FALSE(bOverlap) << c.pszWhat;

         }

      }

   }

   pwindow->m_rectanglea = { { 0, 0, 200, 150 } };

   struct point_case_t { ::point_i32 point; bool bVisible; };

   const point_case_t pointcases[] = { { { 100, 100 }, true }, { { 199, 149 }, true }, { { 200, 120 }, false }, { { 150, 150 }, false }, { { 50, 50 }, false } };

   for (const auto & c : pointcases)
   {

      EXPECT_EQ(pwindow->is_point_visible(c.point), c.bVisible) << c.point.x << "," << c.point.y;

   }

   pwindow->m_rectangleWindow = { 100, 100, 100, 200 };

   EXPECT_DOUBLE_EQ(pwindow->visible_ratio(), 0.0) << "no width";

}


namespace
{


   void fill_pixels(::image::image * pimage, const ::rectangle_i32 & rectangle, const ::color::color & color)
   {

      pimage->map();

      for (int y = rectangle.top; y < rectangle.bottom; y++)
      {

         for (int x = rectangle.left; x < rectangle.right; x++)
         {

            *pimage->pixel_address(x, y) = ::image_pixel::premultiplied(pimage->m_uChannelMap, color);

         }

      }

   }


} // namespace


TEST(WindowBufferPixels, TheCountsAndTheCopyReadTheShownFrameFromTheClientOrigin)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();

   auto pwindow = ::pointer < listed_rectangles_window >::adopt(new listed_rectangles_window());

   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   pinteraction->m_layout.state(::user::e_layout_design).m_size = { 300, 200 };

   pwindow->m_pinteractionHost = pinteraction;

   pwindow->m_rectangleWindow = { 100, 100, 400, 300 };

   auto pimageCopy = ::pointer < ::image::image >::adopt(new ::image::image());

   EXPECT_EQ(pwindow->count_opaque_pixels({ 100, 100, 400, 300 }), 0) << "no buffer";

   EXPECT_FALSE(pwindow->copy_buffer_image(pimageCopy));

   auto pbuffer = ::pointer < ::graphics::double_buffer >::adopt(new ::graphics::double_buffer());

   pbuffer->initialize_graphics_graphics(pwindow);

   pwindow->m_pgraphics = pbuffer;

   int iPassCode = 2;

   auto pitem = pbuffer->on_begin_draw(iPassCode);

   ASSERT_NE(pitem, nullptr);

   pitem->m_pimage->map();

   std::fill_n(pitem->m_pimage->m_pimage32, (std::size_t) pitem->m_pimage->m_iScan / 4 * pitem->m_pimage->m_size.cy, 0u);

   const ::color::color colorRed(255, 0, 0);

   fill_pixels(pitem->m_pimage, { 10, 20, 30, 40 }, colorRed);

   fill_pixels(pitem->m_pimage, { 50, 20, 60, 30 }, { 0, 0, 255, 128 });

   ASSERT_TRUE(pbuffer->on_end_draw());

   struct case_t { ::rectangle_i32 rectangleScreen; long long cOpaque; long long cRed; const char * pszWhat; };

   const case_t cases[] =
   {
      { { 100, 100, 400, 300 }, 500, 400, "the whole window" },
      { { 110, 120, 130, 140 }, 400, 400, "the red square at the client origin's offset" },
      { { 0, 0, 115, 125 }, 25, 25, "a rectangle reaching past the frame's corner" },
      { { 150, 120, 160, 130 }, 100, 0, "the half-transparent square counts as not transparent" },
      { { 10, 20, 30, 40 }, 0, 0, "image coordinates are not screen coordinates" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pwindow->count_opaque_pixels(c.rectangleScreen), c.cOpaque) << c.pszWhat;

      EXPECT_EQ(pwindow->count_colour_pixels(colorRed, c.rectangleScreen), c.cRed) << c.pszWhat;

   }

   pwindow->m_rectanglea = { { 100, 100, 125, 300 }, { 115, 100, 400, 300 } };

   EXPECT_EQ(pwindow->visible_opaque_pixels(), 500) << "overlapping rectangles count a pixel once";

   EXPECT_EQ(pwindow->visible_colour_pixels(colorRed), 400);

   pwindow->m_rectanglea = { { 100, 100, 120, 300 } };

   EXPECT_EQ(pwindow->visible_colour_pixels(colorRed), 200) << "only the part of the square that shows";

   ASSERT_TRUE(pwindow->copy_buffer_image(pimageCopy));

   EXPECT_EQ(pimageCopy->m_size, pitem->m_pimage->m_size);

   pimageCopy->map();

   EXPECT_EQ(*pimageCopy->pixel_address(10, 20), *pitem->m_pimage->pixel_address(10, 20));

   EXPECT_EQ(*pimageCopy->pixel_address(55, 25), *pitem->m_pimage->pixel_address(55, 25));

   EXPECT_EQ(*pimageCopy->pixel_address(5, 5), 0u);

   pbuffer->destroy_buffer();

   pwindow->m_pgraphics.release();

   pwindow->m_pinteractionHost = nullptr;

}


TEST(WindowGraphics, TheBufferIsMadeOnceThroughTheFactoryAndTiedToTheWindow)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pfactory = psystem->m_pfactoryProcess;

   auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   EXPECT_EQ(pwindow->get_graphics(), nullptr);

   try
   {

      pwindow->defer_create_graphics();

      ADD_FAILURE() << "no factory item, no buffer";

   }
   catch (const ::exception & exception)
   {

      const std::string strMessage(exception.m_strMessage.c_str());

      EXPECT_NE(strMessage.find("No factory for type : 'graphics::graphics'"), std::string::npos) << strMessage;

   }

   pfactory->add_factory_item < ::graphics::double_buffer, ::graphics::graphics >();

   // Made, but its frames cannot be: nothing half made is kept.
   EXPECT_ANY_THROW(pwindow->defer_create_graphics());

   EXPECT_EQ(pwindow->get_graphics(), nullptr);

   pfactory->add_factory_item < ::image::image, ::image::image >();

   auto pgraphics = pwindow->defer_create_graphics();

   ASSERT_NE(dynamic_cast < ::graphics::double_buffer * >(pgraphics), nullptr);

   EXPECT_EQ(pgraphics->m_pwindow, pwindow.m_p);

   EXPECT_EQ(pwindow->defer_create_graphics(), pgraphics) << "made once";

   EXPECT_EQ(pwindow->get_graphics(), pgraphics);

   pwindow->m_prequest = ::pointer < ::request >::adopt(new ::request());

   pwindow->finish_window();

   EXPECT_EQ(pwindow->get_graphics(), nullptr) << "the finished window lets its buffer go";

   EXPECT_FALSE(pwindow->m_prequest) << "and its creation request";

}


// Elements ask for redraws from any thread; the window's own thread ends the graphics thread
// meanwhile: no request reaches the thread object once it is being freed.
TEST_F(WindowObject, RedrawsAskedFromOtherThreadsWhileTheGraphicsThreadEndsReachNoFreedThread)
{

   for (int iRound = 0; iRound < 50; iRound++)
   {

      std::atomic < int > iFrames{ 0 };

      m_pwindow->m_pgraphicsthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([&iFrames]() { iFrames++; }));

      std::atomic < bool > bAsk{ true };

      std::vector < std::thread > threada;

      for (int i = 0; i < 4; i++)
      {

         threada.emplace_back([this, &bAsk]()
         {

            while (bAsk)
            {

               m_pwindow->post_redraw();

            }

         });

      }

      while (iFrames < 1)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(1));

      }

      m_pwindow->stop_graphics_thread();

      bAsk = false;

      for (auto & thread : threada)
      {

         thread.join();

      }

      ASSERT_FALSE(m_pwindow->m_pgraphicsthread) << "round " << iRound;

   }

}


// The window's destroy tells the graphics thread to end from the window's thread while a frame
// may be ending its own window and taking the thread out meanwhile.
TEST_F(WindowObject, AFinishToldWhileAFrameEndsItsOwnGraphicsThreadReachesNoFreedThread)
{

   for (int iRound = 0; iRound < 50; iRound++)
   {

      std::atomic < bool > bInFrame{ false };

      std::atomic < bool > bTelling{ false };

      std::atomic < bool > bFreed{ false };

      auto pfreed = std::shared_ptr < void >(nullptr, [&bFreed](void *) { bFreed = true; });

      m_pwindow->m_pgraphicsthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([this, pfreed, &bInFrame, &bTelling]()
      {

         bInFrame = true;

         while (!bTelling)
         {

            std::this_thread::yield();

         }

         m_pwindow->stop_graphics_thread();

      }));

      pfreed.reset();

      m_pwindow->post_redraw();

      while (!bInFrame)
      {

         std::this_thread::yield();

      }

      while (!bFreed)
      {

         m_pwindow->finish_simple_graphics_thread();

         bTelling = true;

      }

      ASSERT_FALSE(m_pwindow->m_pgraphicsthread) << "round " << iRound;

   }

}


// The element's graphics thread lets go of itself from its own thread as it ends, while the
// window's thread may be finishing the window's creation or a frame reach the screen.
TEST_F(WindowObject, TheEndOfCreationAndAPresentedFrameFindTheElementsGraphicsThreadWholeOrGone)
{

   m_pwindow->m_pinteractionHost = m_pinteraction;

   const std::function < void() > stepa[] =
   {
      [this]() { m_pwindow->on_message_after_create(nullptr); },
      [this]() { EXPECT_TRUE(m_pwindow->graphics_thread_update_screen()); },
   };

   for (int iRound = 0; iRound < 100; iRound++)
   {

      auto pgraphicsthread = ::pointer < ::user::graphics_thread >::adopt(new ::user::graphics_thread());

      m_pwindow->set_user_graphics_thread(pgraphicsthread);

      std::atomic < bool > bEnd{ false };

      std::thread thread([this, &bEnd, pgraphicsthread]()
      {

         while (!bEnd)
         {

            std::this_thread::yield();

         }

         m_pwindow->release_user_graphics_thread(pgraphicsthread);

      });

      bEnd = true;

      stepa[iRound % 2]();

      thread.join();

      EXPECT_FALSE(m_pwindow->user_graphics_thread()) << "round " << iRound;

   }

   auto pgraphicsthreadOwn = ::pointer < ::user::graphics_thread >::adopt(new ::user::graphics_thread());

   m_pwindow->set_user_graphics_thread(pgraphicsthreadOwn);

   m_pwindow->release_user_graphics_thread(::pointer < ::user::graphics_thread >::adopt(new ::user::graphics_thread()));

   EXPECT_EQ(m_pwindow->user_graphics_thread(), pgraphicsthreadOwn) << "the end of a thread that is not the window's lets go of nothing";

}


// Another process may post any number: a private message gets in only with a live token this
// window handed out, and the two that carry addresses never from the native queue.
TEST_F(WindowObject, APrivateMessageFromTheNativeQueueGetsInOnlyWithALiveTokenOfTheWindow)
{

   auto ptoken = ::pointer < ::particle >::adopt(new ::particle());

   const long long iToken = m_pwindow->add_posted_object(ptoken);

   struct case_t { ::enum_message emessage; long long lparam; bool bAccepted; };

   const case_t cases[] =
   {
      { ::e_message_mouse_move, 12345, true },
      { ::e_message_text_composition, iToken, false },
      { ::e_message_docking, iToken, false },
      { ::e_message_private_8811, 12345, false },
      // The carrier's object is taken later, by the message factory: the token stays.
      { ::e_message_private_8811, iToken, true },
      { ::e_message_private_8811, iToken, true },
      // Any other private message takes its token.
      { ::e_message_create_callback, iToken, true },
      { ::e_message_create_callback, iToken, false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(m_pwindow->accepts_native_message((unsigned int) c.emessage, c.lparam), c.bAccepted) << std::hex << (unsigned int) c.emessage << " " << (c.lparam == iToken ? "token" : "other");

   }

}


TEST_F(WindowObject, WithoutABackEndTheNativeQueriesAnswerTheirConstants)
{

   EXPECT_FALSE(m_pwindow->is_active_window());

   EXPECT_FALSE(m_pwindow->frame_mode_query());

   EXPECT_FALSE(m_pwindow->window_busy());

   EXPECT_FALSE(m_pwindow->element_places_zoom());

   EXPECT_TRUE(m_pwindow->on_configure_timer());
   EXPECT_FALSE(m_pwindow->is_placement_skipped());

   EXPECT_FALSE(m_pwindow->has_redraw()) << "without an element nothing is to be redrawn";

   ::point_i32 point{ 3, 4 };

   EXPECT_FALSE(m_pwindow->point_conversion(m_pinteraction, point)) << "no conversion of its own";

   // The window shows for every display but none, hidden and iconic.
   struct case_t { ::enum_display edisplay; bool bVisible; };

   const case_t cases[] = { { ::e_display_none, false }, { ::e_display_hide, false }, { ::e_display_iconic, false }, { ::e_display_normal, true }, { ::e_display_zoomed, true }, { ::e_display_full_screen, true } };

   for (const auto & c : cases)
   {

      m_pwindow->m_edisplay = c.edisplay;

      EXPECT_EQ(m_pwindow->is_window_visible(), c.bVisible) << (int) c.edisplay;

   }

}


TEST(WindowObjectCreation, AChildWindowIsCreatedAsATopLevelOneAndItsEndLetsGoOfItsDrawingContext)
{

   auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   pinteraction->m_pwindow = pwindow;

   pwindow->create_child_window(pinteraction, "child");

   EXPECT_TRUE(pwindow->m_bWindowCreated);

   EXPECT_EQ(pwindow->host_interaction(), pinteraction.m_p);

   EXPECT_TRUE(pinteraction->m_eflag & ::user::e_flag_creation_finished);

   pwindow->m_pgraphicsInternal = ::pointer < ::draw2d::graphics >::adopt(new ::draw2d::graphics());

   pwindow->finish_window();

   EXPECT_FALSE(pwindow->m_pgraphicsInternal) << "the finished window lets its drawing context go";

   EXPECT_EQ(pwindow->host_interaction(), nullptr);

   pinteraction->m_pwindow.release();

}


TEST_F(WindowObject, TheElementListHoldsEachElementOnceAndTheAreaRatioIsWholeOrNone)
{

   EXPECT_FALSE(m_pwindow->list_has_elements());

   m_pwindow->add_to_list(m_pinteraction);

   m_pwindow->add_to_list(m_pinteraction);

   EXPECT_TRUE(m_pwindow->list_has_elements());

   EXPECT_EQ(m_pwindow->m_interactionaList.size(), 1) << "listed once";

   m_pwindow->erase_from_list(m_pinteraction);

   EXPECT_FALSE(m_pwindow->list_has_elements());

   struct case_t { ::rectangle_i32 rectangle; double dRatio; };

   const case_t cases[] = { { { 0, 0, 0, 0 }, 0.0 }, { { 10, 10, 20, 30 }, 1.0 }, { { 10, 10, 5, 30 }, 0.0 } };

   for (const auto & c : cases)
   {

      m_pwindow->m_rectangleWindow = c.rectangle;

      EXPECT_EQ(m_pwindow->get_area_ratio(), c.dRatio) << c.rectangle.left << "," << c.rectangle.top << "," << c.rectangle.right << "," << c.rectangle.bottom;

   }

}


// Elements ask for redraws and look their host up from any thread while the window's own
// thread ends the window: each finds the element the window hosts, or none once it is ended.
TEST_F(WindowObject, RedrawsAndHostLookupsAskedWhileTheWindowEndsFindItsElementOrNone)
{

   m_pinteraction->exchange_native_window(m_pwindow);

   for (int iRound = 0; iRound < 50; iRound++)
   {

      // No other thread runs yet.
      m_pwindow->m_pinteractionHost = m_pinteraction;

      std::atomic < bool > bAsk{ true };

      std::atomic < bool > bAsked{ false };

      std::atomic < int > iOther{ 0 };

      std::thread thread([this, &bAsk, &bAsked, &iOther]()
      {

         while (bAsk)
         {

            m_pinteraction->post_redraw();

            auto phost = m_pinteraction->get_host();

            if (phost != m_pinteraction.m_p)
            {

               iOther++;

            }

            bAsked = true;

         }

      });

      while (!bAsked)
      {

         std::this_thread::yield();

      }

      m_pwindow->finish_window();

      bAsk = false;

      thread.join();

      EXPECT_EQ(iOther, 0) << "round " << iRound;

      EXPECT_EQ(m_pwindow->host_interaction(), nullptr) << "round " << iRound;

   }

   m_pinteraction->exchange_native_window(nullptr);

}
