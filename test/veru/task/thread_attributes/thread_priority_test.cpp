#include "veru/task/thread_attributes/thread_priority.h"

#include <gtest/gtest.h>


TEST(ThreadPriority, FrameworkToWindows_FollowsTheTable)
{

   struct priority_case { int m_iFramework; int m_iWindows; };

   const priority_case prioritycasea[] =
   {
      { -3, 0 }, { 0, -15 }, { 1, -15 }, { 2, -2 }, { 48, -2 }, { 49, -1 },
      { 50, 0 }, { 51, 1 }, { 52, 2 }, { 53, 15 }, { 75, 15 }, { 99, 15 },
   };

   for (auto & prioritycase : prioritycasea)
   {

      EXPECT_EQ(windows_thread_priority(prioritycase.m_iFramework), prioritycase.m_iWindows) << "framework priority " << prioritycase.m_iFramework;

   }

}


TEST(ThreadPriority, WindowsToFramework_ReadsBackOnTheFrameworkScale)
{

   struct priority_case { int m_iWindows; int m_iFramework; };

   const priority_case prioritycasea[] =
   {
      { -16, 1 }, { -15, 1 }, { -14, 48 }, { -2, 48 }, { -1, 49 }, { 0, 50 },
      { 1, 51 }, { 2, 52 }, { 3, 99 }, { 15, 99 }, { 0x7FFFFFFF, 99 },
   };

   for (auto & prioritycase : prioritycasea)
   {

      EXPECT_EQ(framework_thread_priority(prioritycase.m_iWindows), prioritycase.m_iFramework) << "windows priority " << prioritycase.m_iWindows;

   }

}


TEST(ThreadPriority, RoundTrip_OfTheNamedPriorities)
{

   struct priority_case { int m_iSet; int m_iReadBack; };

   const priority_case prioritycasea[] = { { 50, 50 }, { 0, 1 }, { 48, 48 }, { 75, 99 }, { 49, 49 }, { 52, 52 } };

   for (auto & prioritycase : prioritycasea)
   {

      EXPECT_EQ(framework_thread_priority(windows_thread_priority(prioritycase.m_iSet)), prioritycase.m_iReadBack) << "priority " << prioritycase.m_iSet;

   }

}

#if defined(_WIN32)

#include <windows.h>

#include <thread>


TEST(ThreadPriority, SetAndGet_OnARealThread)
{

   std::thread thread([]()
   {

      auto hThread = ::GetCurrentThread();

      for (int iPriority : { 49, 51, 50, 48 })
      {

         EXPECT_TRUE(set_thread_priority(hThread, iPriority)) << "priority " << iPriority;

         EXPECT_EQ(get_thread_priority(hThread), iPriority) << "priority " << iPriority;

      }

   });

   thread.join();

}

#endif
