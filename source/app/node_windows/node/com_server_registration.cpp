#include "node_windows/node/veru_windows_node.h"

#include "apex_windows_common/operating_system/guid_text.h"

#include "veru/file/path.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>


namespace
{


   // How long the unregistering run may take before the registering one starts anyway.
   constexpr DWORD COM_SERVER_UNREGISTER_WAIT_MILLISECONDS = 60'000;


   ::string com_server_key_path(const ::_GUID & guid)
   {

      auto strClass = ::guid_as_string(guid);

      strClass.make_upper();

      return "CLSID\\{" + strClass + "}\\InprocServer32";

   }


   // The class's registration: whether its key opens, and its library when it holds one.
   bool open_registration(const ::_GUID & guid, bool & bHasText, ::string & strLibrary)
   {

      ::veru_windows::registry::key key(HKEY_CLASSES_ROOT, com_server_key_path(guid), false);

      if (!key.m_hkey)
      {

         return false;

      }

      bHasText = key.get_string("", strLibrary);

      return true;

   }


   ::string utf8_of(const ::wstring & wstr)
   {

      ::string str;

      str.assign_from_wide(wstr.c_str(), (long long) wstr.length());

      return str;

   }


   // No file name holds a double quote: one would end the argument and hand the elevated tool
   // options of the caller's choosing.
   bool is_quotable_library(const ::wstring & wstrLibrary)
   {

      return wcschr(wstrLibrary.c_str(), L'"') == nullptr;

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

      if (!is_quotable_library(wstrLibrary))
      {

         return;

      }

      bool bHasText = false;

      ::string strRegistered;

      if (open_registration(guid, bHasText, strRegistered) && bHasText)
      {

         auto strLibrary = utf8_of(wstrLibrary);

         if (strRegistered.length() == strLibrary.length() && ::string_order_ci(strRegistered.c_str(), strLibrary.c_str(), strLibrary.length()) == 0)
         {

            return;

         }

         run_com_server_tool(tool_parameters(true, wstrLibrary), true);

      }

      run_com_server_tool(tool_parameters(false, wstrLibrary), false);

   }


   void node::unregister_com_server(const ::_GUID & guid, const ::file::path & pathDll)
   {

      auto wstrLibrary = ::wide_path::from_utf8_normalized(pathDll.c_str());

      bool bHasText = false;

      ::string strRegistered;

      if (!is_quotable_library(wstrLibrary) || !open_registration(guid, bHasText, strRegistered))
      {

         return;

      }

      run_com_server_tool(tool_parameters(true, wstrLibrary), false);

   }


   bool node::get_com_server_path(::file::path & path, const ::_GUID & guid)
   {

      bool bHasText = false;

      ::string strRegistered;

      if (!open_registration(guid, bHasText, strRegistered))
      {

         return false;

      }

      path = ::file::path(bHasText ? strRegistered : ::string());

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
