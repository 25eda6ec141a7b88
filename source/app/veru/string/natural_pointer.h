#pragma once

// The link from a text to the heap block that holds it: the block header sits
// just before the first character. HEAP_INDEX names the allocator the blocks come from.
template < typename HEAP_DATA, int HEAP_INDEX >
class natural_pointer
{
public:

   static constexpr int s_iHeapIndex = HEAP_INDEX;

   static HEAP_DATA * heap_data_of(const void * pText)
   {
      return (HEAP_DATA *) ((char *) pText - sizeof(HEAP_DATA));
   }

};
