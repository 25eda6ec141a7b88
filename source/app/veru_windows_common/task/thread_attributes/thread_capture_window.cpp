#include "veru/task/thread_attributes/thread_capture_window.h"

#include <windows.h>


void * get_thread_capture_window(unsigned int uThreadId)
{

   GUITHREADINFO guithreadinfo{};

   guithreadinfo.cbSize = sizeof(guithreadinfo);

   if (::GetGUIThreadInfo(uThreadId, &guithreadinfo) && guithreadinfo.hwndCapture)
   {

      return guithreadinfo.hwndCapture;

   }

   return ::GetCapture();

}
