#include "veru/string/string_memory.h"

#include "veru/heap/global_allocation.h"

void * string_memory_allocate(long long iSize, long long * piActualSize)
{
   return memory_allocate(::heap::e_heap_string, iSize, piActualSize);
}

void string_memory_free(void * p)
{
   memory_free(p);
}
