#pragma once


#include <windows.h>

#include <vector>


namespace windowing_win32_test
{


   struct system_monitor
   {

      HMONITOR m_hmonitor;
      MONITORINFO m_monitorinfo;

   };


   inline BOOL CALLBACK add_system_monitor(HMONITOR hmonitor, HDC, LPRECT, LPARAM lparam)
   {

      system_monitor monitor{ hmonitor, {} };

      monitor.m_monitorinfo.cbSize = sizeof(MONITORINFO);

      ::GetMonitorInfoW(hmonitor, &monitor.m_monitorinfo);

      ((std::vector < system_monitor > *) lparam)->push_back(monitor);

      return TRUE;

   }


   // The monitors as the system reports them, read here on their own.
   inline std::vector < system_monitor > system_monitors()
   {

      std::vector < system_monitor > monitora;

      ::EnumDisplayMonitors(nullptr, nullptr, &add_system_monitor, (LPARAM) &monitora);

      return monitora;

   }


} // namespace windowing_win32_test
