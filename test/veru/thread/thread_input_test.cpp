#include "veru/thread/thread_input.h"

#include <gtest/gtest.h>

#ifdef _WIN32

#include <windows.h>

#include <thread>


TEST(ThreadInput, AnUnknownOrOwnThreadAttachesNothingAndAnotherThreadIsAttached)
{

   auto uOwnThreadId = (unsigned long long) ::GetCurrentThreadId();

   EXPECT_NO_THROW(::attach_thread_input_to_thread(0)) << "main thread not recorded yet";

   EXPECT_NO_THROW(::attach_thread_input_to_thread(uOwnThreadId)) << "the system refuses a thread attached to itself";

   bool bThrew = true;

   unsigned long long uWorkerThreadId = 0;

   std::thread thread([&]
   {

      uWorkerThreadId = ::GetCurrentThreadId();

      try
      {

         ::attach_thread_input_to_thread(uOwnThreadId);

         bThrew = false;

         ::AttachThreadInput((DWORD) uWorkerThreadId, (DWORD) uOwnThreadId, FALSE);

      }
      catch (...)
      {

      }

   });

   thread.join();

   EXPECT_FALSE(bThrew) << "a worker shares the input of a thread with a message queue";

   bThrew = false;

   try
   {

      ::attach_thread_input_to_thread(0x7FFFFFF0);

   }
   catch (...)
   {

      bThrew = true;

   }

   EXPECT_TRUE(bThrew) << "a thread that does not exist is refused";

}

#endif
