#pragma once

#include "veru/heap/heap_index.h"

namespace heap { class management; class memory; class allocator; }

namespace heap
{

   // Null before the process root has made them.
   ::heap::management * get_management();
   ::heap::memory * get_memory(int iHeap);
   ::heap::allocator * get_system_allocator();

   // A block from heap eheap, or before the heaps exist a run-time block (index 6); null when
   // nothing is left. A negative size throws.
   void * allocate_nothrow(::heap::enum_heap eheap, memsize size, memsize iAlign, memsize * psizeActual);

   // The run-time block of the global operator new before the heaps exist: index 6, method 0.
   void * allocate_runtime_block(memsize size, memsize iAlign, memsize * psizeActual);

} // namespace heap

// A 32-byte aligned block from heap eheap; *psizeActual receives the usable bytes. Throws no_memory.
void * memory_allocate(::heap::enum_heap eheap, memsize size, memsize * psizeActual = nullptr);

// Null p allocates; a block of another heap moves into eheap. Throws no_memory (the old block stays).
void * memory_reallocate(::heap::enum_heap eheap, void * p, memsize size);

void memory_free(void * p) noexcept;

// The recorded payload size; 0 for a null block.
memsize memory_size(const void * p) noexcept;

// The global free: any block goes back to whatever made it, by its header.
void simple_memory_free(void * p) noexcept;

// Frees an object made with the run-time allocator before the heap management existed.
void free_malloc_block(void * p) noexcept;
