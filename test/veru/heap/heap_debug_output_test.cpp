#include "../trace/debugger_capture.h"

#include "veru/heap/heap_diagnostic.h"

#include <gtest/gtest.h>


TEST(HeapDebugOutput, TextGoesToTheDebuggerOutputUnchanged)
{

   debugger_capture capture;

   ::heap::output_debug_text("simple_memory_free (2) pmemory not set\n");

   ::heap::output_debug_text("Negative");

   EXPECT_EQ(capture.finish(), "simple_memory_free (2) pmemory not set\nNegative");

}
