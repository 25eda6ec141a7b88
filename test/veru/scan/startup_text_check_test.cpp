#include "veru/scan/startup_text_check.h"

#include <gtest/gtest.h>

TEST(StartupTextCheck, WritesTheAlphabetOnce)
{
   ::testing::internal::CaptureStdout();
   startup_text_check();
   startup_text_check();
   std::string strOutput = ::testing::internal::GetCapturedStdout();
   EXPECT_EQ(strOutput, "abcdefghijklmnopqrstuvwxyz\n");
}
