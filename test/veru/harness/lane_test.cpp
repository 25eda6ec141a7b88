#include <gtest/gtest.h>

#include <cstdint>

// The lanes are only worth having if each is what it claims to be.
TEST(Lane, NativeLaneRunsUnderAddressSanitizer)
{
#if defined(_WIN32)
   GTEST_SKIP() << "windows lane";
#elif defined(VESTREL_THREAD_LANE)
   GTEST_SKIP() << "thread lane";
#elif defined(__SANITIZE_ADDRESS__)
   SUCCEED();
#else
   FAIL() << "native lane built without -fsanitize=address";
#endif
}

TEST(Lane, ThreadLaneRunsUnderThreadSanitizer)
{
#if !defined(VESTREL_THREAD_LANE)
   GTEST_SKIP() << "not the thread lane";
#elif defined(__SANITIZE_THREAD__)
   SUCCEED();
#else
   FAIL() << "thread lane built without -fsanitize=thread";
#endif
}

TEST(Lane, WindowsLaneHasWindowsWideCharacters)
{
#if defined(_WIN32)
   EXPECT_EQ(sizeof(wchar_t), 2u);
   EXPECT_EQ(sizeof(long), 4u);
#else
   GTEST_SKIP() << "native lane";
#endif
}
