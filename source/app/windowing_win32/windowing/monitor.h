#pragma once


#include "veru/object/pointer.h"
#include "veru/windowing/monitor.h"


namespace windowing_win32
{


   class monitor_control;


   // One monitor of the Win32 display, known by its handle.
   class monitor :
      public ::windowing::monitor
   {
   public:


      // The monitor's HMONITOR, set by the display that enumerated it.
      void * m_hmonitor = nullptr;
      // The colour controls' channel; tests put their own.
      ::pointer < ::windowing_win32::monitor_control > m_pmonitorcontrol;


      monitor();
      ~monitor() override;


      // Reads the monitor and work-area rectangles again; throws when the system cannot.
      virtual void update_cache();

      // Kelvin clamped to 1000..25100, brightness to 0.1..1 (0.05 kept), gamma to 0.1..10; false when
      // no physical monitor answers or its gains and drives cannot be read.
      bool set_color_temperature(unsigned int uKelvin, double dBrightness, double dGamma) override;
      // The monitor's own setting in kelvin; 0 when unknown or unreadable.
      virtual int get_color_temperature();


   };


} // namespace windowing_win32
