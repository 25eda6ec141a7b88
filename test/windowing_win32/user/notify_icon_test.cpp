#include "../windowing/system_windowing_fixture.h"
#include "../../veru/trace/debugger_capture.h"

#include "veru/exception/exception.h"
#include "veru/handler/topic.h"
#include "veru/message/message.h"
#include "veru/user/input/activation_token.h"
#include "veru/windowing/icon.h"
#include "windowing_win32/user/notify_icon.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>


namespace
{


   // One call to the shell, as the record stood when it was made.
   struct shell_call
   {

      unsigned int m_uMessage;
      unsigned int m_uId;
      unsigned int m_uFlags;
      HWND m_hwnd;
      HICON m_hicon;
      unsigned int m_uCallback;
      bool m_bAnswer;

   };


   // The icon as the system registers it; each shell call is recorded after it was made.
   // A refused add is the one call that does not reach the shell.
   class recorded_icon :
      public ::windowing_win32::notify_icon
   {
   public:


      std::vector < shell_call > m_calla;
      bool m_bRefuseAdd = false;


      bool shell_notify_icon(unsigned int uMessage) override
      {

         const bool bAnswer = (m_bRefuseAdd && uMessage == NIM_ADD) ? false : ::windowing_win32::notify_icon::shell_notify_icon(uMessage);

         auto & record = *(NOTIFYICONDATAW *) m_baNotifyIconData;

         m_calla.push_back({ uMessage, record.uID, record.uFlags, record.hWnd, record.hIcon, record.uCallbackMessage, bAnswer });

         return bAnswer;

      }


      HWND hwnd() { return (HWND) get_window_handle(); }


   };


   // A 16 x 16 icon of the system's own making.
   class small_icon :
      public ::windowing::icon
   {
   public:


      HICON m_hicon = nullptr;


      explicit small_icon(const char * pszName)
      {

         m_strName = pszName;

         std::vector < unsigned char > andMask(16 * 16 / 8, 0);

         std::vector < unsigned char > xorMask(16 * 16 * 4, 0x80);

         m_hicon = ::CreateIcon(nullptr, 16, 16, 1, 32, andMask.data(), xorMask.data());

      }


      ~small_icon() override { ::DestroyIcon(m_hicon); }


      void * get_os_icon(int iSize) override { return iSize == 16 ? m_hicon : nullptr; }


   };


   // The icon's target: the topics it hears, and the elements shown again, in order.
   class tray_target :
      public ::user::interaction
   {
   public:


      std::vector < std::string > * m_pstraHeard = nullptr;
      std::vector < ::atom > m_atomaTopic;
      std::vector < ::pointer < ::message::message > > m_messageaTopic;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         m_atomaTopic.push_back(ptopic->m_atom);

         m_messageaTopic.push_back(::pointer < ::message::message >(dynamic_cast < ::message::message * >(ptopic->m_actioncontext.m_pparticleCarried.m_p)));

         if (m_pstraHeard)
         {

            m_pstraHeard->push_back("topic " + std::string(ptopic->m_atom.as_string().c_str()));

         }

      }


      void display(::enum_display edisplay, ::user::activation_token * pactivationtoken) override
      {

         if (m_pstraHeard)
         {

            m_pstraHeard->push_back("display " + std::string(m_id.as_string().c_str()) + " " + std::to_string((int) edisplay));

         }

         ::user::interaction::display(edisplay, pactivationtoken);

      }


   };


   class NotifyIconWindow :
      public ::windowing_win32_test::system_windowing
   {
   public:


      std::vector < std::string > m_straHeard;
      ::pointer < recorded_icon > m_picon = ::pointer < recorded_icon >::adopt(new recorded_icon());
      ::pointer < small_icon > m_psmallicon = ::pointer < small_icon >::adopt(new small_icon("tray"));
      ::pointer < tray_target > m_ptarget = new_target("target");


      NotifyIconWindow()
      {

         m_picon->initialize(m_psystem.get());

      }


      ~NotifyIconWindow() override
      {

         m_picon->destroy_window();

         m_picon->destroy_host_window();

         m_picon->finalize();

         m_ptarget->finalize();

      }


      ::pointer < tray_target > new_target(const char * pszId)
      {

         auto ptarget = ::pointer < tray_target >::adopt(new tray_target());

         ptarget->m_id = pszId;

         ptarget->m_pstraHeard = &m_straHeard;

         return ptarget;

      }


      std::vector < unsigned int > messages() const
      {

         std::vector < unsigned int > ua;

         for (auto & call : m_picon->m_calla)
         {

            ua.push_back(call.m_uMessage);

         }

         return ua;

      }


      static std::string window_text(HWND hwnd)
      {

         wchar_t wsz[256] = {};

         const int c = ::GetWindowTextW(hwnd, wsz, 256);

         return std::string(wsz, wsz + c);

      }


   };


} // namespace


TEST_F(NotifyIconWindow, TheIconNumberIsTheTextHashOfTheId)
{

   // "tray" as one little-endian group of four bytes.
   EXPECT_EQ(::windowing_win32::notify_icon::icon_number_of("tray"), 0x79617274u);

   EXPECT_EQ(::windowing_win32::notify_icon::icon_number_of(""), 0u);

   EXPECT_EQ(::windowing_win32::notify_icon::icon_number_of("tray"), ::windowing_win32::notify_icon::icon_number_of(::atom("tray")));

}


