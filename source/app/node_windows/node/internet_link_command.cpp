#include "node_windows/node/internet_link_command.h"

#include "veru/hyperlink/web_link.h"

#include <windows.h>


namespace node_windows
{


   bool internet_link_command(::node_windows::shell_open_command & command, const ::scoped_string & scopedstrLink)
   {

      if (!::is_openable_link(scopedstrLink))
      {

         return false;

      }

      command.m_wstrVerb = L"open";

      command.m_wstrFile = ::wstring(::string(scopedstrLink).c_str());

      command.m_iShow = SW_SHOWNORMAL;

      return true;

   }


} // namespace node_windows
