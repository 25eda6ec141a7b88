#include "task_memory_spy.h"

#include "node_windows/shell/shell_export.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>


TEST(ShellExport, ItemIdListOfAnExistingFolderAndOfAMissingDrive)
{

   auto path = std::filesystem::temp_directory_path() / ("shell_export_" + std::to_string(::veru::time::now_in_nanoseconds()));

   std::filesystem::create_directories(path);

   auto pitemidlist = GetItemIdListFromPath(path.wstring().c_str());

   EXPECT_NE(pitemidlist, nullptr);

   ::CoTaskMemFree(pitemidlist);

   EXPECT_EQ(GetItemIdListFromPath(L"Q:\\no\\such\\drive"), nullptr);

   EXPECT_EQ(GetItemIdListFromPath(nullptr), nullptr);

   EXPECT_NO_THROW(shell_notify_folder_change(path.wstring().c_str()));

   EXPECT_NO_THROW(shell_notify_folder_change(L"Q:\\no\\such\\drive"));

   std::filesystem::remove_all(path);

}


TEST(ShellExport, OrdinalsOneToFourResolveAndThreeAndFourShareTheirCode)
{

   auto hmodule = ::GetModuleHandleW(nullptr);

   FARPROC pfna[5] = {};

   for (int iOrdinal = 1; iOrdinal <= 4; iOrdinal++)
   {

      pfna[iOrdinal] = ::GetProcAddress(hmodule, MAKEINTRESOURCEA(iOrdinal));

      EXPECT_NE(pfna[iOrdinal], nullptr) << "ordinal " << iOrdinal;

   }

   EXPECT_EQ((void *) pfna[1], (void *) &GetItemIdListFromPath);

   EXPECT_EQ(pfna[3], pfna[4]);

   EXPECT_NE(pfna[2], pfna[3]);

}


namespace
{

   // What the shell delivers to a window registered for every change below the desktop.
   struct shell_notice
   {

      long m_lEvent = 0;
      std::wstring m_wstrPath;

   };


   constexpr UINT e_message_shell_notice = WM_APP + 17;

   std::vector<shell_notice> g_noticea;


   std::wstring path_of_item_id_list(LPCITEMIDLIST pitemidlist)
   {

      wchar_t wsz[MAX_PATH] = {};

      if (!pitemidlist || !::SHGetPathFromIDListW(pitemidlist, wsz))
      {

         return {};

      }

      return wsz;

   }


   LRESULT CALLBACK shell_notice_window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {

      if (uMessage != e_message_shell_notice)
      {

         return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

      }

      PIDLIST_ABSOLUTE * ppidl = nullptr;

      long lEvent = 0;

      auto hlock = ::SHChangeNotification_Lock((HANDLE) wparam, (DWORD) lparam, &ppidl, &lEvent);

      if (hlock)
      {

         g_noticea.push_back({ lEvent, path_of_item_id_list(ppidl ? ppidl[0] : nullptr) });

         ::SHChangeNotification_Unlock(hlock);

      }

      return 0;

   }


   class shell_notice_window
   {
   public:

      HWND m_hwnd = nullptr;
      ULONG m_ulRegistration = 0;

      shell_notice_window()
      {

         WNDCLASSW wndclass = {};

         wndclass.lpfnWndProc = &shell_notice_window_procedure;

         wndclass.lpszClassName = L"shell_export_test_notice";

         ::RegisterClassW(&wndclass);

         m_hwnd = ::CreateWindowW(wndclass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

         SHChangeNotifyEntry entry = { nullptr, TRUE };

         m_ulRegistration = ::SHChangeNotifyRegister(m_hwnd, SHCNRF_ShellLevel | SHCNRF_InterruptLevel | SHCNRF_NewDelivery,
            SHCNE_ALLEVENTS, e_message_shell_notice, 1, &entry);

      }

      ~shell_notice_window()
      {

         ::SHChangeNotifyDeregister(m_ulRegistration);

         ::DestroyWindow(m_hwnd);

      }

      std::vector<shell_notice> notices()
      {

         MSG msg;

         while (::PeekMessageW(&msg, m_hwnd, 0, 0, PM_REMOVE))
         {

            ::DispatchMessageW(&msg);

         }

         auto noticea = g_noticea;

         g_noticea.clear();

         return noticea;

      }

   };

}


TEST(ShellExport, EachExportSendsItsNoticeAndAPathTheShellCannotParseSendsNone)
{

   auto path = std::filesystem::temp_directory_path() / ("shell_export_" + std::to_string(::veru::time::now_in_nanoseconds()));

   std::filesystem::create_directories(path);

   std::filesystem::path pathFile = path / "item.txt";

   FILE * pfile = _wfopen(pathFile.wstring().c_str(), L"wb");

   ASSERT_NE(pfile, nullptr);

   fclose(pfile);

   shell_notice_window window;

   ASSERT_NE(window.m_ulRegistration, 0u);

   auto shell_notify_item_change = (void (*)(const wchar_t *)) ::GetProcAddress(::GetModuleHandleW(nullptr), MAKEINTRESOURCEA(4));

   ASSERT_NE(shell_notify_item_change, nullptr);

   auto wstrFolder = path.wstring();

   auto wstrFile = pathFile.wstring();

   struct notice_case
   {

      const char * m_pszName;
      std::function<void()> m_function;
      long m_lEvent;
      std::wstring m_wstrPath;

   };

   const notice_case casea[] =
   {
      { "folder change", [&] { shell_notify_folder_change(wstrFolder.c_str()); }, SHCNE_UPDATEDIR, wstrFolder },
      { "item change of a file", [&] { shell_notify_item_change(wstrFile.c_str()); }, SHCNE_UPDATEDIR, wstrFile },
      { "association change", [] { shell_notify_assoc_change(); }, SHCNE_ASSOCCHANGED, L"" },
      { "missing drive", [] { shell_notify_folder_change(L"Q:\\no\\such\\drive"); }, 0, L"" },
      { "null path", [] { shell_notify_folder_change(nullptr); }, 0, L"" },
      { "null path as an item", [&] { shell_notify_item_change(nullptr); }, 0, L"" },
   };

   for (auto & notice : casea)
   {

      notice.m_function();

      auto noticea = window.notices();

      if (notice.m_lEvent == 0)
      {

         EXPECT_TRUE(noticea.empty()) << notice.m_pszName;

         continue;

      }

      ASSERT_EQ(noticea.size(), 1u) << notice.m_pszName;

      EXPECT_EQ(noticea[0].m_lEvent, notice.m_lEvent) << notice.m_pszName;

      EXPECT_EQ(noticea[0].m_wstrPath, notice.m_wstrPath) << notice.m_pszName;

   }

   std::filesystem::remove_all(path);

}


TEST(ShellExport, AFolderChangeFreesTheListItParsed)
{

   auto path = std::filesystem::temp_directory_path() / ("shell_export_" + std::to_string(::veru::time::now_in_nanoseconds()));

   std::filesystem::create_directories(path);

   size_t iHeld = 0;

   {

      ::windows_test::task_memory_spy spy;

      ASSERT_TRUE(spy.m_bRegistered);

      shell_notify_folder_change(path.wstring().c_str());

      iHeld = spy.held_count();

   }

   EXPECT_EQ(iHeld, 0u);

   std::filesystem::remove_all(path);

}
