#include "veru/thread/thread_input.h"

#include "veru/exception/throw_exception.h"
#include "veru/platform/entry.h"

#include <windows.h>


void attach_thread_input_to_thread(unsigned long long uThreadId)
{

   MSG msg{};

   ::PeekMessageW(&msg, nullptr, 0, 0xFFFFFFFF, PM_NOREMOVE);

   auto uCurrentThreadId = (unsigned long long) ::GetCurrentThreadId();

   if (uThreadId == 0 || uThreadId == uCurrentThreadId)
   {

      return;

   }

   if (!::AttachThreadInput((DWORD) uCurrentThreadId, (DWORD) uThreadId, TRUE))
   {

      ::throw_plain_exception();

   }

}


void attach_thread_input_to_main_thread()
{

   attach_thread_input_to_thread(::main_thread_id());

}
