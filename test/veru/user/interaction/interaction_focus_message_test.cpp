#include "interaction_test_support.h"
#include "../../trace/debugger_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


using ::interaction_test::release_tree;


namespace
{


   class focus_message_element :
      public ::factory_test::trace_recorder < ::user::interaction >
   {
   public:


      std::vector < std::string > * m_pstraLog = nullptr;


      void on_set_keyboard_focus() override { m_pstraLog->push_back("set " + std::string(m_id.as_string().c_str())); }

      void on_kill_keyboard_focus() override { m_pstraLog->push_back("kill " + std::string(m_id.as_string().c_str())); }


   };


   ::pointer < focus_message_element > new_focus_message_element(const char * pszId, std::vector < std::string > * pstraLog)
   {

      auto pelement = ::pointer < focus_message_element >::adopt(new focus_message_element());

      pelement->m_id = ::atom(pszId);

      pelement->m_pstraLog = pstraLog;

      pelement->on_initialize(0, 0, 0);

      return pelement;

   }


} // namespace


TEST(InteractionFocusMessage, TheNativeFocusMessagesReachTheFocusElementUnlessTheFocusStaysInTheWindow)
{

   std::vector < std::string > straLog;

   auto ptop = new_focus_message_element("top", &straLog);

   auto pchild = new_focus_message_element("child", &straLog);

   pchild->set_parent(ptop);

   auto pwindow = ::pointer < ::factory_test::trace_recorder < ::interaction_test::fake_window > >::adopt(new ::factory_test::trace_recorder < ::interaction_test::fake_window >());

   pwindow->m_pinteractionHost = ptop;

   ptop->m_pwindow = pwindow;

   // Installed twice, as the window's creation does: each message is still told once.
   pwindow->install_message_routing(ptop);

   pwindow->install_message_routing(ptop);

   // No focus element: the messages reach nobody.
   EXPECT_EQ(ptop->route_through_channel(::e_message_set_focus, 0, 0), 0);

   EXPECT_TRUE(straLog.empty());

   pwindow->m_puserinteractionKeyboardFocus = pchild;

   debugger_capture capture;

   ptop->route_through_channel(::e_message_set_focus, 0, 0);

   ptop->route_through_channel(::e_message_kill_focus, 0x1234, 0);

   EXPECT_EQ(straLog, (std::vector < std::string >{ "set child", "kill child" }));

   // The focus going to the native window itself is no loss; the debugger hears of it.
   ptop->route_through_channel(::e_message_kill_focus, (unsigned long long) pwindow->native_handle(), 0);

   EXPECT_EQ(straLog.size(), 2u);

   const std::string strDebugger = capture.finish();

   const std::string strNoLoss = "kill keyboard focus that isn't killing keyboard focus";

   EXPECT_NE(strDebugger.find(strNoLoss), std::string::npos) << strDebugger;

   EXPECT_EQ(strDebugger.find(strNoLoss), strDebugger.rfind(strNoLoss)) << "once, for the focus that stayed";

   pwindow->m_puserinteractionKeyboardFocus.release();

   ptop->erase_receiver_handlers(pwindow);

   ptop->m_pwindow.release();

   pwindow->m_pinteractionHost = nullptr;

   release_tree(ptop);

}
