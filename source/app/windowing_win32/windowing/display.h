#pragma once


#include "veru/collection/array.h"
#include "veru/windowing/windowing_display.h"


namespace windowing_win32
{


   // The Win32 display: the monitors as EnumDisplayMonitors and GetMonitorInfoW report them,
   // read once and again whenever the monitor set changes.
   class display :
      public ::windowing::display
   {
   public:


      // Same order and index as the monitor objects.
      ::array < ::rectangle_i32 > m_rectangleaMonitorInfo;
      ::array < ::rectangle_i32 > m_rectangleaWorkInfo;
      ::array < void * > m_hmonitora;
      double m_dDpi = 96.0;


      display();
      ~display() override;


      virtual void update_dpi();
      // Reads the monitor set and replaces every monitor object.
      virtual void enum_display_monitors();

      void enumerate_monitors() override;
      long long get_monitor_count() override;
      bool _get_monitor_rectangle(long long iMonitor, ::rectangle_i32 & rectangle) override;
      bool _get_workspace_rectangle(long long iMonitor, ::rectangle_i32 & rectangle) override;
      long long get_main_monitor_index() override;
      long long get_best_workspace(::rectangle_i32 * prectangleWorkspace, const ::rectangle_i32 & rectangle, const ::user::activation & activation, ::user::interaction * puserinteraction) override;
      ::point_i32 _get_cursor_position() override;
      ::size_i32 get_main_screen_size() override;

      long long finalize() override;


   };


} // namespace windowing_win32
