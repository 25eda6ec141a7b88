#include "veru/task/thread_attributes/thread_capture_window.h"

#include <windows.h>


void * get_thread_capture_window(unsigned int uThreadId)
{

   GUITHREADINFO guithreadinfo{};

   guithreadinfo.cbSize = sizeof(guithreadinfo);

   // Thread id 0 names no thread: the system would answer for the foreground thread, which
   // may be another program's.
   if (uThreadId != 0 && ::GetGUIThreadInfo(uThreadId, &guithreadinfo) && guithreadinfo.hwndCapture)
   {

      return guithreadinfo.hwndCapture;

   }

   return ::GetCapture();

}
