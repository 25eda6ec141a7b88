#include "veru/operating_system/shell_execute.h"

#include "veru_windows_common/operating_system/shell_execute_ex.h"

#include "veru/string/string.h"

#include <windows.h>
#include <shellapi.h>


namespace operating_system
{


   long long shell_execute(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrDirectory, int iShow, int * piProcessId, bool bElevated)
   {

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

      if (!::veru_windows_common::shell_execute_ex(&info))
      {

         // A refusal reads as one even when the shell left no error code.
         auto iResult = (long long) (INT_PTR) info.hInstApp;

         return iResult < 32 ? iResult : 0;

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
