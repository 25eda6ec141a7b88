#pragma once

#include "veru/heap/heap_index.h"

class plex_heap_alloc;
namespace heap { class allocator; }

// The pool table of one heap: its size classes in ascending block size.
class plex_heap_alloc_array
{
public:

   ::plex_heap_alloc ** m_palloca = nullptr;
   long long m_iCount = 0;
   ::heap::allocator * m_pallocator;
   unsigned char m_uchIndex;

   plex_heap_alloc_array(::heap::allocator * pallocator, unsigned char uchIndex);
   ~plex_heap_alloc_array();

   // The first class whose blocks hold n bytes, or null above the largest class.
   ::plex_heap_alloc * find(memsize n) const;

   // A raw block of at least n bytes and its real size, or null.
   void * alloc(memsize n, memsize * psizeRaw);
   void free(void * raw, memsize n);

   // Moves a raw block of old size nOld to new size nNew; iAlign 0 for unaligned blocks, whose
   // whole raw bytes are copied, else the aligned payload moves. Null leaves the old block valid.
   void * realloc(void * raw, memsize nNew, memsize nOld, memsize iAlign);

};
