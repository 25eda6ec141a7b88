#include "windowing_win32/windowing/windowing.h"

#include "veru/file/path.h"
#include "veru/string_array/string_array.h"
#include "veru/task/task.h"
#include "veru/task/time.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/input/key.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/keyboard.h"
#include "veru/windowing/window.h"
#include "veru_windowing_win32/windowing/get_window_text_timeout.h"
#include "veru_windowing_win32/windowing/windows_window.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/hwnd_array.h"
#include "windowing_win32/windowing/window.h"
#include "windowing_win32/windowing/window_class.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string_view>


namespace windowing_win32
{


   namespace
   {


      struct key_entry
      {
         int m_iVirtualKey;
         long long m_ekey;
      };


      // Virtual keys the framework names, with its key codes.
      constexpr key_entry KEY_TABLE[] =
      {
         { VK_BACK, 41 }, { VK_TAB, 53 }, { VK_RETURN, 50 }, { VK_ESCAPE, 64 }, { VK_PRIOR, 48 }, { VK_NEXT, 49 },
         { VK_END, 52 }, { VK_HOME, 51 }, { VK_LEFT, 46 }, { VK_UP, 47 }, { VK_RIGHT, 44 }, { VK_DOWN, 45 },
         { VK_DELETE, 42 }, { VK_SPACE, 43 },
         { VK_LSHIFT, 0x100000000 }, { VK_RSHIFT, 0x200000000 }, { VK_LCONTROL, 0x400000000 }, { VK_RCONTROL, 0x800000000 },
         { VK_LMENU, 0x1000000000 }, { VK_RMENU, 0x2000000000 }, { VK_LWIN, 0x4000000000 }, { VK_RWIN, 0x8000000000 },
      };


      constexpr unsigned long long LOWEST_WINDOW_HANDLE = 0x10000;


      DWORD thread_id_of(::task * ptask)
      {

         return ::is_set(ptask) && ptask->m_uThreadId ? (DWORD) ptask->m_uThreadId : ::GetCurrentThreadId();

      }


      // Thread id 0 asks for the foreground thread.
      DWORD thread_id_or_foreground(::task * ptask)
      {

         return ::is_set(ptask) && ptask->m_uThreadId ? (DWORD) ptask->m_uThreadId : 0;

      }


      // The handle the thread's information names, or the calling thread's own answer when the
      // information cannot be had.
      HWND gui_thread_window(DWORD dwThreadId, HWND GUITHREADINFO::* phwnd, HWND (WINAPI * pfnFallback)())
      {

         GUITHREADINFO guithreadinfo{};

         guithreadinfo.cbSize = sizeof(guithreadinfo);

         if (::GetGUIThreadInfo(dwThreadId, &guithreadinfo))
         {

            return guithreadinfo.*phwnd;

         }

         return pfnFallback();

      }


      constexpr long long FIRST_DIGIT_KEY = 2;
      constexpr long long FIRST_LETTER_KEY = 12;
      constexpr long long FIRST_FUNCTION_KEY = 77;


      bool title_contains(const ::string & strTitle, const ::string & strText)
      {

         if (strTitle.is_empty() || strText.is_empty())
         {

            return false;

         }

         auto fold = [](char ch) { return ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch; };

         const std::string_view svTitle(strTitle.c_str());

         const std::string_view svText(strText.c_str());

         return std::search(svTitle.begin(), svTitle.end(), svText.begin(), svText.end(), [&fold](char chA, char chB) { return fold(chA) == fold(chB); }) != svTitle.end();

      }


      // The first top-level window whose title the test accepts ends the walk.
      struct title_search
      {

         bool m_bVisibleOnly;
         unsigned int m_uTimeoutMilliseconds;
         std::function < bool(const ::string &) > m_functionAccept;
         bool m_bFound = false;

      };


      BOOL CALLBACK title_search_window(HWND hwnd, LPARAM lparam)
      {

         auto psearch = (title_search *) lparam;

         if (psearch->m_bVisibleOnly && !::IsWindowVisible(hwnd))
         {

            return TRUE;

         }

         ::veru::time timeTimeout;

         timeTimeout.m_iNanosecond = (long long) psearch->m_uTimeoutMilliseconds * 1'000'000;

         if (psearch->m_functionAccept(::get_window_text_timeout(hwnd, timeTimeout)))
         {

            psearch->m_bFound = true;

            return FALSE;

         }

         return TRUE;

      }


