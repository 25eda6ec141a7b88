#pragma once


#include "veru/object/particle.h"


namespace windowing_win32
{


   // The monitor control channel: the physical monitor behind a display monitor, its colour
   // gains and drives. Each call answers false where the system call fails.
   class monitor_control :
      virtual public ::particle
   {
   public:


      enum enum_color
      {

         e_color_red,
         e_color_green,
         e_color_blue,

      };


      // Minimum, current and maximum of one gain or drive.
      struct range
      {

         unsigned int m_uMinimum = 0;
         unsigned int m_uCurrent = 0;
         unsigned int m_uMaximum = 0;

      };


      virtual bool physical_monitor_count(void * hmonitor, unsigned int & uCount);
      // The first physical monitor of the display monitor; released with release_physical_monitor.
      virtual bool take_physical_monitor(void * hmonitor, void *& hphysicalmonitor);
      virtual void release_physical_monitor(void * hphysicalmonitor);
      virtual bool get_gain(void * hphysicalmonitor, enum_color ecolor, range & range);
      virtual bool get_drive(void * hphysicalmonitor, enum_color ecolor, range & range);
      virtual bool set_gain(void * hphysicalmonitor, enum_color ecolor, unsigned int uValue);
      virtual bool set_drive(void * hphysicalmonitor, enum_color ecolor, unsigned int uValue);
      // The monitor's own temperature setting as the system names it (MC_COLOR_TEMPERATURE).
      virtual bool get_color_temperature(void * hphysicalmonitor, int & iSetting);
      // Monitors take their time to apply a setting.
      virtual void wait_milliseconds(unsigned int uMilliseconds);
      virtual void output_last_error();


   };


} // namespace windowing_win32
