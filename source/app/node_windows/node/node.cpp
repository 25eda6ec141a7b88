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


} // namespace node_windows
