#include "node_windows/node/node.h"

#include "node_windows/node/internet_link_command.h"

#include "veru/trace/trace_statement.h"

#include <windows.h>
#include <shellapi.h>


namespace node_windows
{


   node::node() = default;


   node::~node() = default;


   void node::open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget)
   {

      ::node_windows::shell_open_command command;

      if (!::node_windows::internet_link_command(command, scopedstrLink))
      {

         ::particle::global_trace_warning() << "open_internet_link: not a web link, not opened: " << ::string(scopedstrLink);

         return;

      }

      auto iResult = (long long) (INT_PTR) ::ShellExecuteW(nullptr, command.m_wstrVerb.c_str(), command.m_wstrFile.c_str(), nullptr, nullptr, command.m_iShow);

      // The shell's results up to 32 are its error codes.
      if (iResult <= 32)
      {

         ::particle::global_trace_warning() << "open_internet_link: the shell did not open the link, error " << iResult;

      }

   }


   void node::shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder)
   {

      ::string strPath(scopedstrPath);

      ::wstring wstrPath(strPath.c_str(), strPath.length());

      // The shell takes the long form; a path it cannot expand is handed on as given.
      wchar_t wszLong[MAX_PATH * 4];

      auto uLength = ::GetLongPathNameW(wstrPath.c_str(), wszLong, (DWORD) (sizeof(wszLong) / sizeof(wszLong[0])));

      if (uLength > 0 && uLength < sizeof(wszLong) / sizeof(wszLong[0]))
      {

         wstrPath = ::wstring(wszLong, (long long) uLength);

      }

      ::string strParameters(scopedstrParameters);

      ::string strFolder(scopedstrFolder);

      ::wstring wstrParameters(strParameters.c_str(), strParameters.length());

      ::wstring wstrFolder(strFolder.c_str(), strFolder.length());

      auto iResult = (long long) (INT_PTR) ::ShellExecuteW(nullptr, L"open", wstrPath.c_str(), wstrParameters.is_empty() ? nullptr : wstrParameters.c_str(), wstrFolder.is_empty() ? nullptr : wstrFolder.c_str(), SW_SHOWNORMAL);

      if (iResult <= 32)
      {

         ::particle::global_trace_warning() << "shell_open: the shell did not open the file, error " << iResult;

      }

   }


} // namespace node_windows