TEST_F(NotifyIconWindow, CreatingTwiceDeletesOnceAndAddsTheSameNumberInOneWindow)
{

   m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon);

   ASSERT_TRUE(m_picon->m_bCreated);

   const HWND hwnd = m_picon->hwnd();

   ASSERT_TRUE(::IsWindow(hwnd));

   EXPECT_EQ(m_picon->m_strId, "zv8-tray-notify_icon_tray");

   EXPECT_EQ(window_text(hwnd), "zv8-tray-notify_icon_tray");

   EXPECT_FALSE(::windowing_win32_test::is_listed_by_enum_windows(hwnd)) << "a message-only window";

   m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon);

   EXPECT_EQ(messages(), (std::vector < unsigned int > { NIM_ADD, NIM_DELETE, NIM_ADD }));

   auto & calla = m_picon->m_calla;

   EXPECT_EQ(calla[0].m_uId, 0x79617274u);

   EXPECT_EQ(calla[1].m_uId, calla[0].m_uId);

   EXPECT_EQ(calla[1].m_uFlags, 0u);

   EXPECT_EQ(calla[2].m_uId, calla[0].m_uId);

   for (auto i : { 0, 2 })
   {

      EXPECT_EQ(calla[i].m_hwnd, hwnd);

      EXPECT_EQ(calla[i].m_uFlags, (unsigned int) (NIF_MESSAGE | NIF_ICON));

      EXPECT_EQ(calla[i].m_uCallback, 0x8836u);

      EXPECT_EQ(calla[i].m_hicon, m_psmallicon->m_hicon);

   }

   EXPECT_TRUE(calla[1].m_bAnswer) << "the shell kept the first icon";

   EXPECT_EQ(m_picon->hwnd(), hwnd);

}


TEST_F(NotifyIconWindow, ASecondIdKeepsTheWindowNameAndIdButTakesItsNumber)
{

   m_picon->create_notify_icon("first", m_ptarget, m_psmallicon);

   const HWND hwnd = m_picon->hwnd();

   m_picon->create_notify_icon("second", m_ptarget, m_psmallicon);

   EXPECT_EQ(m_picon->hwnd(), hwnd);

   EXPECT_EQ(m_picon->m_strId, "zv8-tray-notify_icon_first");

   EXPECT_EQ(m_picon->m_id, ::atom("first"));

   ASSERT_EQ(m_picon->m_calla.size(), 3u);

   EXPECT_EQ(m_picon->m_calla[1].m_uId, ::windowing_win32::notify_icon::icon_number_of("first"));

   EXPECT_EQ(m_picon->m_calla[2].m_uId, ::windowing_win32::notify_icon::icon_number_of("second"));

   EXPECT_NE(m_picon->m_calla[2].m_uId, m_picon->m_calla[1].m_uId);

}


TEST_F(NotifyIconWindow, ThePictureChangesOnlyOnACreatedIcon)
{

   auto psmalliconOther = ::pointer < small_icon >::adopt(new small_icon("other"));

   EXPECT_THROW(m_picon->modify_icon(psmalliconOther), ::exception);

   EXPECT_TRUE(m_picon->m_calla.empty());

   EXPECT_EQ(m_picon->m_picon, nullptr);

   m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon);

   m_picon->modify_icon(psmalliconOther);

   ASSERT_EQ(m_picon->m_calla.size(), 2u);

   EXPECT_EQ(m_picon->m_calla[1].m_uMessage, (unsigned int) NIM_MODIFY);

   EXPECT_EQ(m_picon->m_calla[1].m_uFlags, (unsigned int) NIF_ICON);

   EXPECT_EQ(m_picon->m_calla[1].m_hicon, psmalliconOther->m_hicon);

   EXPECT_TRUE(m_picon->m_calla[1].m_bAnswer);

   EXPECT_EQ(m_picon->m_picon.m_p, (::windowing::icon *) psmalliconOther.m_p);

}


