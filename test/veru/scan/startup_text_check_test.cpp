#include "../trace/trace_test_support.h"

#include "veru/scan/startup_text_check.h"

#include <gtest/gtest.h>


// The alphabet is a debug trace line of its own, written once, and nothing of the program's
// own output.
TEST(StartupTextCheck, TracesTheAlphabetOnceAtDebugLevel)
{
   ::trace_test::recording_tracer tracer;
   ::trace_test::system_tracer_scope scope(&tracer);
   ::testing::internal::CaptureStdout();
   startup_text_check();
   startup_text_check();
   EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
   ASSERT_EQ(tracer.m_linea.size(), 1u);
   EXPECT_EQ(tracer.m_linea[0].m_strText, "abcdefghijklmnopqrstuvwxyz");
   EXPECT_EQ(tracer.m_linea[0].m_iLevel, 2);
}
