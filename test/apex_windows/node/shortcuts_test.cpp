#include "apex_windows/node/node.h"
#include "../../node_windows/node/child_program.h"
#include "roaming_system.h"
#include "task_keeping_node.h"

#include "veru/exception/exception.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"
#include "veru/property/property.h"
#include "veru/payload/payload.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <utility>
#include <filesystem>
#include <atomic>
#include <mutex>
#include <thread>
#include <string>
#include <vector>


namespace
{


   // A fresh folder for the links, and the shell's menu helper kept from every link saved
   // meanwhile (a saved link starts it, and it may write menu entries outside the prefix).
   class shortcut_scratch
   {
   public:


      std::filesystem::path m_path;
      std::wstring m_wstrOverrides;
      bool m_bOverrides = false;


      shortcut_scratch() :
         m_path(std::filesystem::temp_directory_path() / ("shortcuts_" + std::to_string(::veru::time::now_in_nanoseconds())))
      {

         std::filesystem::create_directories(m_path);

         wchar_t wsz[4096] = {};

         m_bOverrides = ::GetEnvironmentVariableW(L"WINEDLLOVERRIDES", wsz, 4096) > 0;

         m_wstrOverrides = wsz;

         ::SetEnvironmentVariableW(L"WINEDLLOVERRIDES", (m_wstrOverrides.empty() ? std::wstring(L"winemenubuilder.exe=d") : m_wstrOverrides + L";winemenubuilder.exe=d").c_str());

      }


      ~shortcut_scratch()
      {

         ::SetEnvironmentVariableW(L"WINEDLLOVERRIDES", m_bOverrides ? m_wstrOverrides.c_str() : nullptr);

         std::error_code errorcode;

         std::filesystem::remove_all(m_path, errorcode);

      }


      ::file::path path(const char * pszName) const
      {

         return ::file::path((const char *) (m_path / pszName).u8string().c_str());

      }


   };


   std::string comparable_path(const ::string & str)
   {

      std::string strPath(str.c_str());

      std::replace(strPath.begin(), strPath.end(), '/', '\\');

      std::transform(strPath.begin(), strPath.end(), strPath.begin(), [](char ch) { return (char) ::tolower((unsigned char) ch); });

      return strPath;

   }


   class own_link_application :
      public ::platform::application
   {
   public:


      bool has_own_start_menu_link() override { return true; }


   };


   // The shell's change notices this process sends, seen by a window of its own thread. A
   // notice of the test's own, flushed after the others, marks where the list ends.
   class shell_notice_observer
   {
   public:


      static constexpr UINT NOTICE_MESSAGE = WM_APP + 77;

      static constexpr LONG END_NOTICE = SHCNE_FREESPACE;


      std::mutex m_mutex;
      std::vector < std::pair < LONG, std::wstring > > m_noticea;
      std::atomic < DWORD > m_idThread = 0;
      std::atomic < bool > m_bEndSeen = false;
      std::thread m_thread;


      shell_notice_observer() :
         m_thread([this]() { run(); })
      {

         while (!m_idThread.load())
         {

            ::Sleep(1);

         }

      }


      ~shell_notice_observer()
      {

         ::PostThreadMessageW(m_idThread.load(), WM_QUIT, 0, 0);

         m_thread.join();

      }


      // Every notice sent before the call, each with the path it names.
      std::vector < std::pair < LONG, std::wstring > > notices()
      {

         m_bEndSeen = false;

         ::SHChangeNotify(END_NOTICE, SHCNF_PATHW | SHCNF_FLUSH, L"C:\\", nullptr);

         while (!m_bEndSeen.load())
         {

            ::Sleep(1);

         }

         std::lock_guard lock(m_mutex);

         return std::exchange(m_noticea, {});

      }


