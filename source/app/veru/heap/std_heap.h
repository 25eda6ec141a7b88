#pragma once

#include "veru/heap/heap.h"

class plex_heap_alloc_array;

namespace heap
{

   // The heap: pools once started, the run-time or system allocator before. Every operation
   // decides by the block's own header, so blocks made before the pools still free correctly.
   class std_heap :
      public ::heap::heap
   {
   public:

      ::plex_heap_alloc_array * m_ptable = nullptr;

      // The process heaps are never destroyed; a heap made for a narrower purpose gives its chunks back.
      ~std_heap() override;

      void start_pools() override;
      void * allocate_aligned(memsize size, memsize * psizeActual, memsize iAlign, int iReserved = 0) override;
      void * allocate_debug_aligned(memsize size, memsize * psizeActual, int iBlockKind, const char * pszFile, int iLine, memsize iAlign, int iReserved = 0) override;
      void * allocate_unaligned(memsize size, memsize * psizeActual) override;
      void * allocate_unaligned_system(memsize size, memsize * psizeActual) override;
      void * allocate_array(memsize iCount, memsize iElementSize) override;
      void * allocate(memsize size, memsize * psizeActual = nullptr) override;
      void * reallocate(void * p, memsize size) override;
      void free(void * p) override;
      memsize size(void * p) override;
      void * allocate_debug(memsize size, int iBlockKind, const char * pszFile, int iLine) override;
      void * reallocate_debug(void * p, memsize size, int iBlockKind, const char * pszFile, int iLine) override;
      void free_debug(void * p, int iBlockKind) override;
      memsize size_debug(void * p, int iBlockKind) override;

   private:

      void * allocate_block(unsigned char uchMethod, memsize size, memsize iAlign, memsize * psizeActual);
      void * take_raw(unsigned char uchMethod, memsize n, memsize * psizeRaw);
      void * resize_raw(unsigned char uchMethod, void * raw, memsize nNew, memsize nOld, memsize iAlign);
      void * move_from_other_heap(void * p, memsize size);

   };

} // namespace heap
