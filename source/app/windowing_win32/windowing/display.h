#pragma once


#include "veru/collection/array.h"
#include "veru/hardware/device_listener.h"
#include "veru/windowing/windowing_display.h"


struct tagMONITORINFO;


namespace windowing_win32
{


   // The Win32 display: the monitors as EnumDisplayMonitors and GetMonitorInfoW report them,
   // read once and again whenever a monitor arrives or leaves.
   class display :
      public ::windowing::display,
      public ::hardware::device_listener
   {
   public:


      // Same order and index as the monitor objects.
      ::array < ::rectangle_i32 > m_rectangleaMonitorInfo;
      ::array < ::rectangle_i32 > m_rectangleaWorkInfo;
      ::array < void * > m_hmonitora;
      double m_dDpi = 96.0;
      // The first reading of the monitors registers for their arrivals and removals, once.
      bool m_bMonitorListenerTried = false;
      bool m_bMonitorListener = false;


      display();
      ~display() override;


      virtual void update_dpi();
      // Reads the monitor set and replaces every monitor object.
      virtual void enum_display_monitors();
      // One entry per monitor, as EnumDisplayMonitors and GetMonitorInfoW report them.
      virtual void read_system_monitors(::array < void * > & hmonitora, ::array < ::rectangle_i32 > & rectangleaMonitor, ::array < ::rectangle_i32 > & rectangleaWork);
      // GetMonitorInfoW for one monitor of that reading: nonzero when it answered.
      virtual int get_system_monitor_info(void * hmonitor, ::tagMONITORINFO * pmonitorinfo);
      // Once: monitor arrivals and removals read the monitor set again.
      void listen_for_monitors();

      void enumerate_monitors() override;
      long long get_monitor_count() override;
      bool _get_monitor_rectangle(long long iMonitor, ::rectangle_i32 & rectangle) override;
      bool _get_workspace_rectangle(long long iMonitor, ::rectangle_i32 & rectangle) override;
      long long get_main_monitor_index() override;
      long long get_best_workspace(::rectangle_i32 * prectangleWorkspace, const ::rectangle_i32 & rectangle, const ::user::activation & activation, ::user::interaction * puserinteraction) override;
      ::point_i32 _get_cursor_position() override;
      ::size_i32 get_main_screen_size() override;
      // The desktop wallpaper through SystemParametersInfoW.
      ::string _get_wallpaper(::collection::index iIndex) override;
      void _set_wallpaper(::collection::index iIndex, const ::string & str) override;

      void on_device_arrival(::hardware::enum_device edevice) override;
      void on_device_removal(::hardware::enum_device edevice) override;

      long long finalize() override;


   };


} // namespace windowing_win32