      static LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
      {

         auto pobserver = (shell_notice_observer *) ::GetWindowLongPtrW(hwnd, GWLP_USERDATA);

         if (message != NOTICE_MESSAGE || !pobserver)
         {

            return ::DefWindowProcW(hwnd, message, wparam, lparam);

         }

         PIDLIST_ABSOLUTE * ppidl = nullptr;

         LONG lEvent = 0;

         auto hlock = ::SHChangeNotification_Lock((HANDLE) wparam, (DWORD) lparam, &ppidl, &lEvent);

         wchar_t wszPath[MAX_PATH] = {};

         if (ppidl && ppidl[0])
         {

            ::SHGetPathFromIDListW(ppidl[0], wszPath);

         }

         if (hlock)
         {

            ::SHChangeNotification_Unlock(hlock);

         }

         if (lEvent == END_NOTICE)
         {

            pobserver->m_bEndSeen = true;

            return 0;

         }

         std::lock_guard lock(pobserver->m_mutex);

         pobserver->m_noticea.emplace_back(lEvent, wszPath);

         return 0;

      }


      void run()
      {

         WNDCLASSW wndclass{};

         wndclass.lpfnWndProc = &window_procedure;

         wndclass.lpszClassName = L"shortcut_test_shell_notices";

         ::RegisterClassW(&wndclass);

         HWND hwnd = ::CreateWindowW(wndclass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

         ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR) this);

         SHChangeNotifyEntry entry{ nullptr, TRUE };

         auto uRegistration = ::SHChangeNotifyRegister(hwnd, SHCNRF_ShellLevel | SHCNRF_NewDelivery, SHCNE_ALLEVENTS, NOTICE_MESSAGE, 1, &entry);

         MSG msg;

         ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);

         m_idThread = ::GetCurrentThreadId();

         while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
         {

            ::DispatchMessageW(&msg);

         }

         ::SHChangeNotifyDeregister(uRegistration);

         ::DestroyWindow(hwnd);

      }


   };


   // The shell's menu helper kept away, a roaming folder of the test's, an application of it.
   class AppShortcut :
      public ::testing::Test
   {
   public:


      shortcut_scratch m_scratch;
      ::apex_windows_test::roaming_system m_roaming;
      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
      ::pointer < ::apex_windows_test::task_keeping_node > m_pnode = ::pointer < ::apex_windows_test::task_keeping_node >::adopt(new ::apex_windows_test::task_keeping_node());


      void SetUp() override
      {

         m_papplication->m_strAppId = "grp/x";

         m_papplication->m_strAppName = "Tool";

      }


      void TearDown() override
      {

         EXPECT_TRUE(m_pnode->tasks_ended());

      }


      bool exists(const char * pszRelative) const
      {

         return std::filesystem::exists(m_roaming.m_pathRoaming / std::filesystem::path(pszRelative).make_preferred());

      }


      std::string comparable(const char * pszRelative) const
      {

         return comparable_path(::string((const char *) (m_roaming.m_pathRoaming / pszRelative).u8string().c_str()));

      }


   };


} // namespace


TEST_F(AppShortcut, TheLinkLiesInTheProgramsFolderBelowTheRootOfTheId)
{

   EXPECT_EQ(comparable_path(m_pnode->app_shortcut_path(m_papplication)), comparable("Microsoft/Windows/Start Menu/Programs/grp/Tool.lnk"));

   m_papplication->m_strAppId = "solo";

   EXPECT_EQ(comparable_path(m_pnode->app_shortcut_path(m_papplication)), comparable("Microsoft/Windows/Start Menu/Programs/Tool.lnk"));

}


