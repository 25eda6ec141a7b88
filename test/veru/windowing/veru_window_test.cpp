#include "../platform/about_box_application.h"
#include "veru/platform/application.h"
#include "veru/user/input/activation_token.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/veru_interaction.h"
#include "veru/windowing/veru_window.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>


namespace
{


   // A platform window in miniature: it records the native geometry calls.
   class geometry_window :
      public ::veru::windowing::window
   {
   public:


      std::vector < std::string > m_straCall;
      ::rectangle_i32 m_rectangleNative;
      bool m_bNativeFocus = false;
      int m_iKeyboardFocus = 0;


      ::rectangle_i32 _get_window_rectangle() override { return m_rectangleNative; }
      bool set_native_focus() override { return m_bNativeFocus; }
      void set_keyboard_focus() override { m_iKeyboardFocus++; }
      void window_minimize() override { m_straCall.push_back("minimize"); }
      void window_maximize() override { m_straCall.push_back("maximize"); }
      void window_close() override { m_straCall.push_back("close"); }

      void _set_size(const ::size_i32 & size) override
      {

         m_straCall.push_back("size " + std::to_string(size.cx) + "x" + std::to_string(size.cy));

      }

      void _set_position(const ::point_i32 & point) override
      {

         m_straCall.push_back("position " + std::to_string(point.x) + "," + std::to_string(point.y));

      }


   };




   class hover_interaction :
      public ::veru::user::interaction
   {
   public:


      int m_iLeaves = 0;


      void on_mouse_leave(::message::message *) override { m_iLeaves++; }


   };


} // namespace


TEST(VeruWindow, GeometryGoesThroughTheNativeOperations)
{

   auto pwindow = ::pointer < geometry_window >::adopt(new geometry_window());

   ::rectangle_i32 rectangle { 1, 1, 1, 1 };

   pwindow->get_window_rectangle(rectangle);

   EXPECT_EQ(::rectangle_i32 {}, rectangle);

   pwindow->m_rectangleNative = { 5, 6, 7, 8 };

   pwindow->get_window_rectangle(rectangle);

   EXPECT_EQ((::rectangle_i32 { 5, 6, 7, 8 }), rectangle);

   pwindow->set_rectangle({ 10, 20, 110, 70 });

   pwindow->set_position({ 3, 4 });

   pwindow->set_size({ 7, 9 });

   EXPECT_EQ((std::vector < std::string > { "size 100x50", "position 10,20", "position 3,4", "size 7x9" }), pwindow->m_straCall);

   pwindow->m_straCall.clear();

   // A side that does not fit in 32 bits has no size to give: the rectangle is refused whole.
   pwindow->set_rectangle({ INT_MIN, 0, INT_MAX, 1 });

   pwindow->set_rectangle({ -5, INT_MIN, 5, INT_MAX });

   pwindow->set_rectangle({ INT_MIN, 0, -1, 1 });

   EXPECT_EQ((std::vector < std::string > { "size 2147483647x1", "position -2147483648,0" }), pwindow->m_straCall);

}


TEST(VeruWindow, SystemCommandsAreMatchedExactly)
{

   auto pwindow = ::pointer < geometry_window >::adopt(new geometry_window());

   for (auto pszCommand : { "restore", "", "Minimize", "close ", "minimize", "maximize", "close" })
   {

      pwindow->on_system_command(pszCommand, nullptr);

   }

   pwindow->on_system_command(nullptr, nullptr);

   EXPECT_EQ((std::vector < std::string > { "minimize", "maximize", "close" }), pwindow->m_straCall);

   // The about box is the application's, shown with the command's token; without one, nothing.
   pwindow->on_system_command("about_box", nullptr);

   ::platform_test::about_box_application application;

   pwindow->m_pcontext = &application;

   ::user::activation_token activationtoken;

   for (auto pszCommand : { "About_box", "about_box" })
   {

      pwindow->on_system_command(pszCommand, &activationtoken);

   }

   EXPECT_EQ(application.m_iAboutBoxes, 1);

   EXPECT_EQ(application.m_pactivationtokenAbout, &activationtoken);

   pwindow->m_pcontext = nullptr;

}


