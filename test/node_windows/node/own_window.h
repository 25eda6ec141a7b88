#pragma once

#include <windows.h>

#include <atomic>
#include <string>


// Dialog tests drive the dialog their own thread shows from a second thread. The display is
// shared with the other suites, whose programs show dialogs of the same class: only this
// process's dialog is driven, or a cancel meant for it closes another one and this one waits
// for ever.
namespace own_dialog
{


   inline BOOL CALLBACK find_shown(HWND hwnd, LPARAM lparam)
   {

      DWORD dwProcess = 0;

      ::GetWindowThreadProcessId(hwnd, &dwProcess);

      wchar_t wszClass[16] = {};

      ::GetClassNameW(hwnd, wszClass, 16);

      if (dwProcess != ::GetCurrentProcessId() || std::wstring(wszClass) != L"#32770" || !::IsWindowVisible(hwnd))
      {

         return TRUE;

      }

      *(HWND *) lparam = hwnd;

      return FALSE;

   }


   // The shown dialog ("#32770") of this process; none while none shows.
   inline HWND shown()
   {

      HWND hwnd = nullptr;

      ::EnumWindows(&find_shown, (LPARAM) &hwnd);

      return hwnd;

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


} // namespace own_dialog
