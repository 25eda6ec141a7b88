#pragma once

#include <windows.h>

#include <atomic>
#include <string>


// Tests drive the dialog or popup menu their own thread shows from a second thread. The
// display is shared with the other suites, whose programs show windows of the same classes:
// only this process's window is driven, or a key or cancel meant for it closes another one
// and this one waits for ever.
namespace own_window
{


   constexpr const wchar_t * DIALOG = L"#32770";
   constexpr const wchar_t * POPUP_MENU = L"#32768";


   struct search
   {

      const wchar_t * m_pszClass;
      HWND m_hwnd;

   };


   inline BOOL CALLBACK find_shown(HWND hwnd, LPARAM lparam)
   {

      auto psearch = (search *) lparam;

      DWORD dwProcess = 0;

      ::GetWindowThreadProcessId(hwnd, &dwProcess);

      wchar_t wszClass[16] = {};

      ::GetClassNameW(hwnd, wszClass, 16);

      if (dwProcess != ::GetCurrentProcessId() || std::wstring(wszClass) != psearch->m_pszClass || !::IsWindowVisible(hwnd))
      {

         return TRUE;

      }

      psearch->m_hwnd = hwnd;

      return FALSE;

   }


   // The shown window of the class of this process; none while none shows.
   inline HWND shown(const wchar_t * pszClass = DIALOG)
   {

      search search{ pszClass, nullptr };

      ::EnumWindows(&find_shown, (LPARAM) &search);

      return search.m_hwnd;

   }


   // Waits until the dialog shows or the call that shows it has returned: under load a first
   // dialog may take long to show, and one given up on would never be closed.
   inline HWND wait_until_shown(const std::atomic < bool > & bReturned)
   {

      while (!bReturned)
      {

         if (auto hwnd = shown())
         {

            return hwnd;

         }

         ::Sleep(25);

      }

      return nullptr;

   }


} // namespace own_window
