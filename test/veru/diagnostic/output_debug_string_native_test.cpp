#if !defined(_WIN32)

#include "veru/diagnostic/output_debug_string.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


TEST(DebugOutput, OutputDebugString_NativeLaneWritesTheTextToStandardError)
{

   testing::internal::CaptureStderr();

   output_debug_string("caf\xC3\xA9 \xE2\x82\xAC");

   EXPECT_EQ(testing::internal::GetCapturedStderr(), "caf\xC3\xA9 \xE2\x82\xAC");

}

#endif
