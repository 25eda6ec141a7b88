#include "apex_windows/node/node.h"
#include "innate_ui_win32/innate_ui/dialog.h"
#include "../../node_windows/registry/registry_scratch.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <netlistmgr.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>


void innate_ui_win32_factory(::factory::factory * pfactory);


namespace
{


   ::factory_registration g_factoryregistrationInnateUi = { "innate_ui_win32", &innate_ui_win32_factory, nullptr };

   const bool g_bInnateUiLinked = []
   {
      ::link_factory_registration(&g_factoryregistrationInnateUi);
      return true;
   }();


   // A hidden top-level window on a thread of its own that counts the environment notices
   // every top-level window receives.
   class environment_listener
   {
   public:


      std::atomic < int > m_iNotices { 0 };
      std::atomic < WPARAM > m_wparamLast { 0xFFFF };
      HWND m_hwnd = nullptr;
      HANDLE m_hReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
      std::thread m_thread;


      environment_listener() :
         m_thread([this] { run(); })
      {

         ::WaitForSingleObject(m_hReady, 30000);

      }


      ~environment_listener()
      {

         ::PostMessageW(m_hwnd, WM_CLOSE, 0, 0);

         m_thread.join();

         ::CloseHandle(m_hReady);

      }


      bool wait_for_notice(DWORD dwMilliseconds)
      {

         for (DWORD dw = 0; dw < dwMilliseconds && m_iNotices == 0; dw += 20)
         {

            ::Sleep(20);

         }

         return m_iNotices > 0;

      }


      static LRESULT CALLBACK window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
      {

         auto plistener = (environment_listener *) ::GetWindowLongPtrW(hwnd, GWLP_USERDATA);

         if (uMessage == WM_SETTINGCHANGE && plistener && lparam && wcscmp((const wchar_t *) lparam, L"Environment") == 0)
         {

            plistener->m_wparamLast = wparam;

            plistener->m_iNotices++;

            return 0;

         }

         if (uMessage == WM_DESTROY)
         {

            ::PostQuitMessage(0);

            return 0;

         }

         return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

      }


      void run()
      {

         WNDCLASSW windowclass{};

         windowclass.lpfnWndProc = &window_procedure;

         windowclass.hInstance = ::GetModuleHandleW(nullptr);

         windowclass.lpszClassName = L"vestrel_environment_listener";

         ::RegisterClassW(&windowclass);

         m_hwnd = ::CreateWindowExW(0, windowclass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, windowclass.hInstance, nullptr);

         ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, (LONG_PTR) this);

         ::SetEvent(m_hReady);

         MSG message;

         while (::GetMessageW(&message, nullptr, 0, 0) > 0)
         {

            ::DispatchMessageW(&message);

         }

      }


   };


   // What the Network List Manager says for the flag, asked on a fresh thread.
   bool manager_says(NLM_CONNECTIVITY econnectivityFlag)
   {

      bool bConnected = false;

      std::thread thread([&]
      {

         ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

         INetworkListManager * pmanager = nullptr;

         if (SUCCEEDED(::CoCreateInstance(CLSID_NetworkListManager, nullptr, CLSCTX_ALL, IID_INetworkListManager, (void **) &pmanager)))
         {

            VARIANT_BOOL bInternet = VARIANT_FALSE;

            NLM_CONNECTIVITY econnectivity = NLM_CONNECTIVITY_DISCONNECTED;

            bConnected = SUCCEEDED(pmanager->IsConnectedToInternet(&bInternet)) && bInternet == VARIANT_TRUE
               && SUCCEEDED(pmanager->GetConnectivity(&econnectivity)) && (econnectivity & econnectivityFlag) != 0;

            pmanager->Release();

         }

         ::CoUninitialize();

      });

      thread.join();

      return bConnected;

   }


} // namespace


