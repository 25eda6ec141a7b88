#include "veru/windowing_toolkit/windowing_toolkit.h"
#include "veru/string/string.h"

#include <atomic>


namespace
{


   // Every writer stores the same value, so no lock is needed.
   std::atomic < int > g_iWindowingToolkit { e_windowing_toolkit_none };


   const char * windowing_toolkit_text(enum_windowing_toolkit ewindowingtoolkit)
   {

      switch (ewindowingtoolkit)
      {
      case e_windowing_toolkit_none: return "(none)";
      case e_windowing_toolkit_unknown: return "(unknown)";
      case e_windowing_toolkit_win32: return "win32";
      case e_windowing_toolkit_gtk3: return "gtk3";
      case e_windowing_toolkit_gtk4: return "gtk4";
      case e_windowing_toolkit_kde5: return "kde5";
      case e_windowing_toolkit_kde6: return "kde6";
      case e_windowing_toolkit_lxq2: return "lxq2";
      case e_windowing_toolkit_lxq1: return "lxq1";
      case e_windowing_toolkit_appkit: return "appkit";
      case e_windowing_toolkit_uikit: return "uikit";
      case e_windowing_toolkit_android: return "android";
      case e_windowing_toolkit_universal_windows: return "universal_windows";
      }

      throw "currently unknonw toolkit";

   }


} // namespace


::string windowing_toolkit_name(enum_windowing_toolkit ewindowingtoolkit)
{

   return ::string(windowing_toolkit_text(ewindowingtoolkit));

}


enum_windowing_toolkit current_windowing_toolkit()
{

   if (g_iWindowingToolkit.load(std::memory_order_relaxed) == e_windowing_toolkit_none)
   {

      g_iWindowingToolkit.store(e_windowing_toolkit_win32, std::memory_order_relaxed);

   }

   return (enum_windowing_toolkit) g_iWindowingToolkit.load(std::memory_order_relaxed);

}


enum_windowing_toolkit stored_windowing_toolkit()
{

   return (enum_windowing_toolkit) g_iWindowingToolkit.load(std::memory_order_relaxed);

}


void set_windowing_toolkit(enum_windowing_toolkit ewindowingtoolkit)
{

   g_iWindowingToolkit.store(ewindowingtoolkit, std::memory_order_relaxed);

}