TEST_F(NotifyIconWindow, TheShellsMouseCodesReachTheTargetAsTopics)
{

   auto ptargetA = new_target("a");

   auto ptargetB = new_target("b");

   auto ptargetC = new_target("c");

   m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon);

   for (auto p : { ptargetA, ptargetB, ptargetC, ptargetA })
   {

      m_picon->add_hidden_interaction(p);

   }

   const HWND hwnd = m_picon->hwnd();

   const WPARAM wparam = ::windowing_win32::notify_icon::icon_number_of("tray");

   ::SendMessageW(hwnd, 0x8836, wparam, WM_LBUTTONDOWN);

   EXPECT_EQ(m_straHeard, (std::vector < std::string > { "display a 1", "display b 1", "display c 1", "topic 1073741826" }));

   EXPECT_TRUE(m_picon->m_interactionaHidden.is_empty());

   for (unsigned int uMouse : { WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONDBLCLK })
   {

      ::SendMessageW(hwnd, 0x8836, wparam, uMouse);

   }

   ASSERT_EQ(m_ptarget->m_atomaTopic.size(), 5u);

   EXPECT_EQ(m_ptarget->m_atomaTopic[1], ::atom(1, 0x40000003));

   EXPECT_EQ(m_ptarget->m_atomaTopic[2], ::atom(1, 0x40000007));

   EXPECT_EQ(m_ptarget->m_atomaTopic[3], ::atom(5, 0x200));

   EXPECT_EQ(m_ptarget->m_atomaTopic[4], ::atom(5, 0x206));

   // Each topic carries its window message, which got a token to come to the front with.
   for (auto & pmessage : m_ptarget->m_messageaTopic)
   {

      ASSERT_NE(pmessage, nullptr);

      EXPECT_EQ((unsigned int) pmessage->m_emessage, 0x8836u);

      EXPECT_NE(pmessage->m_pactivationtoken, nullptr);

   }

   EXPECT_EQ(m_straHeard.size(), 8u) << "only the first press shows the hidden elements";

   ptargetA->finalize();

   ptargetB->finalize();

   ptargetC->finalize();

}


TEST_F(NotifyIconWindow, AMessageKeepsTheTokenItCarries)
{

   m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon);

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) 0x8836));

   pmessage->m_lparam = WM_RBUTTONDOWN;

   auto ptoken = ::pointer < ::user::activation_token >::adopt(new ::user::activation_token());

   pmessage->m_pactivationtoken = ptoken;

   m_picon->on_message_notify_icon(pmessage);

   ASSERT_EQ(m_ptarget->m_messageaTopic.size(), 1u);

   EXPECT_EQ(m_ptarget->m_messageaTopic[0].m_p, pmessage.m_p);

   EXPECT_EQ(pmessage->m_pactivationtoken.m_p, ptoken.m_p);

}


TEST_F(NotifyIconWindow, AnIconWithoutATargetTakesTheShellsMessagesQuietly)
{

   auto ptargetA = new_target("a");

   m_picon->create_notify_icon("tray", nullptr, m_psmallicon);

   m_picon->add_hidden_interaction(ptargetA);

   ::SendMessageW(m_picon->hwnd(), 0x8836, 0, WM_LBUTTONDOWN);

   ::SendMessageW(m_picon->hwnd(), 0x8836, 0, WM_RBUTTONDOWN);

   EXPECT_EQ(m_straHeard, (std::vector < std::string > { "display a 1" }));

   ptargetA->finalize();

}


TEST_F(NotifyIconWindow, ARefusedAddReleasesTheTargetAndThrows)
{

   m_picon->m_bRefuseAdd = true;

   EXPECT_THROW(m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon), ::exception);

   EXPECT_FALSE(m_picon->m_bCreated);

   EXPECT_EQ(m_picon->m_pinteractionNotify, nullptr);

   // On a first call the window stays, and a destroy of an icon never shown leaves it.
   EXPECT_TRUE(::IsWindow(m_picon->hwnd()));

   m_picon->destroy_window();

   EXPECT_TRUE(::IsWindow(m_picon->hwnd()));

   m_picon->m_bRefuseAdd = false;

   m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon);

   ASSERT_TRUE(m_picon->m_bCreated);

   const HWND hwnd = m_picon->hwnd();

   // A repeated call that is refused takes the icon and its window away.
   m_picon->m_bRefuseAdd = true;

   EXPECT_THROW(m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon), ::exception);

   EXPECT_FALSE(m_picon->m_bCreated);

   EXPECT_FALSE(::IsWindow(hwnd));

}


TEST_F(NotifyIconWindow, DestroyingRemovesTheIconAndItsWindow)
{

   m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon);

   const HWND hwnd = m_picon->hwnd();

   debugger_capture capture;

   m_picon->destroy_window();

   const auto strOutput = capture.finish();

   EXPECT_FALSE(m_picon->m_bCreated);

   EXPECT_FALSE(::IsWindow(hwnd));

   ASSERT_EQ(messages(), (std::vector < unsigned int > { NIM_ADD, NIM_DELETE }));

   EXPECT_EQ(m_picon->m_calla[1].m_uFlags, 0u);

   EXPECT_NE(strOutput.find("notify_icon::on_message_destroy"), std::string::npos) << strOutput;

}


TEST_F(NotifyIconWindow, TheEndOfTheIconTakesItOutOfTheNotificationArea)
{

   m_picon->create_notify_icon("tray", m_ptarget, m_psmallicon);

   const HWND hwnd = m_picon->hwnd();

   m_picon->finalize();

   EXPECT_FALSE(m_picon->m_bCreated);

   EXPECT_EQ(messages(), (std::vector < unsigned int > { NIM_ADD, NIM_DELETE }));

   EXPECT_FALSE(::IsWindow(hwnd));

}


TEST_F(NotifyIconWindow, TheFactoryMakesTheWindowsIcon)
{

   ::pointer < ::user::notify_icon > picon;

   ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), picon);

   EXPECT_NE(dynamic_cast < ::windowing_win32::notify_icon * >(picon.m_p), nullptr);

   picon->finalize();

}
