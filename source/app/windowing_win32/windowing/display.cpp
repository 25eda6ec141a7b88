#include "windowing_win32/windowing/display.h"

#include "veru/exception/exception.h"
#include "veru/string/string.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru_windowing_win32/windowing/display.h"
#include "windowing_win32/windowing/monitor.h"

#include <windows.h>

#include <utility>


namespace windowing_win32
{


   namespace
   {


      struct monitor_enumeration
      {

         ::windowing_win32::display * m_pdisplay;
         ::array < ::rectangle_i32 > m_rectangleaMonitor;
         ::array < ::rectangle_i32 > m_rectangleaWork;
         ::array < void * > m_hmonitora;

      };


      ::rectangle_i32 rectangle_of(const RECT & rect)
      {

         return { rect.left, rect.top, rect.right, rect.bottom };

      }


      // A monitor whose information cannot be read still counts, with empty rectangles.
      BOOL CALLBACK display_monitor_enum(HMONITOR hmonitor, HDC, LPRECT, LPARAM lparam)
      {

         auto penumeration = (monitor_enumeration *) lparam;

         MONITORINFO monitorinfo{};

         monitorinfo.cbSize = sizeof(monitorinfo);

         penumeration->m_pdisplay->get_system_monitor_info((void *) hmonitor, &monitorinfo);

         penumeration->m_rectangleaMonitor.add(rectangle_of(monitorinfo.rcMonitor));

         penumeration->m_rectangleaWork.add(rectangle_of(monitorinfo.rcWork));

         penumeration->m_hmonitora.add((void *) hmonitor);

         auto pdisplay = penumeration->m_pdisplay;

         const auto & m = monitorinfo.rcMonitor;

         const auto & w = monitorinfo.rcWork;

         pdisplay->trace_information_format("display::monitor_enum");

         pdisplay->trace_information_format("upper_bound %d", (int) penumeration->m_hmonitora.size() - 1);

         pdisplay->trace_information_format("rcMonitor(left, top, right, bottom) %d, %d, %d, %d", (int) m.left, (int) m.top, (int) m.right, (int) m.bottom);

         pdisplay->trace_information_format("rcWork(left, top, right, bottom) %d, %d, %d, %d", (int) w.left, (int) w.top, (int) w.right, (int) w.bottom);

         return TRUE;

      }


      bool rectangle_at(const ::array < ::rectangle_i32 > & rectanglea, long long iIndex, ::rectangle_i32 & rectangle)
      {

         if (iIndex < 0 || iIndex >= rectanglea.size())
         {

            return false;

         }

         rectangle = rectanglea[iIndex];

         return true;

      }


   } // namespace


   display::display() = default;


   display::~display() = default;


   void display::update_dpi()
   {

      HDC hdc = ::CreateCompatibleDC(nullptr);

      m_dDpi = (double) ::GetDeviceCaps(hdc, LOGPIXELSX);

      ::DeleteDC(hdc);

   }


   void display::enum_display_monitors()
   {

      // Built aside and swapped in under the lock: the graphics thread may be reading the
      // monitors while a device change makes this run on another thread.
      monitor_enumeration enumeration{ this, {}, {}, {} };

      read_system_monitors(enumeration.m_hmonitora, enumeration.m_rectangleaMonitor, enumeration.m_rectangleaWork);

      ::pointer_array < ::windowing::monitor > monitora;

      for (::collection::index i = 0; i < enumeration.m_hmonitora.size(); i++)
      {

         auto pmonitor = ::pointer < ::windowing_win32::monitor >::adopt(new ::windowing_win32::monitor());

         pmonitor->initialize(this);

         pmonitor->m_pdisplay = this;

         pmonitor->m_hmonitor = enumeration.m_hmonitora[i];

         pmonitor->m_iIndex = i;

         pmonitor->m_rectangleMonitor = enumeration.m_rectangleaMonitor[i];

         pmonitor->m_rectangleWorkspace = enumeration.m_rectangleaWork[i];

         monitora.add(pmonitor.m_p);

      }

      ::pointer_array < ::windowing::monitor > monitoraOld;

      {

         std::lock_guard lock(m_mutexDisplay);

         m_rectangleaMonitorInfo = enumeration.m_rectangleaMonitor;

         m_rectangleaWorkInfo = enumeration.m_rectangleaWork;

         m_hmonitora = enumeration.m_hmonitora;

         monitoraOld = m_monitora;

         m_monitora = monitora;

         m_bMonitorsEnumerated = true;

      }

      listen_for_monitors();

   }


