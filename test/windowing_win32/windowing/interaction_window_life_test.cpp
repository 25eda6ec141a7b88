#include "../../draw2d_gdiplus/gdiplus_test_support.h"

#include "veru/function/callable_procedure.h"
#include "veru/message/message.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/placement_log.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   // Writes down the steps of its window's life as they reach it.
   class life_logging_element :
      public ::user::interaction
   {
   public:


      std::vector < std::string > m_straStep;


      void message_handler(::message::message * pmessage) override
      {

         switch ((unsigned int) pmessage->m_emessage)
         {
         case WM_CREATE: m_straStep.push_back("create"); break;
         case WM_DESTROY: m_straStep.push_back("destroy"); break;
         case WM_NCDESTROY: m_straStep.push_back("non-client destroy"); break;
         default: break;
         }

         ::user::interaction::message_handler(pmessage);

      }


      void on_finished_window_creation() override
      {

         m_straStep.push_back("finished");

         ::user::interaction::on_finished_window_creation();

      }


   };


   struct InteractionWindowLife :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < life_logging_element > m_pelement = ::pointer < life_logging_element >::adopt(new life_logging_element());


      InteractionWindowLife()
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

         m_pelement->on_initialize(0, 0, 0);

         m_pelement->install_message_routing(m_pelement);

         m_pelement->m_callbackOnCreateMessage = ::procedure_of([this]() { m_pelement->m_straStep.push_back("callback"); });

      }


      ~InteractionWindowLife() override
      {

         m_pelement->destroy_host_window();

      }


   };


} // namespace


TEST_F(InteractionWindowLife, ARealWindowIsCreatedThenFinishedThenCalledBackAndDestroyedBeforeItsNonClientPart)
{

   ASSERT_TRUE(m_pelement->create_host_window({ 100, 100, 400, 300 }));

   const HWND hwnd = (HWND) m_pelement->m_pwindow->native_handle();

   ASSERT_TRUE(IsWindow(hwnd));

   EXPECT_EQ((std::vector < std::string > { "create", "finished", "callback" }), m_pelement->m_straStep);

   m_pelement->destroy_window();

   EXPECT_FALSE(IsWindow(hwnd));

   EXPECT_EQ((std::vector < std::string > { "create", "finished", "callback", "destroy", "non-client destroy" }), m_pelement->m_straStep);

   EXPECT_FALSE(m_pelement->m_eflag & ::user::e_flag_created);

   m_pelement->destroy_window();

   EXPECT_EQ(5u, m_pelement->m_straStep.size()) << "a second destroy does nothing";

}


TEST_F(InteractionWindowLife, AMoveNobodyAskedForIsTakenAndTheEchoOfTheWindowsOwnRequestIsNot)
{

   ASSERT_TRUE(m_pelement->create_host_window({ 100, 100, 400, 300 }));

   const HWND hwnd = (HWND) m_pelement->m_pwindow->native_handle();

   SetWindowPos(hwnd, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

   EXPECT_EQ((::point_i32 { 300, 200 }), m_pelement->m_layout.design().m_point);
   EXPECT_EQ((::point_i32 { 300, 200 }), m_pelement->m_layout.sketch().m_point);

   // The window asked for this corner itself a moment ago: its report is only the echo.
   m_pelement->m_pwindow->placement_log()->add({ 500, 250, 800, 450 });

   SetWindowPos(hwnd, nullptr, 500, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

   EXPECT_EQ((::point_i32 { 300, 200 }), m_pelement->m_layout.design().m_point);
   EXPECT_EQ((::point_i32 { 300, 200 }), m_pelement->m_layout.sketch().m_point);

}
