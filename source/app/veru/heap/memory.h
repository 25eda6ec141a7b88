#pragma once

#include "veru/heap/allocator_base.h"

namespace heap { class std_heap; }

namespace heap
{

   // The face of one heap that callers hold.
   class memory :
      public ::heap::allocator_base
   {
   public:

      ::heap::std_heap * m_pheap = nullptr;

      void * allocate(memsize size, memsize * psizeActual = nullptr, int iReserved = 0) override;
      void * reallocate(void * p, memsize size, int iReserved = 0) override;
      void free(void * p, int iReserved = 0) override;
      memsize size(void * p) override;
      bool is_usable() override;

      virtual ~memory() = default;
      virtual void set_heap(::heap::std_heap * pheap);
      virtual void start_pools();
      virtual void * allocate_aligned(memsize size, memsize * psizeActual, memsize iAlign);
      virtual void * allocate_debug_aligned(memsize size, memsize * psizeActual, int iBlockKind, const char * pszFile, int iLine, memsize iAlign);
      virtual void * allocate_unaligned(memsize size, memsize * psizeActual);
      virtual void * allocate_debug_aligned(memsize size, memsize * psizeActual, int iBlockKind, const char * pszFile, int iLine);
      virtual void * allocate_array(memsize iCount, memsize iElementSize);
      virtual void * allocate_debug(memsize size, int iBlockKind, const char * pszFile, int iLine);
      virtual void * reallocate_debug(void * p, memsize size, int iBlockKind, const char * pszFile, int iLine);
      virtual void free_debug(void * p, int iBlockKind);
      virtual memsize size_debug(void * p, int iBlockKind);

   };

} // namespace heap
