#include "veru/user/frame/frame_interaction.h"
#include "veru/windowing/veru_window.h"

#include <gtest/gtest.h>


namespace
{


   // Counts the releases that reach the frame, whatever the window then does.
   class frame_window_frame :
      public ::veru::user::frame_interaction
   {
   public:


      int m_iReleases = 0;


      void release_mouse_capture() override
      {

         m_iReleases++;

         ::veru::user::frame_interaction::release_mouse_capture();

      }


   };


} // namespace


TEST(FrameWindow, CaptureMarksTheFrameAndReleaseClearsIt)
{

   auto pframe = ::pointer < frame_window_frame >::adopt(new frame_window_frame());

   auto pwindow = ::pointer < ::veru::windowing::window >::adopt(new ::veru::windowing::window());

   pwindow->bind_user_interaction(pframe);

   pwindow->set_mouse_capture();

   EXPECT_TRUE(pframe->has_frame_flag(e_frame_mouse_captured));

   EXPECT_EQ(pframe.m_p, pwindow->m_puserinteractionCapture.m_p);

   pwindow->release_mouse_capture();

   EXPECT_FALSE(pframe->has_frame_flag(e_frame_mouse_captured));

   EXPECT_FALSE(pwindow->m_puserinteractionCapture);

   EXPECT_EQ(1, pframe->m_iReleases);

   // Without the mark there is nothing of the frame's to release.
   pwindow->release_mouse_capture();

   EXPECT_EQ(1, pframe->m_iReleases);

   pframe->m_uFrameFlags = e_frame_mouse_captured;

   pwindow->set_mouse_capture();

   EXPECT_FALSE(pwindow->m_puserinteractionCapture);

   pframe->finalize();

   pwindow->finalize();

}


TEST(FrameWindow, OnlyAFrameCanBeInactive)
{

   auto pwindow = ::pointer < ::veru::windowing::window >::adopt(new ::veru::windowing::window());

   auto pinteraction = ::pointer < ::veru::user::interaction >::adopt(new ::veru::user::interaction());

   pwindow->bind_user_interaction(pinteraction);

   EXPECT_TRUE(pwindow->is_window_active());

   auto pframe = ::pointer < ::veru::user::frame_interaction >::adopt(new ::veru::user::frame_interaction());

   pwindow->bind_user_interaction(pframe);

   EXPECT_FALSE(pwindow->is_window_active());

   pframe->m_uFrameFlags = e_frame_active | e_frame_top_most;

   EXPECT_TRUE(pwindow->is_window_active());

   pinteraction->finalize();

   pframe->finalize();

   pwindow->finalize();

}
