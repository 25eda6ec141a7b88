#include <gtest/gtest.h>

#ifdef _WIN32

#include "veru_windows_common/operating_system/defer_close_handle.h"

#include <windows.h>


TEST(DeferCloseHandle, ClosesAHeldHandleOnceAndLeavesEmptyWordsAlone)
{

   void * hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

   ASSERT_NE(hEvent, nullptr);

   void * hHandle = hEvent;

   ::defer_close_handle(hHandle);

   EXPECT_EQ(hHandle, INVALID_HANDLE_VALUE);

   DWORD dwFlags = 0;

   EXPECT_FALSE(::GetHandleInformation(hEvent, &dwFlags)) << "the event is closed";

   ::defer_close_handle(hHandle);

   EXPECT_EQ(hHandle, INVALID_HANDLE_VALUE);

   void * hNull = nullptr;

   ::defer_close_handle(hNull);

   EXPECT_EQ(hNull, nullptr);

}


#endif
