#pragma once

#include "veru/heap/global_allocation.h"
#include "veru/string/string.h"

// The heap block behind a heap string and what the string allocator recorded for it.
inline long long reference_count_of(const string & str)
{
   return str.heap_data()->m_iReferenceCount;
}

inline long long requested_bytes_of(const string & str)
{
   return memory_size(str.heap_data());
}

inline long long requested_bytes_of(const wstring & wstr)
{
   return memory_size(wstr.heap_data());
}
