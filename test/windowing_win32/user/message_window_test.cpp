#include "../windowing/system_windowing_fixture.h"

#include "veru/message/dispatcher.h"
#include "veru/message/message.h"
#include "windowing_win32/user/message_window.h"

#include <windows.h>

#include <algorithm>
#include <thread>
#include <vector>


namespace
{


   constexpr unsigned int MESSAGE_PROBE = WM_APP + 7;


   // Hears the window's messages; marks the probe handled when asked to, and tells when it goes.
   class probe_listener :
      public ::user::interaction_listener
   {
   public:


      std::vector < unsigned int > m_uaHeard;
      bool m_bTakeProbe = false;
      bool * m_pbGone = nullptr;
      ::channel * m_pchannelAttached = nullptr;


      ~probe_listener() override
      {

         if (m_pbGone)
         {

            *m_pbGone = true;

         }

      }


      void on_interaction_message(::message::message * pmessage, long long, long long) override
      {

         m_uaHeard.push_back((unsigned int) pmessage->m_emessage);

         if (m_bTakeProbe && (unsigned int) pmessage->m_emessage == MESSAGE_PROBE)
         {

            pmessage->m_bHandled = true;

            pmessage->m_lresult = 41;

         }

      }


      bool on_listener_attached(::channel * pchannel) override
      {

         m_pchannelAttached = pchannel;

         return true;

      }


      long long count_of(unsigned int uMessage) const
      {

         return std::count(m_uaHeard.begin(), m_uaHeard.end(), uMessage);

      }


   };


   // The interaction's own handler of the probe, counting.
   class probe_receiver :
      public ::particle
   {
   public:


      int m_iProbe = 0;


      void on_probe(::message::message * pmessage)
      {

         m_iProbe++;

         pmessage->m_bHandled = true;

         pmessage->m_lresult = 17;

      }


   };


   class MessageWindow :
      public ::windowing_win32_test::system_windowing
   {
   public:


      ::pointer < probe_receiver > m_preceiver = ::pointer < probe_receiver >::adopt(new probe_receiver());


      ~MessageWindow() override = default;


      ::pointer < ::windowing_win32::message_window > create(::user::interaction_listener * plistener)
      {

         auto pinteraction = m_pwindowing->create_message_window("probe window", plistener);

         ::pointer < ::windowing_win32::message_window > pmessagewindow = pinteraction;

         EXPECT_NE(pmessagewindow, nullptr);

         pmessagewindow->add_message_handler((::enum_message) MESSAGE_PROBE, ::message::dispatcher(m_preceiver.get(), &probe_receiver::on_probe));

         return pmessagewindow;

      }


      static HWND hwnd_of(::windowing_win32::message_window * pmessagewindow) { return (HWND) pmessagewindow->get_window_handle(); }


      void destroy(::windowing_win32::message_window * pmessagewindow)
      {

         pmessagewindow->erase_receiver_message_handlers(m_preceiver);

         pmessagewindow->destroy_host_window();

         pmessagewindow->finalize();

      }


   };


} // namespace


TEST_F(MessageWindow, WithoutAListenerMessagesReachTheInteractionsHandler)
{

   auto pmessagewindow = create(nullptr);

   auto hwnd = hwnd_of(pmessagewindow);

   ASSERT_TRUE(::IsWindow(hwnd));

   EXPECT_TRUE(pmessagewindow->get_interaction_state_flag());

   EXPECT_EQ(pmessagewindow->forward_to_native_window(), pmessagewindow.m_p);

   EXPECT_EQ(::SendMessageW(hwnd, MESSAGE_PROBE, 0, 0), 17);

   EXPECT_EQ(m_preceiver->m_iProbe, 1);

   EXPECT_EQ(pmessagewindow->m_strWindowText, "probe window");

   destroy(pmessagewindow);

}


