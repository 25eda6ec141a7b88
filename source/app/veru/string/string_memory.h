#pragma once

// Where string blocks come from: the string allocator of the heap management.
void * string_memory_allocate(long long iSize, long long * piActualSize);
void string_memory_free(void * p);
