#include "veru/operating_system/shell_execute.h"

#include "veru/string/string.h"

#include <windows.h>
#include <shellapi.h>


namespace operating_system
{


   long long shell_execute(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrDirectory, int iShow, int * piProcessId, bool bElevated)
   {

      using shell_execute_ex = BOOL (WINAPI *)(SHELLEXECUTEINFOW * pinfo);

      // Found at run time: the component links only the kernel.
      auto hmodule = ::LoadLibraryW(L"shell32.dll");

      auto pfnShellExecuteEx = hmodule ? (shell_execute_ex) (void *) ::GetProcAddress(hmodule, "ShellExecuteExW") : nullptr;

      if (!pfnShellExecuteEx)
      {

         return SE_ERR_NOASSOC;

      }

      ::wstring wstrProgram(::string(scopedstrProgram).c_str());

      ::wstring wstrParameters(::string(scopedstrParameters).c_str());

      ::wstring wstrDirectory(::string(scopedstrDirectory).c_str());

      SHELLEXECUTEINFOW info {};

      info.cbSize = sizeof(info);

      info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;

      info.lpVerb = bElevated ? L"runas" : nullptr;

      info.lpFile = wstrProgram.c_str();

      info.lpParameters = wstrParameters.is_empty() ? nullptr : (const wchar_t *) wstrParameters.c_str();

      info.lpDirectory = wstrDirectory.is_empty() ? nullptr : (const wchar_t *) wstrDirectory.c_str();

      info.nShow = iShow;

      if (!pfnShellExecuteEx(&info))
      {

         return (long long) (INT_PTR) info.hInstApp < 32 ? (long long) (INT_PTR) info.hInstApp : 0;

      }

      if (info.hProcess)
      {

         if (piProcessId)
         {

            *piProcessId = (int) ::GetProcessId(info.hProcess);

         }

         ::CloseHandle(info.hProcess);

      }

      return (long long) (INT_PTR) info.hInstApp;

   }


} // namespace operating_system
