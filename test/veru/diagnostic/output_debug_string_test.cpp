#if defined(_WIN32)

#include "veru/diagnostic/output_debug_string.h"
#include "veru/diagnostic/output_error_message.h"
#include "veru/exception/last_error.h"
#include "veru/string/string.h"

#include "debug_output_capture.h"

#include <gtest/gtest.h>

#include <windows.h>


TEST(DebugOutput, OutputDebugString_ReachesTheDebuggerOutputAsWideText)
{

   debug_output_capture capture;

   output_debug_string("caf\xC3\xA9 \xE2\x82\xAC");

   EXPECT_EQ(capture.text(), "caf\xC3\xA9 \xE2\x82\xAC");

}


TEST(DebugOutput, OutputLastError_WritesTheSystemTextOfTheFailedCall)
{

   EXPECT_FALSE(::CloseHandle((HANDLE) (ULONG_PTR) 0x12345678));

   auto uError = ::GetLastError();

   ASSERT_NE(uError, 0u);

   auto strExpected = ::string("\nError Message:\n") + operating_system::last_error_message(uError) + "\n\n";

   {

      debug_output_capture capture;

      ::SetLastError(uError);

      output_last_error();

      EXPECT_EQ(capture.text(), std::string(strExpected.c_str()));

   }

   debug_output_capture capture;

   ::SetLastError(uError);

   EXPECT_EQ(output_debug_last_error(), uError) << "the same text, and the error answered";

   EXPECT_EQ(capture.text(), std::string(strExpected.c_str()));

}


TEST(DebugOutput, OutputLastError_WritesNothingWithoutAnError)
{

   {

      debug_output_capture capture;

      ::SetLastError(0);

      output_last_error();

      EXPECT_EQ(capture.text(), "");

   }

   debug_output_capture capture;

   ::SetLastError(0);

   EXPECT_EQ(output_debug_last_error(), 0u);

   EXPECT_EQ(capture.text(), "");

}

#endif
