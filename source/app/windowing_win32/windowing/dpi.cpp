#include "windowing_win32/windowing/dpi.h"

#include <windows.h>

#include <algorithm>


namespace windowing_win32
{


   namespace
   {


      using get_dpi_for_window_function = UINT (WINAPI *)(HWND);


      // Older systems lack the export: it is looked up once, in the already loaded module.
      get_dpi_for_window_function dpi_for_window_function()
      {

         static const auto pfn = []() -> get_dpi_for_window_function
         {

            auto hmodule = ::GetModuleHandleW(L"User32.dll");

            return hmodule ? (get_dpi_for_window_function) (void *) ::GetProcAddress(hmodule, "GetDpiForWindow") : nullptr;

         }();

         return pfn;

      }


   } // namespace


   unsigned int get_dpi_for_window(void * hwnd)
   {

      if (auto pfn = dpi_for_window_function())
      {

         return pfn((HWND) hwnd);

      }

      return get_screen_dpi();

   }


   unsigned int get_screen_dpi()
   {

      auto hdc = ::GetDC(nullptr);

      if (!hdc)
      {

         return 72;

      }

      const int iDpi = std::max(::GetDeviceCaps(hdc, LOGPIXELSX), ::GetDeviceCaps(hdc, LOGPIXELSY));

      ::ReleaseDC(nullptr, hdc);

      return (unsigned int) iDpi;

   }


   bool is_windows_vista_or_later()
   {

      OSVERSIONINFOEXW versioninfo{};

      versioninfo.dwOSVersionInfoSize = sizeof(versioninfo);

      versioninfo.dwMajorVersion = 6;

      versioninfo.dwMinorVersion = 0;

      versioninfo.wServicePackMajor = 0;

      DWORDLONG dwlCondition = 0;

      dwlCondition = ::VerSetConditionMask(dwlCondition, VER_MAJORVERSION, VER_GREATER_EQUAL);

      dwlCondition = ::VerSetConditionMask(dwlCondition, VER_MINORVERSION, VER_GREATER_EQUAL);

      dwlCondition = ::VerSetConditionMask(dwlCondition, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);

      return ::VerifyVersionInfoW(&versioninfo, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, dwlCondition) != FALSE;

   }


} // namespace windowing_win32
