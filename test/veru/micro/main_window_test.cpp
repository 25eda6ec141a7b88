#include "veru/atom/atom.h"
#include "veru/handler/topic.h"
#include "veru/micro/main_window.h"
#include "veru/property/property.h"
#include "veru/windowing/veru_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // The platform side of a native window, as far as a main window reaches it.
   class main_window_native :
      public ::veru::windowing::window
   {
   public:


      std::vector < std::string > m_straCall;
      ::rectangle_i32 m_rectangleNative;


      void show_window() override { m_straCall.push_back("show"); }
      void hide_window() override { m_straCall.push_back("hide"); }
      void redraw() override { m_straCall.push_back("redraw"); }
      ::rectangle_i32 _get_window_rectangle() override { return m_rectangleNative; }

      void _set_position(const ::point_i32 & point) override
      {

         m_straCall.push_back("position " + std::to_string(point.x) + "," + std::to_string(point.y));

      }


   };


   class main_window_commands :
      public ::micro::main_window
   {
   public:


      std::vector < std::string > m_straCommand;


      void window_minimize() override { m_straCommand.push_back("minimize"); }


   };


   class MainWindow :
      public ::testing::Test
   {
   protected:


      ::pointer < main_window_commands > m_pmainwindow = ::pointer < main_window_commands >::adopt(new main_window_commands());
      ::pointer < main_window_native > m_pwindow = ::pointer < main_window_native >::adopt(new main_window_native());


      void bind_window()
      {

         m_pmainwindow->set_veru_windowing_window(m_pwindow);

      }


      void TearDown() override
      {

         m_pmainwindow->finalize();

         m_pwindow->finalize();

      }


   };


} // namespace


TEST_F(MainWindow, TheTitleIsThePropertyAddedEmptyOnFirstRequest)
{

   ::string str = "stale";

   EXPECT_TRUE(m_pmainwindow->get_window_text(str).is_empty());

   auto pproperty = m_pmainwindow->properties().find_property("main_window.title");

   ASSERT_NE(nullptr, pproperty);

   EXPECT_TRUE(pproperty->as_string().is_empty());

   m_pmainwindow->properties().set_property("main_window.title", "Details");

   EXPECT_STREQ("Details", m_pmainwindow->get_window_text(str).c_str());

}


TEST_F(MainWindow, ShowsAndHidesItsNativeWindowOnlyWithoutAParent)
{

   bind_window();

   EXPECT_TRUE(m_pmainwindow->run());

   m_pmainwindow->defer_show_window();

   m_pmainwindow->hide();

   EXPECT_EQ((std::vector < std::string > { "show", "show", "hide" }), m_pwindow->m_straCall);

   auto pmainwindowChild = ::pointer < ::micro::main_window >::adopt(new ::micro::main_window());

   pmainwindowChild->m_pinteractionParent = m_pmainwindow;

   pmainwindowChild->defer_show_window();

   pmainwindowChild->hide();

   EXPECT_FALSE(pmainwindowChild->m_pwindow);

   EXPECT_EQ(3u, m_pwindow->m_straCall.size());

   pmainwindowChild->finalize();

}


TEST_F(MainWindow, GeometryIsTheNativeWindowsAndNothingBeforeItExists)
{

   m_pmainwindow->set_rectangle({ 5, 6, 50, 60 });

   m_pmainwindow->set_position({ 7, 8 });

   EXPECT_FALSE(m_pmainwindow->m_pwindow);

   EXPECT_EQ(::point_i32 {}, m_pmainwindow->element_to_window_offset());

   bind_window();

   m_pwindow->m_rectangleNative = { 100, 200, 400, 500 };

   ::rectangle_i32 rectangle;

   m_pmainwindow->get_window_rectangle(rectangle);

   EXPECT_EQ(m_pwindow->m_rectangleNative, rectangle);

   EXPECT_EQ((::point_i32 { 100, 200 }), m_pmainwindow->get_window_position());

   m_pmainwindow->set_position({ 7, 8 });

   EXPECT_EQ((std::vector < std::string > { "position 7,8" }), m_pwindow->m_straCall);

}


TEST_F(MainWindow, MoveAndSizeCaptureTheMouseAndMarkTheWindow)
{

   struct system_command_case
   {

      const char * m_pszCommand;
      const char * m_pszOutput;
      bool m_bMove;
      bool m_bSize;

   };

   const system_command_case caseaCommand[] =
   {
      { "***move", "reaching here?!\n", true, false },
      { "***size", "also here\n", false, true },
      { "***Move", "", false, false },
      { "***move ", "", false, false },
      { "", "", false, false },
      { nullptr, "", false, false },
   };

   bind_window();

   for (auto & casecommand : caseaCommand)
   {

      m_pwindow->m_bSystemMove = false;

      m_pwindow->m_bSystemSize = false;

      ::testing::internal::CaptureStdout();

      m_pmainwindow->handle_system_command(casecommand.m_pszCommand, nullptr);

      auto strOutput = ::testing::internal::GetCapturedStdout();

      const char * pszCommand = casecommand.m_pszCommand ? casecommand.m_pszCommand : "(null)";

      EXPECT_EQ(casecommand.m_pszOutput, strOutput) << pszCommand;

      EXPECT_EQ(casecommand.m_bMove, m_pwindow->m_bSystemMove) << pszCommand;

      EXPECT_EQ(casecommand.m_bSize, m_pwindow->m_bSystemSize) << pszCommand;

      bool bCaptured = casecommand.m_bMove || casecommand.m_bSize;

      EXPECT_EQ(bCaptured, m_pmainwindow->has_frame_flag(e_frame_mouse_captured)) << pszCommand;

      EXPECT_EQ(bCaptured ? m_pmainwindow.m_p : nullptr, m_pwindow->m_puserinteractionCapture.m_p) << pszCommand;

      m_pwindow->release_mouse_capture();

   }

   m_pmainwindow->handle_system_command("minimize", nullptr);

   EXPECT_EQ((std::vector < std::string > { "minimize" }), m_pmainwindow->m_straCommand);

}


TEST_F(MainWindow, AppearanceTopicsRedrawOnlyByIntegerId)
{

   bind_window();

   for (long long iTopic : { 0x10008C, 0x100097, 0x100098, 0x100099 })
   {

      ::topic topic(::atom(0, iTopic));

      m_pmainwindow->handle_topic(&topic, nullptr);

   }

   ::topic topicText(::atom("0x100097"));

   m_pmainwindow->handle_topic(&topicText, nullptr);

   EXPECT_EQ((std::vector < std::string > { "redraw", "redraw", "redraw" }), m_pwindow->m_straCall);

}


TEST_F(MainWindow, IsItsOwnMainWindowAndOffersTheFramesMenu)
{

   EXPECT_EQ(m_pmainwindow.m_p, m_pmainwindow->get_main_window());

   m_pmainwindow->m_uFrameFlags = e_frame_size_box;

   auto psystemmenu = m_pmainwindow->create_system_menu(false);

   ASSERT_TRUE(psystemmenu);

   EXPECT_EQ(5, psystemmenu->get_count());

}