      bool search_titles(bool bVisibleOnly, unsigned int uTimeoutMilliseconds, const std::function < bool(const ::string &) > & functionAccept)
      {

         title_search search{ bVisibleOnly, uTimeoutMilliseconds, functionAccept };

         ::EnumWindows(&title_search_window, (LPARAM) &search);

         return search.m_bFound;

      }


   } // namespace


   windowing::windowing() = default;


   windowing::~windowing() = default;


   void windowing::initialize_windowing()
   {

      ::windowing::windowing::initialize_windowing();

      register_taskbar_created_message();

   }


   ::windowing::window * windowing::window(void * oswindow)
   {

      return window_from_handle(oswindow);

   }


   void windowing::erase_window(::windowing::window * pwindow)
   {

      auto pwindowWin32 = dynamic_cast < ::windowing_win32::window * >(pwindow);

      auto pwindowing = ::windows::windowing::process_windowing();

      if (::is_null(pwindowWin32) || ::is_null(pwindowing) || !pwindowWin32->m_hwnd)
      {

         return;

      }

      // Only the window's own entry goes: the system may have given its handle to another.
      if (pwindowing->mapped_window(pwindowWin32->m_hwnd).m_p != static_cast < ::windows::window * >(pwindowWin32))
      {

         return;

      }

      pwindowing->unbind_window(pwindowWin32->m_hwnd);

   }


   ::windowing_win32::window * windowing::window_from_handle(void * oswindow)
   {

      if ((unsigned long long) oswindow < LOWEST_WINDOW_HANDLE || !::IsWindow((HWND) oswindow))
      {

         return nullptr;

      }

      auto pwindowing = ::windows::windowing::process_windowing();

      if (::is_null(pwindowing))
      {

         return nullptr;

      }

      // The map keeps its reference while the window lives: the caller gets the plain pointer.
      auto pwindow = pwindowing->mapped_window((HWND) oswindow);

      return dynamic_cast < ::windowing_win32::window * >(pwindow.m_p);

   }


   bool windowing::register_class(::tagWNDCLASSEXW & wndclass)
   {

      return ::windowing_win32::register_window_class(wndclass);

   }


   bool windowing::register_class_with_application_icon(::tagWNDCLASSEXW & wndclass, const wchar_t * pwszClassName)
   {

      return ::windowing_win32::register_window_class_with_application_icon(wndclass, pwszClassName);

   }


   ::wstring windowing::register_interaction_class(unsigned int uClassStyle, const ::wstring & wstrClassName, void * hcursor, void * hbrush, void * hicon)
   {

      return ::windowing_win32::register_interaction_window_class(uClassStyle, wstrClassName, hcursor, hbrush, hicon);

   }


   ::wstring windowing::get_window_class(::user::interaction * pinteraction)
   {

      return ::windowing_win32::window_class_of(pinteraction);

   }


   ::wstring windowing::get_window_class_with_icon(::user::interaction * pinteraction, const ::string & strFolder)
   {

      return ::windowing_win32::window_class_with_icon_of(pinteraction, strFolder);

   }


   void * windowing::load_icon(const ::string_array & straFolder, const ::string & strFileName, int cx, int cy)
   {

      for (auto & strFolder : straFolder)
      {

         auto path = ::file::path(strFolder) / strFileName;

         ::wstring wstrPath(path.c_str(), path.length());

         auto hicon = ::LoadImageW(nullptr, wstrPath.c_str(), IMAGE_ICON, cx, cy, LR_LOADFROMFILE);

         if (hicon)
         {

            return hicon;

         }

      }

      return nullptr;

   }


   ::pointer < ::windows::hwnd_array > windowing::hwnd_array_from_interactions(const ::pointer_array < ::user::interaction > & interactiona)
   {

      auto phwnda = ::pointer < ::windows::hwnd_array >::adopt(new ::windows::hwnd_array());

      for (auto & pinteraction : interactiona)
      {

         auto pwindow = pinteraction ? pinteraction->m_pwindow.m_p : nullptr;

         phwnda->add(::is_set(pwindow) ? (HWND) pwindow->native_handle() : nullptr);

      }

      return phwnda;

   }


