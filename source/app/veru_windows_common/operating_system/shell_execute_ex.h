#pragma once


namespace veru_windows_common
{


   // ShellExecuteExW found at run time (the component links only the kernel); pinfo is a
   // SHELLEXECUTEINFOW. False when the function is missing or refuses.
   bool shell_execute_ex(void * pinfo);


} // namespace veru_windows_common
