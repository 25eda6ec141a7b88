#pragma once


#include "veru/windowing/monitor.h"


namespace windowing_win32
{


   // One monitor of the Win32 display, known by its handle.
   class monitor :
      public ::windowing::monitor
   {
   public:


      // The monitor's HMONITOR, set by the display that enumerated it.
      void * m_hmonitor = nullptr;


      monitor();
      ~monitor() override;


      // Reads the monitor and work-area rectangles again; throws when the system cannot.
      virtual void update_cache();


   };


} // namespace windowing_win32
