#include "veru_windows_common/operating_system/shell_execute_ex.h"

#include <windows.h>
#include <shellapi.h>


namespace veru_windows_common
{


   bool shell_execute_ex(void * pinfo)
   {

      using shell_execute_ex_function = BOOL (WINAPI *)(SHELLEXECUTEINFOW * pinfo);

      auto hmodule = ::LoadLibraryW(L"shell32.dll");

      auto pfnShellExecuteEx = hmodule ? (shell_execute_ex_function) (void *) ::GetProcAddress(hmodule, "ShellExecuteExW") : nullptr;

      return pfnShellExecuteEx && pfnShellExecuteEx((SHELLEXECUTEINFOW *) pinfo);

   }


} // namespace veru_windows_common
