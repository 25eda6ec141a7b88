#include "apex_windows/node/node.h"
#include "apex_windows/node/key_state.h"

#include "veru/function/callable_function.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>


namespace apex_windows
{


   namespace
   {


      constexpr const char * FIREFOX_KEY = "SOFTWARE\\Mozilla\\Mozilla Firefox";


   } // namespace


   void node::set_console_colors(unsigned int uScreenColors, unsigned int uPopupColors, unsigned int uWindowAlpha)
   {

      ::veru_windows::registry::key key(HKEY_CURRENT_USER, "Console", true);

      key.set_dword("ScreenColors", uScreenColors);

      key.set_dword("PopupColors", uPopupColors);

      key.set_dword("WindowAlpha", uWindowAlpha);

   }


   void node::show_wait_cursor(bool bShow)
   {

      if (bShow)
      {

         ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));

      }

   }


   void node::get_firefox_installation(::string & strPathToExe, ::string & strInstallDirectory)
   {

      ::string strVersion;

      {

         ::veru_windows::registry::key key(HKEY_LOCAL_MACHINE, FIREFOX_KEY, false);

         key.get_string("CurrentVersion", strVersion);

      }

      ::veru_windows::registry::key key(HKEY_LOCAL_MACHINE, ::string(FIREFOX_KEY) + "\\" + strVersion + "\\Main", false);

      key.get_string("PathToExe", strPathToExe);

      key.get_string("Install Directory", strInstallDirectory);

   }


   bool node::get_key_state(bool & bPressed, long long iKey)
   {

      return ::apex_windows::key_state(bPressed, iKey, ::function_of < bool(int) >([](int iVirtualKey)
      {

         return (::GetAsyncKeyState(iVirtualKey) & 0x8000) != 0;

      }));

   }


} // namespace apex_windows