TEST_F(AppShortcut, TheLinkIsMadeOnATaskThenTheMarkerAndOnlyWhenAskedTheTaskbarCopy)
{

   shell_notice_observer observer;

   m_pnode->create_app_shortcut(m_papplication);

   ASSERT_EQ(m_pnode->m_taska.size(), 1u);

   ASSERT_TRUE(m_pnode->tasks_ended());

   ASSERT_TRUE(exists("Microsoft/Windows/Start Menu/Programs/grp/Tool.lnk"));

   ::file::path pathTarget;

   ASSERT_TRUE(m_pnode->get_shortcut_target(pathTarget, m_pnode->app_shortcut_path(m_papplication)));

   EXPECT_EQ(comparable_path(pathTarget), comparable_path(m_roaming.m_psystem->file_system()->module_path()));

   ::file::path pathIcon;

   int iIcon = 0;

   ASSERT_TRUE(m_pnode->get_shortcut_icon(pathIcon, iIcon, m_pnode->app_shortcut_path(m_papplication)));

   EXPECT_EQ(iIcon, -128);

   EXPECT_TRUE(exists("grp/x/created_shortcut.txt"));

   EXPECT_FALSE(exists("Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar")) << "no copy unasked";

   EXPECT_TRUE(observer.notices().empty()) << "and no notice";

   m_papplication->find_or_add_property("pin_app_to_taskbar") = ::payload(true);

   m_pnode->create_app_shortcut(m_papplication);

   ASSERT_TRUE(m_pnode->tasks_ended());

   EXPECT_TRUE(exists("Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar/Tool.lnk"));

   std::vector < std::pair < LONG, std::string > > noticea;

   for (auto & notice : observer.notices())
   {

      noticea.emplace_back(notice.first, comparable_path(::string(::wstring(notice.second.c_str()).c_str())));

   }

   const std::vector < std::pair < LONG, std::string > > noticeaExpected =
   {
      { SHCNE_UPDATEDIR, comparable("Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar") },
      { SHCNE_UPDATEDIR, comparable("Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar") },
      { SHCNE_ASSOCCHANGED, "" },
   };

   EXPECT_EQ(noticea, noticeaExpected) << "the taskbar folder told twice, then the associations";

}


TEST_F(AppShortcut, AnApplicationWithItsOwnLinkOrWithoutAnIdGetsNoneAndAFailedLinkLeavesNoMarker)
{

   auto papplicationOwn = ::pointer < own_link_application >::adopt(new own_link_application());

   papplicationOwn->m_strAppId = "grp/x";

   m_pnode->create_app_shortcut(papplicationOwn);

   EXPECT_TRUE(m_pnode->m_taska.empty()) << "no task for an application with its own link";

   m_papplication->m_strAppId.clear();

   m_pnode->create_app_shortcut(m_papplication);

   ASSERT_TRUE(m_pnode->tasks_ended());

   EXPECT_FALSE(exists("Microsoft")) << "no id, no link";

   m_papplication->m_strAppId = "grp/x";

   std::filesystem::create_directories(m_roaming.m_pathRoaming / "Microsoft/Windows/Start Menu/Programs/grp/Tool.lnk");

   m_papplication->find_or_add_property("pin_app_to_taskbar") = ::payload(true);

   m_pnode->create_app_shortcut(m_papplication);

   ASSERT_TRUE(m_pnode->tasks_ended());

   EXPECT_FALSE(exists("grp/x/created_shortcut.txt")) << "the making stopped at the link";

   EXPECT_FALSE(exists("Microsoft/Internet Explorer")) << "and made no taskbar copy";

}


TEST(ApexWindowsShortcuts, TheLinkPathEndsInLnkInAnyLetterCase)
{

   struct case_t { const char * m_pszLink; const char * m_pszFile; };

   const case_t cases[] =
   {
      { "C:/links/a", "C:/links/a.lnk" },
      { "C:/links/B.LNK", "C:/links/B.LNK" },
      { "C:/links/c.Lnk", "C:/links/c.Lnk" },
      { "C:/links/d.lnk.txt", "C:/links/d.lnk.txt.lnk" },
      { ".lnk", ".lnk" },
      { "lnk", "lnk.lnk" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::apex_windows::shortcut_link_path(c.m_pszLink).c_str(), ::file::path(c.m_pszFile).c_str()) << c.m_pszLink;

   }

}