TEST(VeruWindow, UserInteractionIsRequiredAndBoundBothWays)
{

   auto pwindow = ::pointer < geometry_window >::adopt(new geometry_window());

   EXPECT_ANY_THROW(pwindow->set_user_interaction(nullptr));

   EXPECT_ANY_THROW(pwindow->handle_system_command("minimize", nullptr));

   auto pinteraction = ::pointer < ::veru::user::interaction >::adopt(new ::veru::user::interaction());

   pwindow->bind_user_interaction(pinteraction);

   EXPECT_EQ(pinteraction.m_p, pwindow->veru_user_interaction());

   EXPECT_EQ(static_cast < ::veru::windowing::window * >(pwindow.m_p), pinteraction->m_pwindow.m_p);

   EXPECT_EQ(static_cast < ::veru::windowing::window * >(pwindow.m_p), pwindow->veru_windowing_window());

   EXPECT_EQ(nullptr, pwindow->windowing_window());

   pwindow->finalize();

   EXPECT_FALSE(pwindow->m_puserinteraction);

   pinteraction->finalize();

}


TEST(VeruWindow, FocusInteractionAsksTheElementFocusUnlessThePlatformTookIt)
{

   auto pwindow = ::pointer < geometry_window >::adopt(new geometry_window());

   auto pinteraction = ::pointer < ::veru::user::interaction >::adopt(new ::veru::user::interaction());

   pwindow->set_focus_interaction(pinteraction);

   pwindow->m_bNativeFocus = true;

   pwindow->set_focus_interaction(pinteraction);

   EXPECT_EQ(pinteraction.m_p, pwindow->m_puserinteractionKeyboardFocus.m_p);

   EXPECT_EQ(1, pwindow->m_iKeyboardFocus);

   pwindow->finalize();

}


TEST(VeruWindow, MouseLeavingTheWindowTellsTheHoverInteractionOnce)
{

   auto pwindow = ::pointer < geometry_window >::adopt(new geometry_window());

   auto pinteraction = ::pointer < hover_interaction >::adopt(new hover_interaction());

   pwindow->m_puserinteractionHover = pinteraction;

   pwindow->on_window_mouse_leave();

   pwindow->on_window_mouse_leave();

   EXPECT_EQ(1, pinteraction->m_iLeaves);

   EXPECT_FALSE(pwindow->m_puserinteractionHover);

}


TEST(VeruWindow, TheBaseHasNoNativeWindowAndTheCaptionButtonsReachTheInteraction)
{

   // Records the caption buttons that reach it.
   class button_interaction :
      public ::veru::user::interaction
   {
   public:

      std::vector < std::string > m_straButton;

      void on_close_button() override { m_straButton.push_back("close"); }
      void on_minimize_button() override { m_straButton.push_back("minimize"); }
      void on_maximize_button() override { m_straButton.push_back("maximize"); }
      void on_close_request() override { m_straButton.push_back("close request"); }
      void set_cursor(::enum_cursor) override { m_straButton.push_back("cursor"); }
      void handle_system_command(const char * pszCommand, ::user::activation_token *) override { m_straButton.push_back(std::string("command ") + pszCommand); }

   };

   auto pwindow = ::pointer < ::veru::windowing::window >::adopt(new ::veru::windowing::window());

   EXPECT_FALSE(pwindow->native_window_exists());

   EXPECT_FALSE(pwindow->has_native_window());

   EXPECT_FALSE(pwindow->set_native_focus());

   auto pwindowing = ::veru::windowing::system_windowing_if_any();

   EXPECT_EQ(pwindow->windowing_thread_id(), ::is_set(pwindowing) ? pwindowing->windowing_thread_id() : 0);

   // Without an interaction the buttons, the close request and the cursor reach nothing.
   pwindow->on_close_button();

   pwindow->on_minimize_button();

   pwindow->on_maximize_button();

   pwindow->on_close_request();

   pwindow->set_cursor(::e_cursor_arrow);

   auto pinteraction = ::pointer < button_interaction >::adopt(new button_interaction());

   pwindow->bind_user_interaction(pinteraction);

   pwindow->on_minimize_button();

   pwindow->on_maximize_button();

   pwindow->on_close_button();

   pwindow->on_close_request();

   pwindow->set_cursor(::e_cursor_arrow);

   pwindow->handle_system_command("restore", nullptr);

   EXPECT_EQ((std::vector < std::string > { "minimize", "maximize", "close", "close request", "cursor", "command restore" }), pinteraction->m_straButton);

   pwindow->finalize();

   pinteraction->finalize();

}