   bool windowing::list_top_level_windows(::windows::hwnd_array * phwnda)
   {

      return ::EnumWindows([](HWND hwnd, LPARAM lparam) -> BOOL
      {

         ((::windows::hwnd_array *) lparam)->add(hwnd);

         return TRUE;

      }, (LPARAM) phwnda) != FALSE;

   }


   ::windowing::window * windowing::get_active_window(::task * ptask)
   {

      return window_from_handle(gui_thread_window(thread_id_or_foreground(ptask), &GUITHREADINFO::hwndActive, &::GetActiveWindow));

   }


   ::windowing::window * windowing::get_keyboard_focus(::task * ptask)
   {

      return window_from_handle(gui_thread_window(thread_id_or_foreground(ptask), &GUITHREADINFO::hwndFocus, &::GetFocus));

   }


   ::HWND__ * windowing::thread_capture(unsigned long dwThreadId)
   {

      GUITHREADINFO guithreadinfo{};

      guithreadinfo.cbSize = sizeof(guithreadinfo);

      if (::GetGUIThreadInfo(dwThreadId, &guithreadinfo) && guithreadinfo.hwndCapture)
      {

         return guithreadinfo.hwndCapture;

      }

      return ::GetCapture();

   }


   ::windowing::window * windowing::get_mouse_capture(::task * ptask)
   {

      return window_from_handle(thread_capture(thread_id_of(ptask)));

   }


   bool windowing::release_mouse_capture(::task * ptask, ::windowing::window * pwindow)
   {

      const DWORD dwThreadId = thread_id_of(ptask);

      const HWND hwnd = ::is_set(pwindow) ? (HWND) pwindow->native_handle() : nullptr;

      const HWND hwndCapture = thread_capture(dwThreadId);

      if ((unsigned long long) hwndCapture <= 0xFFFF || hwndCapture != hwnd)
      {

         return false;

      }

      GUITHREADINFO guithreadinfo{};

      guithreadinfo.cbSize = sizeof(guithreadinfo);

      if (!::GetGUIThreadInfo(dwThreadId, &guithreadinfo))
      {

         if (::GetCapture() != hwnd)
         {

            return false;

         }

         ::ReleaseCapture();

         return true;

      }

      if (guithreadinfo.hwndCapture != hwndCapture)
      {

         return false;

      }

      // ReleaseCapture acts on the calling thread's input state: join the window's for the call.
      const DWORD dwCallingThreadId = ::GetCurrentThreadId();

      const bool bAttach = dwThreadId != dwCallingThreadId && ::AttachThreadInput(dwCallingThreadId, dwThreadId, TRUE);

      ::ReleaseCapture();

      if (bAttach)
      {

         ::AttachThreadInput(dwCallingThreadId, dwThreadId, FALSE);

      }

      return true;

   }


   bool windowing::is_window(void * oswindow)
   {

      return ::IsWindow((HWND) oswindow) != FALSE;

   }


   void * windowing::get_desktop_window()
   {

      return ::GetDesktopWindow();

   }


   void windowing::set_cursor(::windowing::cursor * pcursor)
   {

      ::SetCursor(::is_set(pcursor) ? (HCURSOR) pcursor->get_os_cursor() : nullptr);

   }


   int side_virtual_key(unsigned long long wparam, long long lparam)
   {

      const auto uData = (unsigned long long) lparam;

      const bool bExtended = ((uData >> 24) & 1) != 0;

      switch (wparam)
      {
      case VK_SHIFT:
         return (int) ::MapVirtualKeyW((UINT) ((uData >> 16) & 0xFF), MAPVK_VSC_TO_VK_EX);
      case VK_CONTROL:
         return bExtended ? VK_RCONTROL : VK_LCONTROL;
      case VK_MENU:
         return bExtended ? VK_RMENU : VK_LMENU;
      default:
         return (int) (unsigned int) wparam;
      }

   }