   void display::read_system_monitors(::array < void * > & hmonitora, ::array < ::rectangle_i32 > & rectangleaMonitor, ::array < ::rectangle_i32 > & rectangleaWork)
   {

      monitor_enumeration enumeration{ this, {}, {}, {} };

      ::EnumDisplayMonitors(nullptr, nullptr, &display_monitor_enum, (LPARAM) &enumeration);

      hmonitora = enumeration.m_hmonitora;

      rectangleaMonitor = enumeration.m_rectangleaMonitor;

      rectangleaWork = enumeration.m_rectangleaWork;

   }


   int display::get_system_monitor_info(void * hmonitor, ::tagMONITORINFO * pmonitorinfo)
   {

      return ::GetMonitorInfoW((HMONITOR) hmonitor, pmonitorinfo);

   }


   void display::listen_for_monitors()
   {

      // Set first: the device service's own start may ask for the monitors again.
      if (std::exchange(m_bMonitorListenerTried, true))
      {

         return;

      }

      try
      {

         register_device_listener(::hardware::e_device_monitor);

         // A failed registration leaves nothing to unregister.
         m_bMonitorListener = true;

      }
      catch (const ::exception & exception)
      {

         // The monitors read now still answer; only later changes go unheard.
         trace_warning_format("display: monitor changes go unheard: %s", exception.m_strMessage.c_str());

      }

   }


   void display::on_device_arrival(::hardware::enum_device)
   {

      enum_display_monitors();

   }


   void display::on_device_removal(::hardware::enum_device)
   {

      enum_display_monitors();

   }


   void display::enumerate_monitors()
   {

      enum_display_monitors();

   }


   long long display::get_monitor_count()
   {

      if (!m_bMonitorsEnumerated)
      {

         enum_display_monitors();

      }

      std::lock_guard lock(m_mutexDisplay);

      return m_rectangleaMonitorInfo.size();

   }


   bool display::_get_monitor_rectangle(long long iMonitor, ::rectangle_i32 & rectangle)
   {

      std::lock_guard lock(m_mutexDisplay);

      return rectangle_at(m_rectangleaMonitorInfo, iMonitor, rectangle);

   }


   bool display::_get_workspace_rectangle(long long iMonitor, ::rectangle_i32 & rectangle)
   {

      std::lock_guard lock(m_mutexDisplay);

      return rectangle_at(m_rectangleaWorkInfo, iMonitor, rectangle);

   }


   long long display::get_main_monitor_index()
   {

      const auto iCount = get_monitor_count();

      void * hmonitorPrimary = (void *) ::MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY);

      std::lock_guard lock(m_mutexDisplay);

      for (long long i = 0; i < iCount && i < m_hmonitora.size(); i++)
      {

         if (m_hmonitora[i] == hmonitorPrimary)
         {

            return i;

         }

      }

      return 0;

   }


   long long display::get_best_workspace(::rectangle_i32 * prectangleWorkspace, const ::rectangle_i32 & rectangle, const ::user::activation & activation, ::user::interaction * puserinteraction)
   {

      const bool bValid = rectangle.right > rectangle.left && rectangle.bottom > rectangle.top;

      if (bValid || (activation.m_iKind & 8))
      {

         return ::windowing::display::get_best_workspace(prectangleWorkspace, rectangle, activation, puserinteraction);

      }

      ::rectangle_i32 rectangleWorkspace;

      const auto iWorkspace = get_main_workspace(rectangleWorkspace);

      if (iWorkspace >= 0 && prectangleWorkspace)
      {

         *prectangleWorkspace = rectangleWorkspace;

      }

      return iWorkspace;

   }


   ::point_i32 display::_get_cursor_position()
   {

      POINT point{};

      ::GetCursorPos(&point);

      return { point.x, point.y };

   }


   ::size_i32 display::get_main_screen_size()
   {

      RECT rect{};

      ::GetWindowRect(::GetDesktopWindow(), &rect);

      return ::win32::veru::windowing::main_screen_size_of_desktop({ rect.right - rect.left, rect.bottom - rect.top });

   }


   ::string display::_get_wallpaper(::collection::index)
   {

      wchar_t wszPath[2080]{};

      if (!::SystemParametersInfoW(SPI_GETDESKWALLPAPER, 2080, wszPath, 0))
      {

         return {};

      }

      return ::string(wszPath);

   }


   void display::_set_wallpaper(::collection::index, const ::string & str)
   {

      ::wstring wstrPath(str.c_str(), str.length());

      if (!::SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, (void *) wstrPath.c_str(), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE))
      {

         trace_warning_format("failed to set wallpaper");

      }

   }


   long long display::finalize()
   {

      if (std::exchange(m_bMonitorListener, false))
      {

         unregister_device_listener(::hardware::e_device_monitor);

      }

      clear_monitors();

      return ::windowing::display::finalize();

   }


} // namespace windowing_win32
