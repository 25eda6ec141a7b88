#include "../windowing/system_windowing_fixture.h"
#include "../../veru/trace/debugger_capture.h"

#include "aura/application/application.h"
#include "veru/exception/exception.h"
#include "veru/message/message.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"
#include "windowing_win32/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


namespace
{


   constexpr unsigned int FAILING_MESSAGE = WM_APP + 17;


   // Its handlers on the channel throw with the status they are given.
   class failing_element :
      public ::user::interaction
   {
   public:


      long long m_iStatus = 0;


      void on_message_failing(::message::message *) { throw ::exception((::enum_status) m_iStatus, "disk gone"); }


      void install_failing_handlers()
      {

         add_message_handler((::enum_message) WM_COMMAND, ::message::dispatcher(this, &failing_element::on_message_failing));

         add_message_handler((::enum_message) FAILING_MESSAGE, ::message::dispatcher(this, &failing_element::on_message_failing));

      }


   };


   class WindowMessageFailure :
      public ::windowing_win32_test::system_windowing
   {
   public:


      ::pointer < ::aura::application > m_papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());
      ::pointer < failing_element > m_pelement = ::pointer < failing_element >::adopt(new failing_element());


      WindowMessageFailure()
      {

         m_papplication->initialize(m_papplication);

         m_pelement->m_pcontext = m_papplication;

         m_pelement->on_initialize(0, 0, 0);

         m_pelement->install_failing_handlers();

      }


      ~WindowMessageFailure() override
      {

         m_pelement->destroy_host_window();

         m_pelement->erase_receiver_handlers(m_pelement);

         m_pelement->m_pcontext = nullptr;

         m_papplication->m_puserinteractiona.release();

         m_papplication->m_puserinteractionaFrame.release();

         m_papplication->m_puserinteractionMain.release();

      }


      HWND create()
      {

         if (!m_pelement->create_host_window({ 80, 80, 380, 280 }))
         {

            return nullptr;

         }

         return (HWND) m_pelement->m_pwindow->native_handle();

      }


   };


} // namespace


// The window procedure hands a failing handler's exception to the element's application,
// whose report answers the message and shows what the user is to see.
TEST_F(WindowMessageFailure, AHandlerThatThrowsInARealWindowReachesTheApplicationsReport)
{

   const HWND hwnd = create();

   ASSERT_TRUE(::IsWindow(hwnd));

   struct case_t { unsigned int m_uMessage; long long m_lparam; long long m_iStatus; LRESULT m_lresult; const char * m_pszShown; };

   const case_t casea[] =
   {
      { WM_COMMAND, 0, (long long) (int) 0x80000009u, 1, "\nERROR: \"COMMAND FAILURE\"\nMSG: Command Failure : disk gone\n\n" },
      { WM_COMMAND, 0, (long long) ::error_failed, 1, "" },
      { FAILING_MESSAGE, 0, (long long) (int) 0x8000003Fu, 0, "\nERROR: \"INTERNAL FAILURE\"\nMSG: Internal Failure : disk gone\n\n" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE("message " + std::to_string(c.m_uMessage) + ", status " + std::to_string(c.m_iStatus));

      m_pelement->m_iStatus = c.m_iStatus;

      debugger_capture capture;

      const LRESULT lresult = ::SendMessageW(hwnd, c.m_uMessage, 5, c.m_lparam);

      // The system's tracer writes its lines to the debugger output too.
      const std::string strOutput = capture.finish();

      if (*c.m_pszShown)
      {

         EXPECT_NE(strOutput.find(c.m_pszShown), std::string::npos) << strOutput;

      }
      else
      {

         EXPECT_EQ(strOutput.find("ERROR: \""), std::string::npos) << strOutput;

      }

      EXPECT_NE(strOutput.find("window message " + std::to_string(c.m_uMessage) + " failed"), std::string::npos) << "traced as well";

      EXPECT_EQ(lresult, c.m_lresult);

   }

   auto pwindow = dynamic_cast < ::windowing_win32::window * >(m_pelement->m_pwindow.m_p);

   ASSERT_NE(pwindow, nullptr);

   EXPECT_EQ(pwindow->m_exceptiona.get_count(), 0) << "reported, so not kept as unhandled";

   EXPECT_TRUE(::IsWindow(hwnd)) << "the window stays";

}


TEST_F(WindowMessageFailure, WithoutAnApplicationTheWindowKeepsTheFailureItself)
{

   m_pelement->m_pcontext = nullptr;

   const HWND hwnd = create();

   ASSERT_TRUE(::IsWindow(hwnd));

   m_pelement->m_iStatus = (long long) (int) 0x80000009u;

   debugger_capture capture;

   ::SendMessageW(hwnd, FAILING_MESSAGE, 0, 0);

   EXPECT_EQ(capture.finish().find("ERROR: \""), std::string::npos);

   auto pwindow = dynamic_cast < ::windowing_win32::window * >(m_pelement->m_pwindow.m_p);

   ASSERT_NE(pwindow, nullptr);

   EXPECT_EQ(pwindow->m_exceptiona.get_count(), 1);

}
