#pragma once

// Signed byte counts: a negative request is an error, not a huge block.
using memsize = long long;

namespace heap
{

   // The heaps of the heap management, by their callers.
   enum enum_heap : int
   {
      e_heap_default = 0,    // global operator new, memory blocks, hash-map nodes
      e_heap_spare = 1,      // created and started, used by nobody
      e_heap_array = 2,      // element storage of arrays
      e_heap_property = 3,   // property elements of property sets
      e_heap_string = 4,     // string heap blocks
   };

   constexpr int heap_count = 5;

   // Index byte of a block that the global operator new took from the run-time allocator.
   constexpr unsigned char runtime_block_index = 6;

   constexpr memsize default_alignment = 32;

} // namespace heap
