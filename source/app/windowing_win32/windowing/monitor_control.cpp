#include "windowing_win32/windowing/monitor_control.h"

#include "veru/diagnostic/output_error_message.h"

#include <windows.h>
#include <highlevelmonitorconfigurationapi.h>
#include <physicalmonitorenumerationapi.h>


namespace windowing_win32
{


   namespace
   {


      MC_GAIN_TYPE gain_type(monitor_control::enum_color ecolor)
      {

         return ecolor == monitor_control::e_color_red ? MC_RED_GAIN : ecolor == monitor_control::e_color_green ? MC_GREEN_GAIN : MC_BLUE_GAIN;

      }


      MC_DRIVE_TYPE drive_type(monitor_control::enum_color ecolor)
      {

         return ecolor == monitor_control::e_color_red ? MC_RED_DRIVE : ecolor == monitor_control::e_color_green ? MC_GREEN_DRIVE : MC_BLUE_DRIVE;

      }


      template < typename KIND >
      bool read_range(BOOL (WINAPI * pfnRead)(HANDLE, KIND, LPDWORD, LPDWORD, LPDWORD), void * hphysicalmonitor, KIND ekind, monitor_control::range & range)
      {

         DWORD dwMinimum = 0, dwCurrent = 0, dwMaximum = 0;

         if (!pfnRead((HANDLE) hphysicalmonitor, ekind, &dwMinimum, &dwCurrent, &dwMaximum))
         {

            return false;

         }

         range = { (unsigned int) dwMinimum, (unsigned int) dwCurrent, (unsigned int) dwMaximum };

         return true;

      }


   } // namespace


   bool monitor_control::physical_monitor_count(void * hmonitor, unsigned int & uCount)
   {

      DWORD dwCount = 0;

      if (!::GetNumberOfPhysicalMonitorsFromHMONITOR((HMONITOR) hmonitor, &dwCount))
      {

         return false;

      }

      uCount = (unsigned int) dwCount;

      return true;

   }


   bool monitor_control::take_physical_monitor(void * hmonitor, void *& hphysicalmonitor)
   {

      PHYSICAL_MONITOR physicalmonitor{};

      if (!::GetPhysicalMonitorsFromHMONITOR((HMONITOR) hmonitor, 1, &physicalmonitor))
      {

         return false;

      }

      hphysicalmonitor = physicalmonitor.hPhysicalMonitor;

      return true;

   }


   void monitor_control::release_physical_monitor(void * hphysicalmonitor)
   {

      PHYSICAL_MONITOR physicalmonitor{};

      physicalmonitor.hPhysicalMonitor = (HANDLE) hphysicalmonitor;

      ::DestroyPhysicalMonitors(1, &physicalmonitor);

   }


   bool monitor_control::get_gain(void * hphysicalmonitor, enum_color ecolor, range & range)
   {

      return read_range(&::GetMonitorRedGreenOrBlueGain, hphysicalmonitor, gain_type(ecolor), range);

   }


   bool monitor_control::get_drive(void * hphysicalmonitor, enum_color ecolor, range & range)
   {

      return read_range(&::GetMonitorRedGreenOrBlueDrive, hphysicalmonitor, drive_type(ecolor), range);

   }


   bool monitor_control::set_gain(void * hphysicalmonitor, enum_color ecolor, unsigned int uValue)
   {

      return ::SetMonitorRedGreenOrBlueGain((HANDLE) hphysicalmonitor, gain_type(ecolor), uValue) != FALSE;

   }


   bool monitor_control::set_drive(void * hphysicalmonitor, enum_color ecolor, unsigned int uValue)
   {

      return ::SetMonitorRedGreenOrBlueDrive((HANDLE) hphysicalmonitor, drive_type(ecolor), uValue) != FALSE;

   }


   bool monitor_control::get_color_temperature(void * hphysicalmonitor, int & iSetting)
   {

      MC_COLOR_TEMPERATURE temperature = MC_COLOR_TEMPERATURE_UNKNOWN;

      if (!::GetMonitorColorTemperature((HANDLE) hphysicalmonitor, &temperature))
      {

         return false;

      }

      iSetting = (int) temperature;

      return true;

   }


   void monitor_control::wait_milliseconds(unsigned int uMilliseconds)
   {

      ::Sleep(uMilliseconds);

   }


   void monitor_control::output_last_error()
   {

      ::output_debug_last_error();

   }


} // namespace windowing_win32
