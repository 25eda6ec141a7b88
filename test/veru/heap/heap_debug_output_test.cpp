#include "../trace/debugger_capture.h"
#include "../trace/trace_test_support.h"

#include "veru/heap/heap_diagnostic.h"

#include <gtest/gtest.h>

#include <string>


TEST(HeapDebugOutput, TextGoesToTheDebuggerOutputUnchanged)
{

   debugger_capture capture;

   ::heap::output_debug_text("simple_memory_free (2) pmemory not set\n");

   ::heap::output_debug_text("Negative");

   EXPECT_EQ(capture.finish(), "simple_memory_free (2) pmemory not set\nNegative");

}


TEST(HeapDebugOutput, LineGoesToStandardOutputAndFailureToTheTrace)
{

   testing::internal::CaptureStdout();

   ::heap::print_line_to_standard_output("simple_memory_free (2) pheapmanagement not set");

   EXPECT_EQ(testing::internal::GetCapturedStdout(), "simple_memory_free (2) pheapmanagement not set\n");

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope scope(&tracer);

   ::heap::trace_system_allocator_failure("system_heap_free : Failed to free memory");

   ASSERT_EQ(tracer.m_linea.size(), 1u);

   EXPECT_EQ(tracer.m_linea[0].m_iLevel, 3) << "information";

   EXPECT_EQ(std::string(tracer.m_linea[0].m_strText.c_str()), "system_heap_free : Failed to free memory");

}
