#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"
#include "veru/task/thread_attributes/wait_for_handle.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>


TEST(WaitForHandle, NullHandle_Raises)
{

   EXPECT_THROW(wait_for_handle(nullptr, { 0, 0 }), ::exception);

}


TEST(WaitForHandle, BelowOneMillisecond_PollsAndInfiniteWaitsForTheSignal)
{

   ::manual_reset_happening happening;

   EXPECT_FALSE(wait_for_handle(happening.os_handle(), { 0, 999'999 }));

   happening.set_happening();

   EXPECT_TRUE(wait_for_handle(happening.os_handle(), { 10'000'000, 0 }));

   EXPECT_EQ((::veru::time{ 10'000'000, 0 }).wait_milliseconds(), 0xFFFFFFFFu);

}


TEST(WaitForHandle, DefaultTimeout_IsFifteenSeconds)
{

   EXPECT_EQ(default_timeout(), (::veru::time{ 15, 0 }));

}

#if defined(_WIN32)

#include <windows.h>


TEST(WaitForHandle, InvalidHandle_RaisesWithTheSystemError)
{

   auto hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

   ::CloseHandle(hEvent);

   try
   {

      wait_for_handle(hEvent, { 0, 0 });

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "WaitForSingleObjectEx WAIT_FAILED");

      ASSERT_EQ(exception.m_errorcodea.get_count(), 1);

      EXPECT_EQ((int) exception.m_errorcodea[0].m_iKind, 2);

      EXPECT_EQ(exception.m_errorcodea[0].m_iValue, (long long) ERROR_INVALID_HANDLE);

   }

}

#endif
