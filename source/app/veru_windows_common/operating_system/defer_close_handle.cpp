#include "veru_windows_common/operating_system/defer_close_handle.h"

#include <windows.h>


void defer_close_handle(void * & hHandle)
{

   if (hHandle == nullptr || hHandle == INVALID_HANDLE_VALUE)
   {

      return;

   }

   ::CloseHandle(hHandle);

   hHandle = INVALID_HANDLE_VALUE;

}
