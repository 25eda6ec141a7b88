#pragma once

// The heap's few messages, in one place.
namespace heap
{

   // A line on standard output, flushed.
   void print_line_to_standard_output(const char * pszLine) noexcept;

   // Text for an attached debugger.
   void output_debug_text(const char * pszText) noexcept;

   // A failure of the system allocator that it survives (information level).
   void trace_system_allocator_failure(const char * pszText) noexcept;

} // namespace heap
