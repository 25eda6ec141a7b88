#include "windowing_win32/windowing/monitor.h"
#include "windowing_win32/windowing/monitor_control.h"

#include "veru/exception/exception.h"

#include <windows.h>


namespace windowing_win32
{


   monitor::monitor() :
      m_pmonitorcontrol(::pointer < ::windowing_win32::monitor_control >::adopt(new ::windowing_win32::monitor_control()))
   {

   }


   monitor::~monitor() = default;


   void monitor::update_cache()
   {

      MONITORINFO monitorinfo{};

      monitorinfo.cbSize = sizeof(monitorinfo);

      if (!::GetMonitorInfoW((HMONITOR) m_hmonitor, &monitorinfo))
      {

         throw ::exception(::e_status(-1));

      }

      const auto & rcMonitor = monitorinfo.rcMonitor;

      const auto & rcWork = monitorinfo.rcWork;

      m_rectangleMonitor = { rcMonitor.left, rcMonitor.top, rcMonitor.right, rcMonitor.bottom };

      m_rectangleWorkspace = { rcWork.left, rcWork.top, rcWork.right, rcWork.bottom };

   }


} // namespace windowing_win32
