#pragma once


#include "veru/string/string.h"


namespace node_windows
{


   // What the shell is asked to do: the verb, the file and the show mode of ShellExecuteW.
   struct shell_open_command
   {

      ::wstring m_wstrVerb;
      ::wstring m_wstrFile;
      int m_iShow = 0;

   };


   // Opening the link with the verb "open" in a normal window; false, the command untouched,
   // for a text that is not a web or mail link, which the shell could run as a program or
   // open as a local file.
   bool internet_link_command(::node_windows::shell_open_command & command, const ::scoped_string & scopedstrLink);


} // namespace node_windows
