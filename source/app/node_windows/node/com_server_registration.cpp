#include "node_windows/node/veru_windows_node.h"

#include "apex_windows_common/operating_system/guid_text.h"

#include "veru/file/path.h"
#include "veru/text/wide_path.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>


namespace
{


   // How long the unregistering run may take before the registering one starts anyway.
   constexpr DWORD COM_SERVER_UNREGISTER_WAIT_MILLISECONDS = 60'000;


   ::wstring com_server_key_path(const ::_GUID & guid)
   {

      auto strClass = ::guid_as_string(guid);

      strClass.make_upper();

      return ::wstring(("CLSID\\{" + strClass + "}\\InprocServer32").c_str());

   }


   // The key's default text; false when there is none to read.
   bool read_default_text(HKEY hkey, ::wstring & wstrText)
   {

      DWORD dwType = 0;

      DWORD dwSize = 0;

      if (::RegQueryValueExW(hkey, nullptr, nullptr, &dwType, nullptr, &dwSize) != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
      {

         return false;

      }

      std::vector < wchar_t > buffer(dwSize / sizeof(wchar_t) + 1, L'\0');

      dwSize = (DWORD) (buffer.size() * sizeof(wchar_t));

      if (::RegQueryValueExW(hkey, nullptr, nullptr, &dwType, (BYTE *) buffer.data(), &dwSize) != ERROR_SUCCESS)
      {

         return false;

      }

      // A stored text need not end with its null.
      buffer[std::min < size_t >(dwSize / sizeof(wchar_t), buffer.size() - 1)] = L'\0';

      wstrText = buffer.data();

      return true;

   }


   // The class's registration: whether its key opens, and its library when it holds one.
   bool open_registration(const ::_GUID & guid, bool & bHasText, ::wstring & wstrLibrary)
   {

      HKEY hkey = nullptr;

      if (::RegOpenKeyW(HKEY_CLASSES_ROOT, com_server_key_path(guid).c_str(), &hkey) != ERROR_SUCCESS)
      {

         return false;

      }

      bHasText = read_default_text(hkey, wstrLibrary);

      ::RegCloseKey(hkey);

      return true;

   }


   ::string utf8_of(const ::wstring & wstr)
   {

      ::string str;

      str.assign_from_wide(wstr.c_str(), (long long) wstr.length());

      return str;

   }


   ::wstring tool_parameters(bool bUnregister, const ::wstring & wstrLibrary)
   {

      return ::wstring(bUnregister ? L"/s /u \"" : L"/s \"") + wstrLibrary + L"\"";

   }


} // namespace


namespace veru_windows
{


   void node::ensure_com_server_registered(const ::_GUID & guid, const ::file::path & pathDll)
   {

      auto wstrLibrary = ::wide_path::from_utf8_normalized(pathDll.c_str());

      bool bHasText = false;

      ::wstring wstrRegistered;

      if (open_registration(guid, bHasText, wstrRegistered) && bHasText)
      {

         auto strRegistered = utf8_of(wstrRegistered);

         auto strLibrary = utf8_of(wstrLibrary);

         if (strRegistered.length() == strLibrary.length() && ::CompareStringOrdinal(wstrRegistered.c_str(), -1, wstrLibrary.c_str(), -1, TRUE) == CSTR_EQUAL)
         {

            return;

         }

         run_com_server_tool(tool_parameters(true, wstrLibrary), true);

      }

      run_com_server_tool(tool_parameters(false, wstrLibrary), false);

   }


   void node::unregister_com_server(const ::_GUID & guid, const ::file::path & pathDll)
   {

      bool bHasText = false;

      ::wstring wstrRegistered;

      if (!open_registration(guid, bHasText, wstrRegistered))
      {

         return;

      }

      run_com_server_tool(tool_parameters(true, ::wide_path::from_utf8_normalized(pathDll.c_str())), false);

   }


   bool node::get_com_server_path(::file::path & path, const ::_GUID & guid)
   {

      bool bHasText = false;

      ::wstring wstrRegistered;

      if (!open_registration(guid, bHasText, wstrRegistered))
      {

         return false;

      }

      path = ::file::path(bHasText ? utf8_of(wstrRegistered) : ::string());

      return true;

   }


   void node::run_com_server_tool(const ::wstring & wstrParameters, bool bWait)
   {

      // By its full path: a "regsvr32.exe" found first elsewhere would run elevated.
      wchar_t wszSystem[MAX_PATH] = {};

      auto uLength = ::GetSystemDirectoryW(wszSystem, MAX_PATH);

      if (uLength == 0 || uLength >= MAX_PATH)
      {

         return;

      }

      ::wstring wstrProgram = ::wstring(wszSystem) + L"\\regsvr32.exe";

      SHELLEXECUTEINFOW info{};

      info.cbSize = sizeof(info);

      info.fMask = bWait ? SEE_MASK_NOCLOSEPROCESS : 0;

      info.lpVerb = L"RunAs";

      info.lpFile = wstrProgram.c_str();

      info.lpParameters = wstrParameters.c_str();

      info.nShow = SW_SHOWNORMAL;

      // As before, a refused or failed start is not reported.
      call_shell_execute(&info);

      if (info.hProcess)
      {

         ::WaitForSingleObject(info.hProcess, COM_SERVER_UNREGISTER_WAIT_MILLISECONDS);

         ::CloseHandle(info.hProcess);

      }

   }


} // namespace veru_windows
