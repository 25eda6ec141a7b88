#include "apex_windows/launcher/app_launcher.h"

#include "veru/string/text_functions.h"
#include "veru/text/wide_path.h"

#include <windows.h>

#include <vector>


namespace apex_windows
{


   app_launcher::app_launcher() = default;


   app_launcher::~app_launcher() = default;


   ::string app_launcher::executable_extension()
   {

      return ".exe";

   }


   ::string app_launcher::parameters()
   {

      // The file name, whichever separator the path carries.
      auto strName = ::file::path(executable_path()).name();

      if (strName.length() != 7 || !::case_insensitive_ends(strName, "app.exe"))
      {

         return {};

      }

      return " : app=" + m_strApplicationIdentifier;

   }


   bool app_launcher::run()
   {

      ::file::path path(executable_path());

      auto wstrPath = ::wide_path::from_utf8_normalized(path.c_str());

      auto wstrFolder = ::wide_path::from_utf8_normalized(path.folder().c_str());

      ::wstring wstrCommandLine(L"\"" + wstrPath + L"\"" + ::wstring(parameters().c_str()));

      std::vector < wchar_t > wchaCommandLine(wstrCommandLine.c_str(), wstrCommandLine.c_str() + wstrCommandLine.length() + 1);

      STARTUPINFOW startupinfo {};

      startupinfo.cb = sizeof(startupinfo);

      startupinfo.dwFlags = STARTF_USESHOWWINDOW;

      startupinfo.wShowWindow = SW_SHOWNORMAL;

      PROCESS_INFORMATION processinformation {};

      if (::CreateProcessW(wstrPath.c_str(), wchaCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, wstrFolder.c_str(), &startupinfo, &processinformation))
      {

         ::CloseHandle(processinformation.hThread);

         ::CloseHandle(processinformation.hProcess);

      }

      return true;

   }


} // namespace apex_windows
