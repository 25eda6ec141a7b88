#pragma once

#include "veru/heap/heap_index.h"

namespace heap { class allocator; }

namespace heap
{

   // The heap interface. The debug operations' extra arguments (block kind, file, line) are
   // accepted and ignored.
   class heap
   {
   public:

      unsigned char m_uchIndex = 0;
      ::heap::allocator * m_pallocator = nullptr;

      virtual void initialize(::heap::allocator * pallocator, int iIndex);
      virtual void start_pools();
      virtual void * allocate_aligned(memsize size, memsize * psizeActual, memsize iAlign, int iReserved = 0);
      virtual void * allocate_debug_aligned(memsize size, memsize * psizeActual, int iBlockKind, const char * pszFile, int iLine, memsize iAlign, int iReserved = 0);
      virtual void * allocate_unaligned(memsize size, memsize * psizeActual);
      virtual void * allocate_unaligned_system(memsize size, memsize * psizeActual);
      virtual void * allocate_array(memsize iCount, memsize iElementSize);
      virtual void * allocate(memsize size, memsize * psizeActual = nullptr);
      virtual void * reallocate(void * p, memsize size);
      virtual void free(void * p);
      virtual memsize size(void * p);
      virtual void * allocate_debug(memsize size, int iBlockKind, const char * pszFile, int iLine);
      virtual void * reallocate_debug(void * p, memsize size, int iBlockKind, const char * pszFile, int iLine);
      virtual void free_debug(void * p, int iBlockKind);
      virtual memsize size_debug(void * p, int iBlockKind);

      virtual ~heap() = default;

   };

} // namespace heap