TEST_F(MessageWindow, AListenerHearsFirstAndWhatItTakesNeverReachesTheInteraction)
{

   auto plistener = ::pointer < probe_listener >::adopt(new probe_listener());

   auto pmessagewindow = create(plistener);

   EXPECT_EQ(plistener->m_pchannelAttached, static_cast < ::channel * >(pmessagewindow.m_p));

   auto hwnd = hwnd_of(pmessagewindow);

   EXPECT_EQ(::SendMessageW(hwnd, MESSAGE_PROBE, 0, 0), 17) << "not taken: the interaction answers";

   EXPECT_EQ(plistener->count_of(MESSAGE_PROBE), 1);

   EXPECT_EQ(m_preceiver->m_iProbe, 1);

   plistener->m_bTakeProbe = true;

   EXPECT_EQ(::SendMessageW(hwnd, MESSAGE_PROBE, 0, 0), 41);

   EXPECT_EQ(plistener->count_of(MESSAGE_PROBE), 2);

   EXPECT_EQ(m_preceiver->m_iProbe, 1) << "taken by the listener";

   destroy(pmessagewindow);

}


TEST_F(MessageWindow, ASecondListenerReplacesTheFirstAndLetsItGo)
{

   bool bFirstGone = false;

   auto pfirst = ::pointer < probe_listener >::adopt(new probe_listener());

   pfirst->m_pbGone = &bFirstGone;

   auto pmessagewindow = create(pfirst);

   auto hwnd = hwnd_of(pmessagewindow);

   probe_listener * pfirstRaw = pfirst;

   pfirst.release();

   EXPECT_FALSE(bFirstGone) << "the window holds it";

   auto psecond = ::pointer < probe_listener >::adopt(new probe_listener());

   EXPECT_TRUE(pmessagewindow->create_with_listener("probe window", psecond));

   EXPECT_TRUE(bFirstGone);

   EXPECT_EQ(hwnd_of(pmessagewindow), hwnd) << "the same window";

   ::SendMessageW(hwnd, MESSAGE_PROBE, 0, 0);

   EXPECT_EQ(psecond->count_of(MESSAGE_PROBE), 1);

   (void) pfirstRaw;

   bool bSecondGone = false;

   psecond->m_pbGone = &bSecondGone;

   psecond.release();

   destroy(pmessagewindow);

   EXPECT_TRUE(bSecondGone) << "the window lets its listener go when it goes";

   EXPECT_FALSE(::IsWindow(hwnd));

   EXPECT_EQ(::SendMessageW(hwnd, MESSAGE_PROBE, 0, 0), 0) << "a message after destruction reaches nobody";

   EXPECT_EQ(m_preceiver->m_iProbe, 1);

}


TEST_F(MessageWindow, ItIsNeitherVisibleNorATopLevelWindow)
{

   auto pmessagewindow = create(nullptr);

   auto hwnd = hwnd_of(pmessagewindow);

   ASSERT_TRUE(::IsWindow(hwnd));

   EXPECT_FALSE(::IsWindowVisible(hwnd));

   EXPECT_NE(::GetAncestor(hwnd, GA_PARENT), ::GetDesktopWindow());

   EXPECT_EQ(::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr) != nullptr, true);

   EXPECT_FALSE(::windowing_win32_test::is_listed_by_enum_windows(hwnd));

   // Made with no styles: only the bits the system adds to every overlapped window remain.
   EXPECT_EQ(::GetWindowLongW(hwnd, GWL_EXSTYLE), WS_EX_WINDOWEDGE);

   EXPECT_EQ(::GetWindowLongW(hwnd, GWL_STYLE) & ~(WS_CLIPSIBLINGS | WS_CAPTION), 0);

   destroy(pmessagewindow);

}


TEST_F(MessageWindow, ANullMessageIsIgnoredAndAPostFromAnotherThreadArrivesOnTheWindowsThread)
{

   auto plistener = ::pointer < probe_listener >::adopt(new probe_listener());

   auto pmessagewindow = create(plistener);

   pmessagewindow->message_handler(nullptr);

   EXPECT_EQ(plistener->count_of(MESSAGE_PROBE), 0);

   auto hwnd = hwnd_of(pmessagewindow);

   std::thread([hwnd] { ::PostMessageW(hwnd, MESSAGE_PROBE, 0, 0); }).join();

   MSG msg{};

   while (::PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE))
   {

      ::DispatchMessageW(&msg);

   }

   EXPECT_EQ(plistener->count_of(MESSAGE_PROBE), 1);

   EXPECT_EQ(m_preceiver->m_iProbe, 1);

   destroy(pmessagewindow);

}