   void windowing::translate_key_message(::user::key * pkey, void * oswindow, ::windowing::window * pwindow, ::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      if (::is_null(pkey))
      {

         return;

      }

      const auto uData = (unsigned long long) lparam;

      pkey->m_iKeyCode = (unsigned int) wparam;

      pkey->m_iRepeatCount = (int) (uData & 0xFFFF);

      pkey->m_iKeyFlags = (int) ((uData >> 16) & 0xFFFF);

      pkey->m_iScanCode = (uData >> 16) & 0xFF;

      pkey->m_bExtendedKey = ((uData >> 24) & 1) != 0;

      pkey->m_iVirtualKey = side_virtual_key(wparam, lparam);

      ::windowing::windowing::translate_key_message(pkey, oswindow, pwindow, emessage, wparam, lparam);

   }


   void windowing::on_keyboard_created(::windowing::keyboard * pkeyboard)
   {

      for (auto & entry : KEY_TABLE)
      {

         pkeyboard->set_virtual_key(entry.m_iVirtualKey, (::user::enum_key) entry.m_ekey);

      }

      for (int i = 0; i < 10; i++)
      {

         pkeyboard->set_virtual_key('0' + i, (::user::enum_key) (FIRST_DIGIT_KEY + i));

      }

      for (int i = 0; i < 12; i++)
      {

         pkeyboard->set_virtual_key(VK_F1 + i, (::user::enum_key) (FIRST_FUNCTION_KEY + i));

      }

      for (int i = 0; i < 26; i++)
      {

         pkeyboard->set_virtual_key('A' + i, (::user::enum_key) (FIRST_LETTER_KEY + i));

      }

   }


   int windowing::get_icon_spacing_x()
   {

      return ::GetSystemMetrics(SM_CXICONSPACING);

   }


   int windowing::get_icon_spacing_y()
   {

      return ::GetSystemMetrics(SM_CYICONSPACING);

   }


   int windowing::get_icon_width()
   {

      return ::GetSystemMetrics(SM_CXICON);

   }


   int windowing::get_icon_height()
   {

      return ::GetSystemMetrics(SM_CYICON);

   }


   int windowing::get_caption_height()
   {

      return ::GetSystemMetrics(SM_CYCAPTION);

   }


   void * windowing::handle_from_zorder(const ::user::zorder & zorder)
   {

      switch (zorder.m_iKind)
      {
      case 1: return HWND_BOTTOM;
      case 7: return HWND_TOPMOST;
      case 5: return HWND_NOTOPMOST;
      case -1: return zorder.m_oswindow;
      case 3: return ::IsWindow((HWND) zorder.m_oswindow) ? zorder.m_oswindow : HWND_TOP;
      default: return HWND_TOP;
      }

   }


   ::user::zorder windowing::zorder_from_handle(void * hwndInsertAfter)
   {

      ::user::zorder zorder;

      if (hwndInsertAfter == HWND_BOTTOM)
      {

         zorder.m_iKind = 1;

      }
      else if (hwndInsertAfter == HWND_TOPMOST)
      {

         zorder.m_iKind = 7;

      }
      else if (hwndInsertAfter == HWND_NOTOPMOST)
      {

         zorder.m_iKind = 5;

      }
      else if (hwndInsertAfter != HWND_TOP && ::IsWindow((HWND) hwndInsertAfter))
      {

         zorder.m_iKind = -1;

         zorder.m_oswindow = hwndInsertAfter;

      }

      return zorder;

   }


   bool windowing::has_window_with_title(const ::string & strTitle)
   {

      return search_titles(false, 200, ([strTitle](const ::string & str) { return title_contains(str, strTitle); }));

   }


   bool windowing::has_visible_window_with_title(const ::string & strTitle)
   {

      return search_titles(true, 50, ([strTitle](const ::string & str) { return title_contains(str, strTitle); }));

   }


   bool windowing::has_visible_window_with_all_titles(const ::string_array & straTitle)
   {

      return search_titles(true, 50, ([&straTitle](const ::string & str)
      {

         for (auto & strTitle : straTitle)
         {

            if (!title_contains(str, strTitle))
            {

               return false;

            }

         }

         return true;

      }));

   }


   void windowing::register_taskbar_created_message()
   {

      if (m_uTaskbarCreatedMessage == 0xFFFFFFFF)
      {

         m_uTaskbarCreatedMessage = ::RegisterWindowMessageW(L"TaskbarCreated");

      }

   }


} // namespace windowing_win32