TEST(ApexWindowsEnvironment, AStoredUserVariableIsAnnouncedToEveryTopLevelWindow)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   const wchar_t wszEmpty[] = L"";

   registry_test::store_value(HKEY_CURRENT_USER, L"Environment", L"VESTREL_BROADCAST_NONE", REG_SZ, wszEmpty, sizeof(wszEmpty));

   environment_listener listener;

   ASSERT_NE(listener.m_hwnd, nullptr);

   ::apex_windows::node node;

   EXPECT_THROW(node.set_user_environment_variable("", "x", false), ::exception);

   EXPECT_EQ(listener.m_iNotices, 0) << "an empty name: nothing stored, nobody told";

   auto timeQuiet = std::chrono::steady_clock::now();

   node.set_user_environment_variable("VESTREL_BROADCAST_QUIET", "1", true);

   EXPECT_LT(std::chrono::steady_clock::now() - timeQuiet, std::chrono::seconds(9)) << "no notice, no pause";

   EXPECT_EQ(listener.m_iNotices, 0) << "asked not to tell";

   // The broadcast reaches the windows before the call returns, which waits for them 10 s.
   auto timeTold = std::chrono::steady_clock::now();

   node.set_user_environment_variable("VESTREL_BROADCAST", "told", false);

   EXPECT_GE(std::chrono::steady_clock::now() - timeTold, std::chrono::seconds(9)) << "the windows are given their time";

   EXPECT_EQ(listener.m_iNotices, 1);

   EXPECT_STREQ(node.get_user_environment_variable("VESTREL_BROADCAST").c_str(), "told");

}


TEST(ApexWindowsEnvironment, TheNoticeIsPostedWithoutWaitingForTheWindows)
{

   environment_listener listener;

   ASSERT_NE(listener.m_hwnd, nullptr);

   // Held by a pointer: the task that sends the notice holds the node too.
   auto pnode = ::pointer < ::apex_windows::node >::adopt(new ::apex_windows::node());

   pnode->notify_environment_change();

   EXPECT_TRUE(listener.wait_for_notice(10000));

   EXPECT_EQ(listener.m_iNotices, 1);

   EXPECT_EQ(listener.m_wparamLast.load(), (WPARAM) 0) << "a notice about no one system setting";

}


TEST(ApexWindowsInnateUi, TheWin32InterfaceJoinsTheMainFactoryOnce)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::apex_windows::node node;

   EXPECT_FALSE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::innate_ui::dialog >()));

   node.load_innate_ui_factory();

   auto pitem = psystem->m_pfactoryProcess->get_item(::factory::key_of < ::innate_ui::dialog >());

   ASSERT_TRUE(pitem);

   auto pparticle = psystem->m_pfactoryProcess->create_particle(::factory::key_of < ::innate_ui::dialog >());

   EXPECT_NE(dynamic_cast < ::innate_ui_win32::dialog * >(pparticle.m_p), nullptr);

   node.load_innate_ui_factory();

   EXPECT_EQ(psystem->m_pfactoryProcess->get_item(::factory::key_of < ::innate_ui::dialog >()).m_p, pitem.m_p) << "the same item after the second call";

}


TEST(ApexWindowsConnectivity, TheChecksAnswerAsTheNetworkListManagerAndLeaveComAsItWas)
{

   auto bIpv4 = manager_says(NLM_CONNECTIVITY_IPV4_INTERNET);

   auto bIpv6 = manager_says(NLM_CONNECTIVITY_IPV6_INTERNET);

   ::apex_windows::node node;

   EXPECT_EQ(node.has_ipv4_internet(), bIpv4);

   EXPECT_EQ(node.has_ipv6_internet(), bIpv6);

   // A thread already in the multithreaded apartment: asked there, and left there.
   std::thread thread([&]
   {

      ASSERT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);

      EXPECT_EQ(node.has_ipv4_internet(), bIpv4);

      EXPECT_EQ(node.has_ipv6_internet(), bIpv6);

      EXPECT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE) << "still initialised, once more now";

      ::CoUninitialize();

      ::CoUninitialize();

      EXPECT_EQ(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK) << "nothing of COM was left behind";

      ::CoUninitialize();

   });

   thread.join();

   // A thread without COM: set up for the question and taken down after it.
   std::thread threadFresh([&]
   {

      EXPECT_EQ(node.has_ipv4_internet(), bIpv4);

      EXPECT_EQ(node.has_ipv6_internet(), bIpv6);

      EXPECT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK) << "no apartment left behind";

      ::CoUninitialize();

   });

   threadFresh.join();

}
