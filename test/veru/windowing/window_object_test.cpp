#include "../trace/trace_test_support.h"

#include "veru/function/callable_procedure.h"
#include "veru/graphics/output_purpose.h"
#include "veru/user/interaction.h"
#include "veru/windowing/graphics_thread.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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

   const case_t cases[] = { { 60.0, 0, 16'666'666 }, { 1.0, 1, 0 }, { 0.5, 2, 0 }, { 0.4, 2, 500'000'000 } };

   for (const auto & c : cases)
   {

      m_pwindow->set_fps_b(c.dFps);

      EXPECT_EQ(m_pwindow->m_pgraphicsthread->m_timeFramePeriodSecondary.m_iSecond, c.iSecond) << c.dFps;
      EXPECT_EQ(m_pwindow->m_pgraphicsthread->m_timeFramePeriodSecondary.m_iNanosecond, c.iNanosecond) << c.dFps;
      EXPECT_EQ(time.m_iNanosecond, 33'333'333) << "the first rate stays";

   }

   EXPECT_DOUBLE_EQ(m_pwindow->get_fps(), 30.0);
   EXPECT_DOUBLE_EQ(m_pwindow->get_fps_secondary(), 0.4);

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


TEST_F(WindowObject, OutputPurposeWithoutFlagsIsNotListed)
{

   auto ppurposeNone = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(nullptr, 0));
   auto ppurpose = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(nullptr, 1));

   m_pwindow->add_output_purpose(ppurposeNone);
   m_pwindow->add_output_purpose(nullptr);

   EXPECT_TRUE(m_pwindow->m_outputpurposea.is_empty());

   m_pwindow->add_output_purpose(ppurpose);
   m_pwindow->add_output_purpose(ppurpose);

   EXPECT_EQ(m_pwindow->m_outputpurposea.size(), 1);

   m_pwindow->remove_output_purpose(ppurpose);

}


TEST_F(WindowObject, EmptySystemCommandIsOnlyTraced)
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

      for (int i = 0; i < 3; i++)
      {

         m_pwindow->destroy_impl_only();

      }

   }

   EXPECT_EQ(std::count(pinteraction->m_uaPosted.begin(), pinteraction->m_uaPosted.end(), 0x8818u), 1);

   EXPECT_EQ(tracer.count_containing("::destroy_impl_only ( 2)"), 1);

   EXPECT_EQ(tracer.count_containing("::destroy_impl_only"), 2) << "the first pass and one second pass";

   EXPECT_TRUE(m_pwindow->m_bDestroyImplOnly);

   EXPECT_FALSE(m_pwindow->m_bWindowCreated);

   EXPECT_TRUE(m_pwindow->m_pgraphicsthread->m_bFinish) << "no frame after the first call";

}
