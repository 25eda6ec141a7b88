#include "veru/platform/desktop_environment.h"

#include "veru/status/e_status.h"
#include "veru/string/string.h"

#include <atomic>


namespace
{


   ::std::atomic < int > g_iDesktopEnvironment { 0 };

   constexpr int g_iDesktopEnvironmentWindows = 11;


} // namespace


int desktop_environment_value()
{

   return g_iDesktopEnvironment.load();

}


void set_desktop_environment_value(int iValue)
{

   g_iDesktopEnvironment.store(iValue);

}


::string desktop_environment_name()
{

   // Read once: a second read could meet a value reset meanwhile.
   int iValue = 0;

   if (g_iDesktopEnvironment.compare_exchange_strong(iValue, g_iDesktopEnvironmentWindows))
   {

      iValue = g_iDesktopEnvironmentWindows;

   }

   switch (iValue)
   {
   case 2:
   case 4:
   case 5:
   case 12:
      return "gtk3";
   case 3:
      return "kde5";
   case 7:
      return "lxq1";
   case 10:
      return "universal_windows";
   case g_iDesktopEnvironmentWindows:
      return "windows";
   case 13:
      return "ios";
   case 14:
      return "macos";
   default:
      throw ::e_status(::failure_status(0x34));
   }

}


::string media_scheme(int iMediaKind)
{

   switch (iMediaKind)
   {
   case 1:
      return "image://";
   case 2:
      return "music://";
   case 3:
      return "video://";
   default:
      return {};
   }

}
