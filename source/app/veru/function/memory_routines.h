#pragma once


// Bounded byte routines that accept null pointers (below 0x10000) and
// non-positive counts without failing.


// The areas must not overlap. Null when either pointer is null.
void * memory_copy(void * pDestination, const void * pSource, long long iCount);

// -1, 0 or 1; a null area orders before a valid one.
int memory_compare(const void * pFirst, const void * pSecond, long long iCount);

// The first position of the pattern in the buffer, or null.
const void * memory_find(const void * pBuffer, long long iBufferSize, const void * pPattern, long long iPatternSize);
