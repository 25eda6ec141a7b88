#pragma once

#include "veru/string/string_fwd.h"

// Reference-counted block of a heap text: {count, capacity in bytes}, then the characters.
template < typename CHARACTER >
class string_heap_data
{
public:

   long long m_iReferenceCount;
   long long m_iCapacity;

   CHARACTER * data() { return (CHARACTER *) (this + 1); }

   long long character_capacity() const { return m_iCapacity / (long long) sizeof(CHARACTER); }

   void increment_reference_count() { __atomic_fetch_add(&m_iReferenceCount, 1, __ATOMIC_RELAXED); }

   long long reference_count() const { return __atomic_load_n(&m_iReferenceCount, __ATOMIC_ACQUIRE); }

   // A block for iCharacterCount characters plus the header; count 1, first character NUL.
   static string_heap_data * allocate(long long iCharacterCount);

   // Drops one reference and frees the block at zero; returns the count before the drop.
   static long long release(string_heap_data * pheapdata);

   // The block {count 1, capacity 0, NUL} behind every static empty text.
   static string_heap_data * static_empty();

};

static_assert(sizeof(string_heap_data < char >) == 16);

extern template class string_heap_data < char >;
extern template class string_heap_data < wd16_character >;