TEST(ApexWindowsShortcuts, ALinkWrittenReadsBackItsTargetAndIcon)
{

   shortcut_scratch scratch;

   ::apex_windows::node node;

   auto pathTarget = ::file::path(::string(child_program::path().c_str()));

   node.create_shortcut(pathTarget, scratch.path("sub/a"), "Link for a", pathTarget, -128);

   EXPECT_TRUE(std::filesystem::exists(scratch.m_path / "sub" / "a.lnk")) << "the folder made, the extension added";

   ::file::path pathRead;

   ASSERT_TRUE(node.get_shortcut_target(pathRead, scratch.path("sub/a")));

   EXPECT_EQ(comparable_path(pathRead), comparable_path(node.native_path(pathTarget)));

   ::file::path pathIcon;

   int iIcon = 0;

   ASSERT_TRUE(node.get_shortcut_icon(pathIcon, iIcon, scratch.path("sub/a.lnk")));

   EXPECT_EQ(comparable_path(pathIcon), comparable_path(node.native_path(pathTarget)));

   EXPECT_EQ(iIcon, -128);

   node.create_shortcut(pathTarget, scratch.path("B.LNK"), "upper", "", 0);

   EXPECT_TRUE(std::filesystem::exists(scratch.m_path / "B.LNK"));

   EXPECT_FALSE(std::filesystem::exists(scratch.m_path / "B.LNK.lnk")) << "an upper-case extension is kept";

   ::file::path pathNoIcon = "kept";

   iIcon = 7;

   ASSERT_TRUE(node.get_shortcut_icon(pathNoIcon, iIcon, scratch.path("B.LNK")));

   EXPECT_TRUE(pathNoIcon.is_empty()) << "no icon location written: " << pathNoIcon.c_str();

   // A link named without a folder lies in the current one, with no folder to make.
   wchar_t wszCurrent[MAX_PATH] = {};

   ::GetCurrentDirectoryW(MAX_PATH, wszCurrent);

   ASSERT_TRUE(::SetCurrentDirectoryW(scratch.m_path.wstring().c_str()));

   EXPECT_NO_THROW(node.create_shortcut(pathTarget, "bare", "bare", "", 0));

   ::SetCurrentDirectoryW(wszCurrent);

   EXPECT_TRUE(std::filesystem::exists(scratch.m_path / "bare.lnk"));

}


TEST(ApexWindowsShortcuts, AMissingLinkAnswersFalseAndALinkThatCannotBeMadeAsAskedThrows)
{

   shortcut_scratch scratch;

   ::apex_windows::node node;

   ::file::path pathTarget = "kept";

   EXPECT_FALSE(node.get_shortcut_target(pathTarget, scratch.path("missing")));

   EXPECT_STREQ(pathTarget.c_str(), "kept") << "the output is left alone";

   int iIcon = 3;

   EXPECT_FALSE(node.get_shortcut_icon(pathTarget, iIcon, scratch.path("missing.lnk")));

   EXPECT_EQ(iIcon, 3);

   // A folder standing where the link file would go: the save fails.
   std::filesystem::create_directories(scratch.m_path / "taken.lnk");

   EXPECT_THROW(node.create_shortcut("C:/windows/notepad.exe", scratch.path("taken"), "", "", 0), ::exception);

   // Targets longer than a link holds: no link to nothing is written.
   for (auto strTarget : { "C:/" + std::string(256, 't') + "/x.exe", "C:/" + std::string(32768, 't') + ".exe" })
   {

      EXPECT_THROW(node.create_shortcut(::file::path(::string(strTarget.c_str())), scratch.path("long"), "", "", 0), ::exception) << strTarget.length();

      EXPECT_FALSE(std::filesystem::exists(scratch.m_path / "long.lnk")) << strTarget.length();

   }

   auto strLongest = "C:/" + std::string(252, 't') + ".exe";

   node.create_shortcut(::file::path(::string(strLongest.c_str())), scratch.path("longest"), "", "", 0);

   ASSERT_TRUE(node.get_shortcut_target(pathTarget, scratch.path("longest")));

   EXPECT_EQ(259, (int) pathTarget.length()) << "the longest target a link holds";

}


