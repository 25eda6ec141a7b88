#include "veru/heap/heap_diagnostic.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/string/string.h"
#include "veru/object/particle.h"

#include <cstdio>

namespace heap
{

   void print_line_to_standard_output(const char * pszLine) noexcept
   {
      std::fputs(pszLine, stdout);
      std::fputs("\n", stdout);
      std::fflush(stdout);
   }

   // A failure of the debugger channel must not escape into the heap.
   void output_debug_text(const char * pszText) noexcept
   {
      try
      {
         ::output_debug_string(pszText);
      }
      catch (...)
      {
      }
   }

   void trace_system_allocator_failure(const char * pszText) noexcept
   {
      try
      {
         ::particle::global_trace_information_format("%s", pszText);
      }
      catch (...)
      {
      }
   }

} // namespace heap
